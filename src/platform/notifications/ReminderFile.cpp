/*
 * Stores the reminder schedule as JSON and lets two processes share it through advisory file
 * locks. Reading takes a shared lock; a change takes an exclusive one and holds it from parsing
 * the file to renaming the new version into place, so no other locked change can slip in between.
 * Taking due reminders is built on those two steps. A second lock file, held for as long as the
 * game runs, tells other processes that it is in front.
 */
#include "platform/notifications/ReminderFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace quivera {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The schedule itself is not locked, because each write renames a new file over it and a lock
// would stay with the old one. The two names must differ too: the game's lasting shared hold would
// block its own exclusive lock in update().
constexpr const char* LOCK_NAME = "reminders.lock";
constexpr const char* FOREGROUND_NAME = "foreground.lock";

// An advisory lock on a file of its own, released when the object goes.
class FileLock {
public:
    // Waits for the lock unless `operation` includes LOCK_NB. After a failed open or lock, m_fd is
    // -1 and held() is false. O_CLOEXEC matters because a started program that inherited the
    // descriptor would keep the lock alive after this process had closed it.
    FileLock(const fs::path& file, int operation) {
        m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0 && ::flock(m_fd, operation) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileLock() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool held() const { return m_fd >= 0; }
    // Hands the descriptor, and the lock with it, to the caller, who must close it; the destructor
    // then does nothing.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd = -1;
};

json toJson(const LocalNotification& n) {
    return json{{"fireAt", n.fireAt},
                {"alert", n.alert},
                {"badge", n.badge},
                {"sound", n.sound},
                {"custom", n.custom}};
}

// Only the date and the text are required. Other fields of the wrong type keep their defaults, and
// custom entries that are not strings are dropped.
std::optional<LocalNotification> fromJson(const json& j) {
    if (!j.is_object()) return std::nullopt;
    auto fire = j.find("fireAt");
    auto alert = j.find("alert");
    if (fire == j.end() || !fire->is_number_integer() || alert == j.end() || !alert->is_string())
        return std::nullopt;
    LocalNotification n;
    n.fireAt = fire->get<int64_t>();
    n.alert = alert->get<std::string>();
    if (auto b = j.find("badge"); b != j.end() && b->is_number_integer()) n.badge = b->get<int>();
    if (auto s = j.find("sound"); s != j.end() && s->is_string()) n.sound = s->get<std::string>();
    if (auto c = j.find("custom"); c != j.end() && c->is_object())
        for (const auto& [k, v] : c->items())
            if (v.is_string()) n.custom[k] = v.get<std::string>();
    return n;
}

ReminderFile::Schedule parse(const fs::path& file) {
    ReminderFile::Schedule s;
    std::ifstream in(file);
    if (!in) return s;
    // With exceptions turned off, broken JSON gives a discarded value, which the object test below
    // catches.
    json j = json::parse(in, nullptr, false);
    if (!j.is_object()) {
        engine::logWarning("reminders: " + file.string() + " is not a schedule; starting empty");
        return s;
    }
    if (auto b = j.find("badge"); b != j.end() && b->is_number_integer()) s.badge = b->get<int>();
    // An entry that cannot be read is skipped, and the rest of the list is kept.
    if (auto r = j.find("reminders"); r != j.end() && r->is_array())
        for (const auto& item : *r)
            if (auto n = fromJson(item)) s.reminders.push_back(*n);
    return s;
}

// The temporary file lies beside the target because a rename replaces a file in one step only
// within one file system. Its name is fixed, so callers must hold the exclusive lock, or two
// writers would share it.
bool writeAtomically(const fs::path& file, const std::string& text) {
    fs::path temp = file;
    temp += ".new";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const char* p = text.data();
    size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ok = false;
            break;
        }
        // write() may take fewer bytes than offered; the loop continues from where it stopped.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // On disk before the rename, so the name never points at a half-written file.
    ok = ok && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is closed even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is made durable by syncing the folder.
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace

ReminderFile::ReminderFile(fs::path dataDir)
    : m_dir(std::move(dataDir)), m_path(m_dir / FILE_NAME) {}

ReminderFile::Schedule ReminderFile::read() const {
    // If the folder does not exist, the lock file cannot be opened either, and parse() returns an
    // empty schedule.
    FileLock lock(m_dir / LOCK_NAME, LOCK_SH);
    return parse(m_path);
}

bool ReminderFile::update(const std::function<void(Schedule&)>& change) {
    std::error_code ec;
    fs::create_directories(m_dir, ec);
    FileLock lock(m_dir / LOCK_NAME, LOCK_EX);
    if (!lock.held()) {
        engine::logWarning("reminders: cannot lock the schedule in " + m_dir.string());
        return false;
    }
    Schedule s = parse(m_path);
    // Runs with the exclusive lock held, so `change` must not call read() or update() on the same
    // folder: their lock would wait for this one forever.
    change(s);
    json list = json::array();
    for (const LocalNotification& n : s.reminders) list.push_back(toJson(n));
    json j{{"badge", s.badge}, {"reminders", list}};
    if (!writeAtomically(m_path, j.dump(1))) {
        engine::logWarning("reminders: cannot write " + m_path.string());
        return false;
    }
    return true;
}

std::vector<LocalNotification> ReminderFile::takeDue(int64_t now) {
    // The game asks every minute: a schedule with nothing due is not written again (and synced).
    const Schedule before = read();
    if (std::none_of(before.reminders.begin(), before.reminders.end(),
                     [&](const LocalNotification& n) { return n.fireAt <= now; }))
        return {};
    std::vector<LocalNotification> due;
    // The schedule is read again under the exclusive lock, as it may have changed since the look
    // above. With now = 100 and dates 90, 150, 80, the partition gives 90, 80 and then 150; the
    // first two are taken and 150 stays.
    bool written = update([&](Schedule& s) {
        auto later =
            std::stable_partition(s.reminders.begin(), s.reminders.end(),
                                  [&](const LocalNotification& n) { return n.fireAt <= now; });
        due.assign(s.reminders.begin(), later);
        s.reminders.erase(s.reminders.begin(), later);
    });
    // Not taken off the schedule: not delivered either, or the next run would repeat them.
    if (!written) return {};
    // Stable, so reminders with the same date keep the order they were scheduled in.
    std::stable_sort(
        due.begin(), due.end(),
        [](const LocalNotification& a, const LocalNotification& b) { return a.fireAt < b.fireAt; });
    return due;
}

ReminderFile::ForegroundHold::ForegroundHold(const fs::path& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // Shared, so several running games can hold it together. The kernel drops it when the process
    // ends, even after a crash, so no stale mark is left behind.
    FileLock lock(dataDir / FOREGROUND_NAME, LOCK_SH);
    m_fd = lock.release();
}

ReminderFile::ForegroundHold::~ForegroundHold() {
    if (m_fd >= 0) ::close(m_fd);
}

bool ReminderFile::isGameInForeground() const {
    fs::path file = m_dir / FOREGROUND_NAME;
    // Checked first because the probe would create the file. If the probe does get the lock, it
    // gives it up again on return.
    if (!fs::exists(file)) return false;
    // A game holds it shared; an exclusive try fails exactly while one runs.
    FileLock probe(file, LOCK_EX | LOCK_NB);
    return !probe.held();
}

}  // namespace quivera
