/*
 * Shows due reminders on the desktop and puts back those that could not be shown. The delivery
 * function takes the due ones off the schedule file, offers each to the notifier and collects the
 * refusals. The libnotify notifier connects once when made; if that fails, it refuses every
 * reminder.
 */
#include "platform/notifications/ReminderDelivery.h"

#include <libnotify/notify.h>

#include "engine/core/Log.h"

namespace quivera {

LibnotifyNotifier::LibnotifyNotifier(std::filesystem::path icon) : m_icon(std::move(icon)) {
    m_ready = notify_is_initted() || notify_init(TITLE);
    if (!m_ready) engine::logWarning("reminders: the desktop's notification service is not there");
}

LibnotifyNotifier::~LibnotifyNotifier() {
    if (m_ready) notify_uninit();
}

bool LibnotifyNotifier::show(const LocalNotification& reminder) {
    if (!m_ready) return false;
    // Without an icon file, a null icon is passed and the reminder still goes out.
    std::string icon = std::filesystem::exists(m_icon) ? m_icon.string() : std::string();
    NotifyNotification* n = notify_notification_new(TITLE, reminder.alert.c_str(),
                                                    icon.empty() ? nullptr : icon.c_str());
    notify_notification_set_app_name(n, TITLE);
    notify_notification_set_category(n, "im.received");
    GError* error = nullptr;
    bool ok = notify_notification_show(n, &error);
    if (!ok) {
        engine::logWarning(std::string("reminders: not shown: ") +
                           (error ? error->message : "no answer from the notification service"));
        if (error) g_error_free(error);
    }
    // The notification object belongs to this method, so its reference is dropped whether or not
    // it was shown.
    g_object_unref(G_OBJECT(n));
    return ok;
}

DeliveryReport deliverDueReminders(ReminderFile& file, int64_t now, ReminderNotifier& notifier) {
    DeliveryReport report;
    if (file.isGameInForeground()) {
        report.gameInFront = true;
        return report;
    }
    std::vector<LocalNotification> failed;
    for (const LocalNotification& n : file.takeDue(now)) {
        if (notifier.show(n))
            ++report.shown;
        else
            failed.push_back(n);
    }
    report.failed = static_cast<int>(failed.size());
    if (!failed.empty())
        file.update([&](ReminderFile::Schedule& s) {
            // takeDue() has already removed them, so a second update inserts them again, ahead of
            // the later reminders and still earliest first.
            s.reminders.insert(s.reminders.begin(), failed.begin(), failed.end());
        });
    return report;
}

}  // namespace quivera
