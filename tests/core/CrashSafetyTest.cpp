// Kills the game at every write to its save, in each of the moments that write the most, and
// checks that the next start opens the save and finds it whole: the state before a change or
// the state after it, never half of it.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "CoreFixture.h"
#include "CrashVfs.h"
#include "managers/MinigameResult.h"

using namespace quivera;
using quivera::testing::CrashVfs;

namespace fs = std::filesystem;

namespace {

// Wall-clock second at which the scenarios' saves begin. The other times are offsets from it, so a
// run replays the same way on any machine.
constexpr int64_t T = 1'800'000'000;
constexpr int64_t VDAY = TimeManager::SECONDS_PER_VIRTUAL_DAY;

// What a kill may leave: the values a change moves together, read straight from the file.
struct Snapshot {
    // The defaults are what an unopenable file gives. A missing table gives -1 instead, and an
    // empty player table gives 0 players with -1 in coins, energy, total and statSum, so these
    // states do not compare equal.
    int64_t players = 0, coins = 0, energy = 0, total = 0, statSum = 0;
    int64_t start = 0, nominated = 0, eliminated = 0;
    int64_t housemates = 0, active = 0, flagged = 0, diary = 0, playerDiary = 0;
    std::string name;
    // A tuple of references into this object, not copies: use it while the Snapshot lives. A field
    // added above must be added here too, or operator== will ignore it.
    auto key() const {
        return std::tie(players, coins, energy, total, statSum, start, nominated, eliminated,
                        housemates, active, flagged, diary, playerDiary, name);
    }
    bool operator==(const Snapshot& o) const { return key() == o.key(); }
};

// First column of the first row, or -1 when the statement does not compile or yields no row. A
// NULL result would read as 0, which is why the callers wrap their queries in IFNULL. Finalizing
// the null statement of a failed prepare does nothing.
int64_t scalar(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    int64_t out = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        out = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return out;
}

// Reads through a connection of its own rather than the store, so it sees what is committed in the
// file even while a game has it open.
Snapshot snapshot(const std::string& dir) {
    Snapshot s;
    sqlite3* db = nullptr;
    if (sqlite3_open((fs::path(dir) / "data.db").c_str(), &db) != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails, and it must still be
        // closed.
        sqlite3_close(db);
        return s;
    }
    // A property without a row counts as 0, a missing property table as -1. The key is pasted into
    // the SQL, so pass plain literals.
    auto prop = [&](const char* key) {
        return scalar(
            db, std::string("SELECT IFNULL((SELECT value FROM QV_GAMEPROPS WHERE name='") + key +
                    "'), 0)");
    };
    s.players = scalar(db, "SELECT count(*) FROM QV_USER");
    s.coins = scalar(db, "SELECT IFNULL(max(coins), -1) FROM QV_USER");
    s.energy = scalar(db, "SELECT IFNULL(max(energy), -1) FROM QV_USER");
    s.total = scalar(db, "SELECT IFNULL(max(totalminigamescore), -1) FROM QV_USER");
    // The inner IFNULLs matter: one NULL statistic would make the whole sum NULL, and max() skips
    // NULLs. The outer one gives -1 when there is no player row.
    s.statSum =
        scalar(db,
               "SELECT IFNULL(max(IFNULL(simpatia,0)+IFNULL(fascino,0)+IFNULL(popolarita,0)), -1) "
               "FROM QV_USER");
    s.start = prop("startgametime");
    s.nominated = prop("usernominated");
    s.eliminated = prop("usereliminated");
    s.housemates = scalar(db, "SELECT count(*) FROM QV_OPPONENTS");
    s.active = scalar(db, "SELECT count(*) FROM QV_OPPONENTS WHERE active = 1");
    s.flagged = scalar(db, "SELECT count(*) FROM QV_OPPONENTS WHERE nominated = 1");
    s.diary = scalar(db, "SELECT count(*) FROM QV_DIARIO");
    s.playerDiary = scalar(db, "SELECT count(*) FROM QV_DIARIO WHERE isplayerentry = 1");
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM QV_USER", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        s.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return s;
}

// What every start must find, whatever killed the run before it.
void checkInvariants(HouseCore& c, const std::string& where) {
    // Call it after coldStart(), since the counts below are compared with the clock of the new
    // start. The ASSERT leaves this function alone, not the calling test, and spares the queries
    // below a save that is not open.
    auto& s = c.store;
    auto& db = s.database();
    ASSERT_TRUE(s.isOpen()) << where;
    EXPECT_FALSE(s.startedFresh()) << where << ": a kill never makes the save unreadable";
    EXPECT_EQ(db.queryInt("SELECT count(*) FROM QV_USER"), 1) << where;
    for (int v : {s.getSimpatia(), s.getFascino(), s.getPopolarita()}) {
        EXPECT_GE(v, 0) << where;
        EXPECT_LE(v, 100) << where;
    }
    EXPECT_GE(s.getEnergy(), 0) << where;
    EXPECT_LE(s.getEnergy(), 500) << where;
    EXPECT_GE(s.getCoins(), 0) << where;
    // A failed query becomes -1, which matches none of the accepted counts.
    const int housemates = int(db.queryInt("SELECT count(*) FROM QV_OPPONENTS").value_or(-1));
    // A non-zero start time means an edition is running. All 19 housemates keep their row after an
    // elimination; what shrinks is the number of active ones, which must match the virtual day at
    // this start.
    if (s.getStartGameTime() != 0) {
        EXPECT_EQ(housemates, 19) << where;
        EXPECT_EQ(s.countActiveOpponents(),
                  c.time.getExpectedGuestsAtDay(c.time.getVirtualDay(c.wallClock.nowSec())))
            << where;
    } else {
        // Before an edition starts the team is either absent or complete; a number in between
        // would be a team cut off while being written.
        EXPECT_TRUE(housemates == 0 || housemates == 19) << where << ": " << housemates;
    }
    if (s.checkUserNominated()) {
        EXPECT_GT(s.getUserNominatedDate(), 0) << where << ": a nomination without its date";
        // At least one entry, found by the exact text the game's string table gives for the
        // player's nomination.
        EXPECT_GE(
            db.queryInt("SELECT count(*) FROM QV_DIARIO WHERE isplayerentry = 1 AND testo = ?",
                        {c.strings.text("USER_NOMINATED")}),
            1)
            << where << ": a nomination without its diary entry";
    }
    if (s.checkUserEliminated()) {
        EXPECT_TRUE(s.checkUserNominated()) << where;
        // Strictly more than SECONDS_NOMINATED: an elimination at exactly that age fails the
        // check.
        EXPECT_GT(c.wallClock.nowSec() - s.getUserNominatedDate(), TimeManager::SECONDS_NOMINATED)
            << where << ": eliminated before the day";
    }
    for (const Opponent& h : s.getOpponents()) {
        if (!h.active) {
            // Exactly one: 0 means the elimination was stored without its entry, 2 that the start
            // after the kill told it again.
            EXPECT_EQ(
                db.queryInt("SELECT count(*) FROM QV_DIARIO WHERE opponentname = ? AND testo = ?",
                            {h.name, h.name + " " + c.strings.text("OPPONENT_ELIMINATED")}),
                1)
                << where << ": " << h.name << " eliminated without its entry";
        }
        if (h.nominated) {
            EXPECT_GE(
                db.queryInt("SELECT count(*) FROM QV_DIARIO WHERE opponentname = ?", {h.name}), 1)
                << where << ": " << h.name << " nominated without an entry";
        }
    }
}

// One moment to kill. prepare runs once in the test's own process, run once per kill point in a
// child. nextStart must not be earlier than the last time run uses, so that the clock does not go
// back.
struct Scenario {
    const char* name;
    std::function<void(const std::string&)> prepare;  // the save before (normal writes)
    std::function<void(const std::string&)> run;      // the moment whose writes are killed
    int64_t nextStart;                                // when the game starts again
};

// The helpers that build or change a save use seed 3. With the clock fixed as well, each replay
// makes the same writes in the same order, and write n means the same point every time.
void coldStartAt(const std::string& dir, int64_t t) {
    HouseCore c(dir, t, 3);
    c.coldStart();
}

void editionAt(const std::string& dir, int64_t t) {
    HouseCore c(dir, t, 3);
    c.coldStart();
    c.startEdition("Giulia", "F");
}

// Every housemate at 90 in each statistic and the player just above them, so that five hours'
// decay (10 points each) leaves the player last. The start at t counts no time.
void playerJustAbove(const std::string& dir, int64_t t) {
    HouseCore c(dir, t, 3);
    c.coldStart();
    // There is no commit call: the transaction ends with the scope, and before the core does,
    // because it is declared after it.
    PersistentDataManager::Transaction tx(c.store);
    for (const Opponent& h : c.store.getActiveOpponents()) {
        c.store.setOpponentSimpatia(h.name, 90);
        c.store.setOpponentFascino(h.name, 90);
        c.store.setOpponentPopolarita(h.name, 90);
    }
    // The player's sum is 91 + 90 + 90 = 271 against 270 for each housemate, so the lead is a
    // single point.
    c.store.setSimpatia(91);
    c.store.setFascino(90);
    c.store.setPopolarita(90);
}

// A cold start at t that counts no time (the previous opening is at t too), then a refresh at
// `later`: the refresh alone changes the world.
void refreshAfterAStartAt(const std::string& dir, int64_t t, int64_t later) {
    HouseCore c(dir, t, 3);
    c.coldStart();
    // The clock moves after the cold start; moved before it, the start itself would do the
    // catch-up and leave the refresh nothing to change.
    c.wallClock.set(later);
    c.time.refresh();
}

// Seven virtual days, counted in wall-clock seconds.
constexpr int64_t WEEK = 7 * VDAY;
// Five real hours after the week, the time playerJustAbove needs for the player to fall to last
// place.
constexpr int64_t NOMINATED_AT = T + WEEK + 5 * 3600;

// The position in this table is the test parameter, and the name becomes the test's name, so names
// must stay distinct. The test body also looks at them: "nominates" and "eliminates" switch on a
// check of the fixture, and "the first start" is excused from the whole-or-absent check. Rename
// with care.
const Scenario SCENARIOS[] = {
    {"the first start", [](const std::string&) {}, [](const std::string& d) { coldStartAt(d, T); },
     T + 3600},
    {"a new edition", [](const std::string& d) { coldStartAt(d, T); },
     [](const std::string& d) {
         HouseCore c(d, T + 60, 3);
         c.coldStart();
         c.startEdition("Giulia", "F");
     },
     T + 3600},
    {"a ten-day catch-up",
     [](const std::string& d) {
         // The last start before the moment is at T + 600, so the catch-up covers 10 * 86400 -
         // 3600 - 600 = 859800 seconds.
         editionAt(d, T);
         coldStartAt(d, T + 600);
     },
     [](const std::string& d) { coldStartAt(d, T + 10 * 86400 - 3600); }, T + 10 * 86400 - 3000},
    {"a refresh that nominates the player",
     [](const std::string& d) {
         editionAt(d, T);
         // The start inside playerJustAbove first works off the week since T, then sets the
         // values. The killed run starts at that same second, so the week is not counted twice.
         playerJustAbove(d, T + WEEK);
     },
     [](const std::string& d) { refreshAfterAStartAt(d, T + WEEK, NOMINATED_AT); },
     NOMINATED_AT + 600},
    {"a refresh that eliminates the player",
     [](const std::string& d) {
         editionAt(d, T);
         playerJustAbove(d, T + WEEK);
         refreshAfterAStartAt(d, T + WEEK, NOMINATED_AT);
         // Brings the last opening to NOMINATED_AT + 60, the time at which the killed run starts,
         // so its start has no time to count and the elimination falls to the refresh.
         coldStartAt(d, NOMINATED_AT + 60);
     },
     [](const std::string& d) {
         refreshAfterAStartAt(d, NOMINATED_AT + 60,
                              NOMINATED_AT + TimeManager::SECONDS_NOMINATED + 600);
     },
     NOMINATED_AT + TimeManager::SECONDS_NOMINATED + 1200},
    {"a minigame result", [](const std::string& d) { editionAt(d, T); },
     [](const std::string& d) {
         HouseCore c(d, T + 600, 3);
         c.coldStart();
         applyMinigameResult(*c.rules.minigame(1), 12000, c.store, c.time, c.strings, c.random);
     },
     T + 1200},
    {"a coin pack bought", [](const std::string& d) { editionAt(d, T); },
     [](const std::string& d) {
         HouseCore c(d, T + 600, 3);
         c.coldStart();
         // As the purchase manager stores a pack.
         PersistentDataManager::Transaction tx(c.store);
         c.store.increaseCoins(320);
     },
     T + 1200},
    {"an energy recharge bought",
     [](const std::string& d) {
         editionAt(d, T);
         HouseCore c(d, T + 60, 3);
         c.coldStart();
         // Leaves the recharge something to add. The killed run opens at this same second, so no
         // time passes that could change the energy first.
         c.store.setEnergy(100);
     },
     [](const std::string& d) {
         HouseCore c(d, T + 60, 3);  // counts no time since the start before
         c.coldStart();
         c.store.rechargeEnergy(GameManager::ENERGY_MAX, GameManager::ENERGY_RECHARGE_COST);
     },
     T + 1200},
};

// Runs the moment in a child process whose save dies at write n (0: never); the number of
// writes when it was not killed.
std::optional<long> runKilledAt(const Scenario& s, const std::string& dir, long n, int* status) {
    // After the fork the child's counter lives in its own memory; the pipe brings the number back.
    int pipefd[2];
    if (pipe(pipefd) != 0) return std::nullopt;
    // The parent must hold no SQLite connection here, as SQLite does not allow one to be carried
    // across a fork. snapshot() closes its own, and the test body ends each core's scope before
    // the next call.
    pid_t pid = fork();
    if (pid == 0) {
        close(pipefd[0]);
        engine::setLogQuiet(true);
        // Installed in the child alone, so the parent's snapshots and the next start use the
        // ordinary file layer. reset() comes before killAt() because it would clear the chosen
        // write.
        CrashVfs::install();
        CrashVfs::reset();
        CrashVfs::killAt(n);
        s.run(dir);
        // Read after run has returned and its core is gone, so writes made while closing the save
        // count as kill points too.
        long writes = CrashVfs::writes();
        (void)!write(pipefd[1], &writes, sizeof writes);
        // _exit skips the exit handlers and the flushing of stdio buffers inherited from the
        // parent, which would otherwise print twice.
        _exit(0);
    }
    // The parent must drop its write end: while it stays open, read() below would wait forever for
    // a child that was killed without writing.
    close(pipefd[1]);
    long writes = -1;
    ssize_t got = read(pipefd[0], &writes, sizeof writes);
    close(pipefd[0]);
    // Reaps the child and makes sure it is gone, with its file locks, before the caller opens the
    // folder.
    waitpid(pid, status, 0);
    // A killed child closes the pipe with nothing in it, so read() gives 0 and the result is
    // empty.
    if (got != ssize_t(sizeof writes)) return std::nullopt;
    return writes;
}

class CrashSafetyTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        m_root = quivera::testing::makeTempDir();
    }
    void TearDown() override { fs::remove_all(m_root); }
    std::string m_root;
};

// Runs the moment once unharmed to count its writes and learn the state after it, then once per
// write, killing at that write, and each time judges first the raw file and then a new start on
// it.
TEST_P(CrashSafetyTest, EveryWriteOfTheMomentCanBeKilled) {
    const Scenario& s = SCENARIOS[GetParam()];
    const std::string fixture = m_root + "/fixture", run = m_root + "/run";
    fs::create_directories(fixture);
    s.prepare(fixture);
    const Snapshot before = snapshot(fixture);

    // Each run gets the same starting files. The old folder goes first, since fs::copy reports an
    // error for a file that already exists.
    auto fresh = [&] {
        fs::remove_all(run);
        fs::copy(fixture, run, fs::copy_options::recursive);
    };
    fresh();
    int status = 0;
    std::optional<long> total = runKilledAt(s, run, 0, &status);
    ASSERT_TRUE(total) << s.name << ": the moment did not finish";
    ASSERT_GT(*total, 0) << s.name;
    const Snapshot after = snapshot(run);
    // If the two states were equal, the comparison in the loop would pass without proving
    // anything.
    ASSERT_FALSE(after == before) << s.name << ": the moment changed nothing";
    if (std::string(s.name).find("nominates") != std::string::npos) {
        ASSERT_TRUE(!before.nominated && after.nominated)
            << "the fixture must nominate: " << before.nominated << " " << after.nominated << " "
            << before.statSum << " " << after.statSum << " " << after.diary;
    }
    if (std::string(s.name).find("eliminates") != std::string::npos) {
        ASSERT_TRUE(!before.eliminated && after.eliminated)
            << "the fixture must eliminate: " << before.nominated << " " << after.eliminated;
    }

    int failed = 0;
    for (long n = 1; n <= *total; ++n) {
        fresh();
        runKilledAt(s, run, n, &status);
        // Any other status means the child ended without reaching write n, or died some other way,
        // and the kill point was not tested.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == CrashVfs::KILLED_STATUS)
            << s.name << ": write " << n << " did not kill";
        // Taken before the next start, which may itself change the save.
        const Snapshot left = snapshot(run);
        const std::string where = std::string(s.name) + ", killed at write " + std::to_string(n) +
                                  " of " + std::to_string(*total);
        auto failures = [] {
            return ::testing::UnitTest::GetInstance()
                ->current_test_info()
                ->result()
                ->total_part_count();
        };
        // A kill point can fail several checks; comparing the count before and after adds it to
        // `failed` once.
        const int failuresBefore = failures();
        // The moment's own change is whole or absent (the first start writes the player and
        // then its energy, two sound states of their own; the invariants below judge them).
        EXPECT_TRUE(left == before || left == after || std::string(s.name) == "the first start")
            << where << ": half a change (diary " << left.diary << " vs " << before.diary << "/"
            << after.diary << ", active " << left.active << ", coins " << left.coins << ", energy "
            << left.energy << ", total " << left.total << ")";
        {
            // A different seed from the killed run, as the invariants may not depend on the draws.
            // The inner scope closes the save before fresh() deletes its folder.
            HouseCore next(run, s.nextStart, 5);
            next.coldStart();
            checkInvariants(next, where);
        }
        if (failures() > failuresBefore) ++failed;
    }
    RecordProperty("killPoints", int(*total));
    std::printf("[ crash ] %s: %ld kill points, %d failed\n", s.name, *total, failed);
}

INSTANTIATE_TEST_SUITE_P(Moments, CrashSafetyTest, ::testing::Range(0, int(std::size(SCENARIOS))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // gtest accepts no spaces or hyphens in a test name, so they are
                             // dropped and the next character is capitalised: "a ten-day catch-up"
                             // becomes ATenDayCatchUp.
                             std::string n = SCENARIOS[info.param].name;
                             std::string out;
                             bool up = true;
                             for (char ch : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     up = true;
                                     continue;
                                 }
                                 out +=
                                     up ? char(std::toupper(static_cast<unsigned char>(ch))) : ch;
                                 up = false;
                             }
                             return out;
                         });

// A full disk at the very first start: nothing half-made stays behind, the player is told, and
// the next start with room on the disk is a sound first launch.
TEST(SaveOnAFullDisk, TheFirstStartLeavesNoHalfSave) {
    engine::setLogQuiet(true);
    const std::string dir = quivera::testing::makeTempDir();
    CrashVfs::install();
    CrashVfs::reset();
    // Refuses the very first write and all that follow.
    CrashVfs::fullFrom(1);
    {
        HouseCore c(dir, T, 1);
        c.coldStart();
        EXPECT_FALSE(c.store.isOpen());
        EXPECT_EQ(c.store.saveProblem(), SaveProblem::CannotWrite);
    }
    // The core above is already gone, so no open file still relies on this VFS when it is removed.
    CrashVfs::reset();
    CrashVfs::uninstall();
    {
        HouseCore c(dir, T + 60, 1);
        c.coldStart();
        ASSERT_TRUE(c.store.isOpen());
        // The values of a first launch, so nothing of the refused start has been carried over.
        EXPECT_EQ(c.store.getCurrentUser(), "user");
        EXPECT_EQ(c.store.getCoins(), 50);
        EXPECT_EQ(c.store.getEnergy(), 500);
    }
    fs::remove_all(dir);
}

// A disk that fills during a minigame result: the result is refused whole.
TEST(SaveOnAFullDisk, AResultThatCannotBeWrittenChangesNothing) {
    engine::setLogQuiet(true);
    const std::string dir = quivera::testing::makeTempDir();
    // Prepared before the install, through the ordinary file layer. The core below must open after
    // it, because a connection keeps the VFS it was opened with.
    editionAt(dir, T);
    CrashVfs::install();
    {
        HouseCore c(dir, T + 600, 1);
        c.coldStart();
        // Taken after the cold start, whose own writes are not part of the comparison.
        const Snapshot before = snapshot(dir);
        CrashVfs::reset();
        CrashVfs::fullFrom(1);
        applyMinigameResult(*c.rules.minigame(1), 12000, c.store, c.time, c.strings, c.random);
        // Gives the disk its room back, so that the checks and the closing of the save are not
        // refused as well.
        CrashVfs::reset();
        // The running game must agree with the file: a score shown here but absent there would be
        // lost at the next start.
        EXPECT_EQ(c.store.getTotalMinigameScore(), 0);
        EXPECT_TRUE(snapshot(dir) == before);
    }
    CrashVfs::uninstall();
    fs::remove_all(dir);
}

}  // namespace
