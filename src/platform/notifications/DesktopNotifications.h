// The desktop's notifications. Reminders go to the schedule file in the data folder, where
// `quivera-house remind` (run by a user timer) finds them while the game is closed. While the
// game runs it holds the foreground and takes due reminders itself, as a phone hands them to
// the app in front: they reach the listener and nothing is shown. There is no push service
// here: a push token comes only from the build settings, once, after the listener is set.
// The schedule is written by a thread of its own: a write waits for the companion's lock and
// syncs the disk, which the first frame should not wait for.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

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
    // Writes the changes made since the last write and waits until they are on disk (done in
    // the background on the next frame by itself).
    void flush();
    // Waits until the write under way, if any, is on disk.
    void waitForWrites() const;
    ReminderFile& file() { return m_file; }

private:
    // The schedule with the changes not yet written: a start-up's sixteen changes cost one write.
    ReminderFile::Schedule& changing();
    // Hands the unsaved changes to the writer.
    void writeInBackground();
    void writeLoop();

    ReminderFile m_file;
    std::optional<ReminderFile::Schedule> m_unsaved;
    ReminderFile::ForegroundHold m_foreground;
    engine::TimerGroup m_timers;
    const engine::WallClock& m_clock;
    std::string m_pushToken;
    bool m_tokenDelivered = false;
    Listener m_listener;

    mutable std::mutex m_writeMutex;
    mutable std::condition_variable m_writeChanged;
    std::optional<ReminderFile::Schedule> m_toWrite;  // handed over, not yet being written
    bool m_writing = false;
    bool m_stopWriter = false;
    std::thread m_writer;  // last: it starts once the rest is made
};

}  // namespace quivera
