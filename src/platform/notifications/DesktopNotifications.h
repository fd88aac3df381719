// The desktop's notifications. Reminders go to the schedule file in the data folder, where
// `quivera-house remind` (run by a user timer) finds them while the game is closed. While the
// game runs it holds the foreground and takes due reminders itself, as a phone hands them to
// the app in front: they reach the listener and nothing is shown. There is no push service
// here: a push token comes only from the build settings, once, after the listener is set.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Timers.h"
#include "platform/notifications/PlatformNotifications.h"
#include "platform/notifications/ReminderFile.h"

namespace quivera {

class DesktopNotifications : public PlatformNotifications {
public:
    static constexpr uint64_t DUE_CHECK_MS = 60'000;

    DesktopNotifications(const std::filesystem::path& dataDir, engine::Timers& timers,
                         const engine::WallClock& clock, std::string pushToken);
    ~DesktopNotifications() override;

    void setListener(Listener listener) override;
    int applicationIconBadgeNumber() const override;
    void setApplicationIconBadgeNumber(int badge) override;
    void cancelAllLocal() override;
    void scheduleLocal(const LocalNotification& notification) override;

    // Hands the due reminders to the listener (the check the timer makes every minute).
    void takeDueReminders();
    // Writes the changes made since the last write (done on the next frame by itself).
    void flush();
    ReminderFile& file() { return m_file; }

private:
    // The schedule with the changes not yet written: a start-up's sixteen changes cost one write.
    ReminderFile::Schedule& changing();

    ReminderFile m_file;
    std::optional<ReminderFile::Schedule> m_unsaved;
    ReminderFile::ForegroundHold m_foreground;
    engine::TimerGroup m_timers;
    const engine::WallClock& m_clock;
    std::string m_pushToken;
    bool m_tokenDelivered = false;
    Listener m_listener;
};

}  // namespace quivera
