/*
 * Keeps the reminder schedule and icon badge in memory while they change, and saves them from a
 * second thread. The first change loads the schedule into m_unsaved and sets a zero-delay timer;
 * later changes join the same copy until the timer moves it to m_toWrite, where the writer thread
 * picks it up. m_writeMutex guards m_toWrite, m_writing and m_stopWriter, while m_unsaved is used
 * without it and so must stay on the game's thread.
 */
#include "platform/notifications/DesktopNotifications.h"

namespace quivera {

DesktopNotifications::DesktopNotifications(const std::filesystem::path& dataDir,
                                           engine::Timers& timers, const engine::WallClock& clock,
                                           std::string pushToken)
    : m_file(dataDir),
      m_foreground(dataDir),
      m_timers(timers),
      m_clock(clock),
      m_pushToken(std::move(pushToken)),
      m_writer([this] { writeLoop(); }) {
    m_timers.every(DUE_CHECK_MS, [this] { takeDueReminders(); });
}

// The order matters: flush first, then the stop flag under the mutex, then the join, since a
// joinable std::thread must not be destroyed.
DesktopNotifications::~DesktopNotifications() {
    // Whatever was changed is on disk before the game closes.
    flush();
    {
        std::lock_guard lock(m_writeMutex);
        m_stopWriter = true;
    }
    m_writeChanged.notify_all();
    m_writer.join();
}

ReminderFile::Schedule& DesktopNotifications::changing() {
    if (!m_unsaved) {
        // The file is read as the last write left it.
        waitForWrites();
        // Each write replaces the whole schedule, so a copy read before the previous write had
        // finished would drop that write's changes.
        m_unsaved = m_file.read();
        m_timers.after(0, [this] { writeInBackground(); });
    }
    return *m_unsaved;
}

void DesktopNotifications::writeInBackground() {
    if (!m_unsaved) return;
    {
        std::lock_guard lock(m_writeMutex);
        // A newer schedule replaces one not yet written: it holds every change.
        m_toWrite = std::move(*m_unsaved);
    }
    m_unsaved.reset();
    m_writeChanged.notify_all();
}

void DesktopNotifications::flush() {
    writeInBackground();
    waitForWrites();
}

void DesktopNotifications::waitForWrites() const {
    std::unique_lock lock(m_writeMutex);
    m_writeChanged.wait(lock, [this] { return !m_toWrite && !m_writing; });
}

void DesktopNotifications::writeLoop() {
    std::unique_lock lock(m_writeMutex);
    while (true) {
        m_writeChanged.wait(lock, [this] { return m_stopWriter || m_toWrite; });
        // A schedule handed over is written even when closing.
        if (!m_toWrite) return;
        ReminderFile::Schedule s = std::move(*m_toWrite);
        m_toWrite.reset();
        // m_toWrite is empty from here on, so this flag is what keeps waitForWrites() waiting. The
        // mutex is released during the disk work, which lets the game hand over another schedule
        // meanwhile.
        m_writing = true;
        lock.unlock();
        m_file.update([&](ReminderFile::Schedule& onDisk) { onDisk = std::move(s); });
        lock.lock();
        m_writing = false;
        m_writeChanged.notify_all();
    }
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
    // Unsaved changes are newer than the file, so they answer first and without waiting.
    if (m_unsaved) return m_unsaved->badge;
    waitForWrites();
    return m_file.read().badge;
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
    // takeDue() works on the file, so a reminder still in memory would be missed without this.
    flush();
    for (const LocalNotification& n : m_file.takeDue(m_clock.nowSec()))
        if (m_listener) m_listener({NotificationEvent::Type::Local, "", n.alert});
}

}  // namespace quivera
