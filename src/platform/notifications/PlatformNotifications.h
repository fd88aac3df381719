// The phone's notifications as the game sees them: local reminders scheduled at a date, the
// application icon's badge number, and the events of remote (push) messages and registrations.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quivera {

struct LocalNotification {
    int64_t fireAt = 0;  // seconds since the epoch
    std::string alert;
    int badge = 0;
    std::string sound;
    std::map<std::string, std::string> custom;  // the game's own record (field "msg")
};

struct NotificationEvent {
    enum class Type { RemoteRegistration, Remote, Local };
    Type type = Type::Local;
    std::string token;  // RemoteRegistration: the push token, empty when none came
    std::string alert;  // Remote and Local: the message
};

class PlatformNotifications {
public:
    using Listener = std::function<void(const NotificationEvent&)>;
    virtual ~PlatformNotifications() = default;

    // Every notification event from now on goes to this listener (a second call replaces it).
    virtual void setListener(Listener listener) = 0;
    // 0 when the platform keeps none.
    virtual int applicationIconBadgeNumber() const = 0;
    virtual void setApplicationIconBadgeNumber(int badge) = 0;
    virtual void cancelAllLocal() = 0;
    virtual void scheduleLocal(const LocalNotification& notification) = 0;
};

// For tests: keeps what was scheduled; the test delivers events by hand.
class FakePlatformNotifications : public PlatformNotifications {
public:
    void setListener(Listener listener) override { m_listener = std::move(listener); }
    int applicationIconBadgeNumber() const override { return badge; }
    void setApplicationIconBadgeNumber(int b) override { badge = b; }
    void cancelAllLocal() override {
        scheduled.clear();
        ++cancelCount;
    }
    void scheduleLocal(const LocalNotification& n) override { scheduled.push_back(n); }

    // What the platform would report; false when nobody listens.
    bool deliver(const NotificationEvent& e) {
        if (!m_listener) return false;
        m_listener(e);
        return true;
    }

    int badge = 0;
    int cancelCount = 0;
    std::vector<LocalNotification> scheduled;

private:
    Listener m_listener;
};

}  // namespace quivera
