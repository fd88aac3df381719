// The desktop's reminder schedule: kept in a file that survives a kill mid-write, shared by the
// running game and `quivera-house remind`, and delivered only while the game is not in front.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/notifications/DesktopNotifications.h"
#include "platform/notifications/ReminderDelivery.h"
#include "platform/notifications/ReminderFile.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

using quivera::LocalNotification;
using quivera::ReminderFile;

struct TempDir {
    fs::path path;
    TempDir() {
        static int n = 0;
        path = fs::temp_directory_path() /
               ("quivera-reminders-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

LocalNotification at(int64_t t, const std::string& text) {
    return {t, text, 1, "sounds/QV_miniintro.caf", {{"msg", text}}};
}

struct Recorder : quivera::ReminderNotifier {
    bool works = true;
    std::vector<std::string> shown;
    bool show(const LocalNotification& n) override {
        if (!works) return false;
        shown.push_back(n.alert);
        return true;
    }
};

TEST(ReminderFile, TheScheduleSurvivesAndDueRemindersAreTakenOnceInTimeOrder) {
    TempDir d;
    ReminderFile writer(d.path);
    ASSERT_TRUE(writer.update([](ReminderFile::Schedule& s) {
        s.badge = 3;
        s.reminders = {at(300, "c"), at(100, "a"), at(900, "late"), at(200, "b")};
    }));
    ReminderFile reader(d.path);
    EXPECT_EQ(reader.read().badge, 3);
    auto due = reader.takeDue(300);
    std::vector<std::string> texts;
    for (auto& n : due) texts.push_back(n.alert);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(due[0].custom.at("msg"), "a");
    EXPECT_TRUE(writer.takeDue(300).empty());
    ASSERT_EQ(writer.read().reminders.size(), 1u);
    EXPECT_EQ(writer.read().reminders[0].alert, "late");
}

TEST(ReminderFile, AWriteCutShortLeavesTheLastWholeScheduleAndGarbageReadsAsEmpty) {
    TempDir d;
    ReminderFile f(d.path);
    ASSERT_TRUE(f.update([](ReminderFile::Schedule& s) { s.reminders = {at(100, "kept")}; }));
    // What a kill in the middle of the next write leaves: a partial temporary file.
    std::ofstream(f.path().string() + ".new") << R"({"badge": 0, "remind)";
    ASSERT_EQ(f.read().reminders.size(), 1u);
    EXPECT_EQ(f.read().reminders[0].alert, "kept");
    // The next write goes through over the leftover.
    ASSERT_TRUE(f.update([](ReminderFile::Schedule& s) { s.reminders.push_back(at(200, "new")); }));
    EXPECT_EQ(f.read().reminders.size(), 2u);

    std::ofstream(f.path()) << "not a schedule";
    EXPECT_TRUE(f.read().reminders.empty());
    EXPECT_TRUE(f.takeDue(1000).empty());
}

TEST(ReminderDelivery, DueRemindersAreShownOnlyWhileTheGameIsNotInFront) {
    TempDir d;
    ReminderFile f(d.path);
    f.update([](ReminderFile::Schedule& s) { s.reminders = {at(100, "torna"), at(5000, "dopo")}; });
    Recorder notifier;
    {
        ReminderFile::ForegroundHold game(d.path);
        auto r = quivera::deliverDueReminders(f, 1000, notifier);
        EXPECT_TRUE(r.gameInFront);
        EXPECT_TRUE(notifier.shown.empty());
        EXPECT_EQ(f.read().reminders.size(), 2u);
    }
    auto r = quivera::deliverDueReminders(f, 1000, notifier);
    EXPECT_FALSE(r.gameInFront);
    EXPECT_EQ(r.shown, 1);
    EXPECT_EQ(notifier.shown, std::vector<std::string>{"torna"});
    EXPECT_EQ(f.read().reminders.size(), 1u);
}

TEST(ReminderDelivery, AReminderThatCannotBeShownStaysForTheNextRun) {
    TempDir d;
    ReminderFile f(d.path);
    f.update([](ReminderFile::Schedule& s) { s.reminders = {at(100, "uno"), at(200, "due")}; });
    Recorder broken;
    broken.works = false;
    auto r = quivera::deliverDueReminders(f, 1000, broken);
    EXPECT_EQ(r.failed, 2);
    EXPECT_EQ(f.read().reminders.size(), 2u);
    Recorder works;
    EXPECT_EQ(quivera::deliverDueReminders(f, 1000, works).shown, 2);
    EXPECT_EQ(works.shown, (std::vector<std::string>{"uno", "due"}));
}

TEST(DesktopNotifications, TheGameWritesItsRemindersAndTakesDueOnesWithoutShowingThem) {
    quivera::testing::GameHarnessOptions o;
    o.desktopNotifications = true;
    quivera::testing::GameHarness h(o);
    auto& desktop = dynamic_cast<quivera::DesktopNotifications&>(h.game().platformNotifications());
    desktop.waitForWrites();
    ReminderFile f(h.dataDir());
    auto s = f.read();
    ASSERT_EQ(s.reminders.size(), 15u);
    EXPECT_EQ(s.badge, 0);
    EXPECT_EQ(s.reminders[0].fireAt, h.app().wallClock().nowSec() + 86400);
    EXPECT_EQ(s.reminders[0].badge, 1);
    // A day later, still playing: the game's minute check takes the first one, silently.
    h.app().manualWallClock()->advance(86400);
    h.advance(quivera::DesktopNotifications::DUE_CHECK_MS + 100);
    EXPECT_EQ(f.read().reminders.size(), 14u);
    EXPECT_FALSE(h.alert().isShowing());
    // Meanwhile the timer's run finds the game in front and takes nothing.
    Recorder notifier;
    h.app().manualWallClock()->advance(86400);
    EXPECT_TRUE(
        quivera::deliverDueReminders(f, h.app().wallClock().nowSec(), notifier).gameInFront);
    EXPECT_EQ(f.read().reminders.size(), 14u);
}

// The schedule's write waits for the companion's lock and syncs the disk: the game's first
// frames go on meanwhile, and the write lands once the lock is free.
TEST(DesktopNotifications, TheFirstFramesDoNotWaitForTheScheduleToBeWritten) {
    TempDir d;
    quivera::testing::GameHarnessOptions o;
    o.desktopNotifications = true;
    o.dataDir = d.path;
    o.start = false;
    quivera::testing::GameHarness h(o);
    h.game().start();  // the start-up's reminders, not written yet
    std::atomic<bool> taken{false}, released{false};
    std::promise<void> letGo;
    std::thread companion([&, letGoLater = letGo.get_future()] {
        int fd = ::open((d.path / "reminders.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ::flock(fd, LOCK_EX);
        taken = true;
        // Long enough to tell a game that waited from one that did not.
        letGoLater.wait_for(std::chrono::seconds(2));
        released = true;
        ::close(fd);
    });
    while (!taken) std::this_thread::yield();
    h.harness().frames(3);
    EXPECT_FALSE(released) << "a frame waited for the schedule's lock";
    letGo.set_value();
    companion.join();
    dynamic_cast<quivera::DesktopNotifications&>(h.game().platformNotifications()).waitForWrites();
    EXPECT_EQ(ReminderFile(d.path).read().reminders.size(), 15u);
}

TEST(DesktopNotifications, ChangesMadeJustBeforeClosingAreWritten) {
    TempDir d;
    {
        quivera::testing::GameHarnessOptions o;
        o.desktopNotifications = true;
        o.dataDir = d.path;
        quivera::testing::GameHarness h(o);
        auto& desktop = h.game().platformNotifications();
        desktop.scheduleLocal(at(h.app().wallClock().nowSec() + 60, "ultimo"));
        desktop.setApplicationIconBadgeNumber(4);
    }
    auto s = ReminderFile(d.path).read();
    ASSERT_FALSE(s.reminders.empty());
    EXPECT_EQ(s.reminders.back().alert, "ultimo");
    EXPECT_EQ(s.badge, 4);
}

// The game asks every minute; a schedule with nothing due stays the file it was.
TEST(ReminderFile, TakingNothingDueLeavesTheFileAsItWas) {
    TempDir d;
    ReminderFile f(d.path);
    ASSERT_TRUE(f.update([](ReminderFile::Schedule& s) { s.reminders = {at(500, "dopo")}; }));
    auto inode = [&] {
        struct stat st {};
        ::stat(f.path().c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    EXPECT_TRUE(f.takeDue(499).empty());
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(f.takeDue(500).size(), 1u);
    EXPECT_NE(inode(), before);
    EXPECT_TRUE(f.read().reminders.empty());
}

// The companion's command, as the user timer runs it.
std::string runRemind(const fs::path& dir, int64_t now, const std::string& env, int& rc) {
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    std::string cmd = env + " " + std::string(build ? build : ".") + "/quivera-house --data-dir '" +
                      dir.string() + "' --now " + std::to_string(now) + " remind 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    rc = WEXITSTATUS(pclose(p));
    return out;
}

TEST(RemindCommand, WithNoNotificationServiceTheDueRemindersWaitAndTheCommandSaysSo) {
    TempDir d;
    ReminderFile f(d.path);
    f.update([](ReminderFile::Schedule& s) { s.reminders = {at(100, "torna"), at(9000, "dopo")}; });
    int rc = -1;
    // A session bus that is not there: libnotify cannot reach any notification service.
    auto out = nlohmann::json::parse(
        runRemind(d.path, 1000, "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus", rc));
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(out["shown"], 0);
    EXPECT_EQ(out["failed"], 1);
    EXPECT_EQ(f.read().reminders.size(), 2u);

    // Nothing due: nothing to do, and a clean exit.
    out = nlohmann::json::parse(runRemind(d.path, 50, "", rc));
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(out["shown"], 0);
    EXPECT_EQ(out["failed"], 0);
}

}  // namespace

namespace {

// A process killed at any moment of its writes leaves a schedule that reads whole: every
// schedule it wrote has as many reminders as its badge says, so a torn file would show.
TEST(ReminderFile, KillingTheWriterAtAnyMomentLeavesAWholeSchedule) {
    TempDir d;
    for (int round = 0; round < 30; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ReminderFile f(d.path);
            for (int n = 1;; n = n % 200 + 1)
                f.update([n](ReminderFile::Schedule& s) {
                    s.badge = n;
                    s.reminders.assign(size_t(n), at(n, std::string(40, 'x')));
                });
        }
        usleep(useconds_t(1000 + round * 700));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::ifstream in(d.path / ReminderFile::FILE_NAME);
        if (!in) continue;  // killed before its first write
        auto j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(j.is_object()) << "round " << round;
        EXPECT_EQ(j["reminders"].size(), size_t(j["badge"].get<int>())) << "round " << round;
    }
}

}  // namespace
