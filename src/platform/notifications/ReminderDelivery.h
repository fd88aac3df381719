// Delivering due reminders while the game is closed: what `quivera-house remind` does.
#pragma once

#include <filesystem>
#include <string>

#include "platform/notifications/ReminderFile.h"

namespace quivera {

// Puts one reminder on the desktop. False when it could not be shown.
class ReminderNotifier {
public:
    virtual ~ReminderNotifier() = default;
    virtual bool show(const LocalNotification& reminder) = 0;
};

// The desktop's notification service through libnotify, titled "Quivera", with the game's icon.
class LibnotifyNotifier : public ReminderNotifier {
public:
    static constexpr const char* TITLE = "Quivera";
    explicit LibnotifyNotifier(std::filesystem::path icon);
    ~LibnotifyNotifier() override;
    bool show(const LocalNotification& reminder) override;

private:
    std::filesystem::path m_icon;
    bool m_ready = false;
};

struct DeliveryReport {
    int shown = 0;
    int failed = 0;            // kept on the schedule for the next run
    bool gameInFront = false;  // nothing was taken: the game takes its own reminders
};

// Shows every reminder due at `now`; one that cannot be shown stays on the schedule.
DeliveryReport deliverDueReminders(ReminderFile& file, int64_t now, ReminderNotifier& notifier);

}  // namespace quivera
