#include "platform/notifications/DesktopNotifications.h"

namespace quivera {

DesktopNotifications::DesktopNotifications(const std::filesystem::path& dataDir,
                                           engine::Timers& timers, const engine::WallClock& clock,
                                           std::string pushToken)
    : m_file(dataDir),
      m_foreground(dataDir),
      m_timers(timers),
      m_clock(clock),
      m_pushToken(std::move(pushToken)) {
    m_timers.every(DUE_CHECK_MS, [this] { takeDueReminders(); });
}

DesktopNotifications::~DesktopNotifications() {
    flush();
}

ReminderFile::Schedule& DesktopNotifications::changing() {
    if (!m_unsaved) {
        m_unsaved = m_file.read();
        m_timers.after(0, [this] { flush(); });
    }
    return *m_unsaved;
}

void DesktopNotifications::flush() {
    if (!m_unsaved) return;
    ReminderFile::Schedule s = std::move(*m_unsaved);
    m_unsaved.reset();
    m_file.update([&](ReminderFile::Schedule& onDisk) { onDisk = std::move(s); });
}

void DesktopNotifications::setListener(Listener listener) {
    m_listener = std::move(listener);
    if (m_pushToken.empty() || m_tokenDelivered) return;
    m_tokenDelivered = true;
    // As a phone does: the token comes after the registration call has returned.
    m_timers.after(0, [this] {
        if (m_listener) m_listener({NotificationEvent::Type::RemoteRegistration, m_pushToken, ""});
    });
}

int DesktopNotifications::applicationIconBadgeNumber() const {
    return m_unsaved ? m_unsaved->badge : m_file.read().badge;
}

void DesktopNotifications::setApplicationIconBadgeNumber(int badge) {
    changing().badge = badge;
}

void DesktopNotifications::cancelAllLocal() {
    changing().reminders.clear();
}

void DesktopNotifications::scheduleLocal(const LocalNotification& notification) {
    changing().reminders.push_back(notification);
}

void DesktopNotifications::takeDueReminders() {
    flush();
    for (const LocalNotification& n : m_file.takeDue(m_clock.nowSec()))
        if (m_listener) m_listener({NotificationEvent::Type::Local, "", n.alert});
}

}  // namespace quivera
