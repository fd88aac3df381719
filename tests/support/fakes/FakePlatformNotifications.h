// For tests: keeps what was scheduled; the test delivers events by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/notifications/PlatformNotifications.h"

namespace quivera {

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
