// The desktop's schedule of local reminders: one JSON file in the data folder, shared by the
// running game (which replaces the schedule) and `quivera-house remind` (which takes what is
// due). Every change is made under a lock and written to a temporary file that is then renamed
// over the old one, so a kill never leaves the schedule half-written.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/notifications/PlatformNotifications.h"

namespace quivera {

class ReminderFile {
public:
    static constexpr const char* FILE_NAME = "reminders.json";

    struct Schedule {
        int badge = 0;
        std::vector<LocalNotification> reminders;  // in the order they were scheduled
    };

    explicit ReminderFile(std::filesystem::path dataDir);

    const std::filesystem::path& path() const { return m_path; }
    // An absent or unreadable file reads as an empty schedule.
    Schedule read() const;
    // Reads, lets change() alter the schedule, writes it back; all under the lock.
    // False when the new schedule could not be written (the old one is then unchanged).
    bool update(const std::function<void(Schedule&)>& change);
    // Removes and returns the reminders due at `now`, earliest first.
    std::vector<LocalNotification> takeDue(int64_t now);

    // The running game holds this for its whole run, so that `remind` knows it is in front.
    class ForegroundHold {
    public:
        explicit ForegroundHold(const std::filesystem::path& dataDir);
        ~ForegroundHold();
        ForegroundHold(const ForegroundHold&) = delete;
        ForegroundHold& operator=(const ForegroundHold&) = delete;

    private:
        int m_fd = -1;
    };
    // Whether a running game holds the foreground.
    bool isGameInForeground() const;

private:
    std::filesystem::path m_dir;
    std::filesystem::path m_path;
};

}  // namespace quivera
