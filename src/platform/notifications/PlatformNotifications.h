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

}  // namespace quivera
