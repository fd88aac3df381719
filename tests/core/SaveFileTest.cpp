// What the save file survives: a missing player, damaged pages, a file that cannot be reached,
// another process holding it, and a save written before the file's latest additions.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "CoreFixture.h"

using namespace quivera;
using quivera::testing::CoreTest;

namespace fs = std::filesystem;

namespace {

// The helpers are public because the damage lambdas use them through a SaveFileTest reference,
// which a derived test class may not do with protected members.
class SaveFileTest : public CoreTest {
public:
    std::string db() const { return (fs::path(dir()) / "data.db").string(); }
    // Closing comes first, since the open store owns the side files. Afterwards data.db alone is
    // the save, and a test can damage or replace it without an old log being applied on top.
    void closeAndRemoveSideFiles() {
        core.reset();
        for (const char* side : {"-wal", "-shm"}) fs::remove(db() + side);
    }
    // Runs raw SQL on the save with a connection of its own.
    void onFile(const std::string& sql) {
        sqlite3* h = nullptr;
        // sqlite3_open creates a missing file, which the foreign database case relies on. A
        // failing ASSERT leaves just this helper; the calling test carries on.
        ASSERT_EQ(sqlite3_open(db().c_str(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(h);
    }
    // Finds damaged saves by the ".unreadable-" in their names; an empty result means that nothing
    // was set aside.
    std::vector<fs::path> keptAside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir()))
            if (e.path().filename().string().find(".unreadable-") != std::string::npos)
                out.push_back(e.path());
        return out;
    }
    static bool runningAsRoot() { return geteuid() == 0; }
};

TEST_F(SaveFileTest, ASaveWithoutAPlayerGetsTheFirstLaunchPlayer) {
    struct Case {
        const char* what;
        std::function<void(SaveFileTest&)> damage;
    } cases[] = {
        {"the row deleted", [](SaveFileTest& t) { t.onFile("DELETE FROM QV_USER"); }},
        {"the table dropped", [](SaveFileTest& t) { t.onFile("DROP TABLE QV_USER"); }},
        {"a zero-byte file", [](SaveFileTest& t) { std::ofstream(t.db(), std::ios::trunc); }},
        {"a foreign database",
         [](SaveFileTest& t) {
             fs::remove(t.db());
             t.onFile("CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('x')");
         }},
    };
    // Each round deletes the save and makes a sound one before damaging it, so no case inherits
    // the state of the one before.
    for (const auto& k : cases) {
        closeAndRemoveSideFiles();
        fs::remove(db());
        start(T0);  // a sound first launch
        closeAndRemoveSideFiles();
        k.damage(*this);
        start(T0 + 100);
        EXPECT_TRUE(store().createdPlayer()) << k.what;
        EXPECT_EQ(store().getCurrentUser(), "user") << k.what;
        EXPECT_EQ(store().getCoins(), 50) << k.what;
        EXPECT_EQ(store().getEnergy(), 500) << k.what;
        EXPECT_EQ(store().database().queryInt("SELECT count(*) FROM QV_USER"), 1) << k.what;
        // The new player must be writable as well as readable. 50 + 140 = 190 is then expected
        // after the next start, which would show 50 if the player were created again.
        EXPECT_TRUE(store().increaseCoins(140).has_value()) << k.what;
        // The repair happens once.
        start(T0 + 200);
        EXPECT_FALSE(store().createdPlayer()) << k.what;
        EXPECT_EQ(store().getCoins(), 190) << k.what;
    }
}

TEST_F(SaveFileTest, ADamagedPageIsFoundAndTheFileKeptAside) {
    // Enough rows that the diary spans pages of its own, away from the schema.
    store().renameCurrentUser("Giulia", "F");
    {
        // One transaction for the 400 rows, about 80 000 bytes of text. It ends with the block, as
        // it must before the checkpoint below, which cannot run inside a transaction.
        PersistentDataManager::Transaction tx(store());
        for (int i = 0; i < 400; ++i)
            store().addUserDiarioEntry(std::string(200, char('a' + i % 26)), 1);
    }
    // Moves the log's content into data.db, so the diary pages are in the file that gets damaged
    // and removing the side files loses nothing.
    store().database().execRaw("PRAGMA wal_checkpoint(TRUNCATE)");
    closeAndRemoveSideFiles();
    {
        // The stream is closed at the end of this block, which flushes the junk to disk before the
        // store opens the file.
        std::fstream f(db(), std::ios::in | std::ios::out | std::ios::binary);
        // Dividing and multiplying by 4096 rounds the middle down to a page boundary: for 102400
        // bytes, 51200 / 4096 = 12 and the write begins at 49152.
        const auto size = fs::file_size(db());
        ASSERT_GT(size, 4096u * 8);
        // Scribble over a page in the middle of the file: the schema still reads.
        f.seekp(std::streamoff(size / 2 / 4096 * 4096));
        std::string junk(4096, '\xA5');
        f.write(junk.data(), std::streamsize(junk.size()));
    }
    start(T0 + 10);
    // Damage in a page that merely opening the file would not read must still be noticed at start,
    // so the store has to examine the whole file.
    EXPECT_TRUE(store().startedFresh());
    ASSERT_EQ(keptAside().size(), 1u);
    EXPECT_EQ(store().getCurrentUser(), "user");
    EXPECT_EQ(store().getCoins(), 50);
}

TEST_F(SaveFileTest, ASaveThatCannotBeReachedIsNeitherMovedNorOverwritten) {
    if (runningAsRoot()) GTEST_SKIP() << "permissions do not bind root";
    store().renameCurrentUser("Giulia", "F");
    // Together with the first 50 coins this makes 1050, the mark by which the untouched save is
    // recognised after each case.
    store().increaseCoins(1000);
    closeAndRemoveSideFiles();
    const auto before = fs::file_size(db());
    // The target is the file or its folder. SQLite keeps its side files next to the database, so a
    // folder without write permission stops writing even when the file itself allows it.
    struct Case {
        const char* what;
        fs::path target;
        fs::perms perms;
        SaveProblem problem;
    } cases[] = {
        {"no permission on the file", db(), fs::perms::none, SaveProblem::CannotOpen},
        {"a read-only file", db(), fs::perms::owner_read, SaveProblem::CannotWrite},
        {"a read-only folder", dir(), fs::perms::owner_read | fs::perms::owner_exec,
         SaveProblem::CannotWrite},
        {"a folder that cannot be entered", dir(), fs::perms::owner_read, SaveProblem::CannotOpen},
    };
    for (const auto& k : cases) {
        const fs::perms old = fs::status(k.target).permissions();
        fs::permissions(k.target, k.perms);
        start(T0 + 100);
        // The store stays closed and names the problem instead of starting afresh, since a new
        // save would hide a good one that is out of reach for the moment.
        EXPECT_FALSE(store().isOpen()) << k.what;
        EXPECT_EQ(store().saveProblem(), k.problem) << k.what;
        EXPECT_FALSE(store().startedFresh()) << k.what;
        // The store is released and the permissions restored before the next checks, because
        // listing the folder and reading the file's size need them.
        core.reset();
        fs::permissions(k.target, old);
        EXPECT_TRUE(keptAside().empty()) << k.what;
        EXPECT_EQ(fs::file_size(db()), before) << k.what;
        // With access back, the same save must open with its old player and coins.
        start(T0 + 200);
        EXPECT_EQ(store().getCurrentUser(), "Giulia") << k.what;
        EXPECT_EQ(store().getCoins(), 1050) << k.what;
        closeAndRemoveSideFiles();
    }
}

TEST_F(SaveFileTest, AFolderWhereTheSaveShouldBeIsNotMovedAside) {
    // Binds root too: SQLite cannot open a folder, and that is not a damaged save.
    closeAndRemoveSideFiles();
    fs::remove(db());
    // The inner folder makes the one at the save's path non-empty, and finding it again below
    // shows that nothing was moved or replaced.
    fs::create_directories(fs::path(db()) / "keep");
    start(T0 + 100);
    EXPECT_FALSE(store().isOpen());
    EXPECT_EQ(store().saveProblem(), SaveProblem::CannotOpen);
    EXPECT_TRUE(keptAside().empty());
    EXPECT_TRUE(fs::exists(fs::path(db()) / "keep"));
}

// A second connection plays the other process. It holds the write lock while start runs, and the
// start has to wait for it rather than report a problem.
TEST_F(SaveFileTest, StartUpWaitsForAnotherProcessHoldingTheFile) {
    closeAndRemoveSideFiles();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so the file is already held when the thread
    // starts counting.
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO QV_HELPSHOWN (helpcode) VALUES ('x')",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The lock is released after 700 milliseconds, so the store must be willing to wait longer
    // than that. From here on the handle belongs to this thread, which also closes it.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    start(T0 + 100);
    // Joined before the checks: the other connection is then closed, and destroying a thread still
    // joinable would end the program.
    release.join();
    EXPECT_TRUE(store().isOpen());
    EXPECT_EQ(store().saveProblem(), SaveProblem::None);
    // One opening from the fixture's start and one from the delayed start: the wait did not cost
    // the write.
    EXPECT_EQ(store().database().queryInt("SELECT count(*) FROM QV_OPENINGTIMES"), 2);
    EXPECT_TRUE(store().hasHelpBeenShown("x"));
}

TEST_F(SaveFileTest, AWriteThatCannotBeginWritesNothingEvenOnceTheFileIsFree) {
    SqliteDb& mine = store().database();
    // A short wait of 50 milliseconds lets the transaction below fail quickly while the other
    // connection keeps its lock.
    mine.setBusyTimeout(50);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        // The lock is held at this point, so the begin fails here; the object must remember that
        // for the writes that follow.
        PersistentDataManager::Transaction tx(store());
        // The other process lets go just after the transaction failed to begin.
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        // The file is free by now, so these writes would succeed one by one outside a transaction.
        // They must be dropped instead, or a group meant to be written together could end up
        // partly saved.
        store().addHelpShown("first");
        store().addHelpShown("second");
        EXPECT_FALSE(tx.commit());
    }
    sqlite3_close(other);
    EXPECT_FALSE(store().hasHelpBeenShown("first"));
    EXPECT_FALSE(store().hasHelpBeenShown("second"));
    // The failure lasts as long as the transaction object; once the block has ended, a single
    // write works again.
    store().addHelpShown("third");
    EXPECT_TRUE(store().hasHelpBeenShown("third")) << "the next write goes through";
}

TEST_F(SaveFileTest, TheSaveAndTheLogAreTheUsersAlone) {
    // A write makes it likely that the log files exist next to the save when they are looked at.
    store().renameCurrentUser("Giulia", "F");
    for (const char* name : {"data.db", "data.db-wal", "data.db-shm"}) {
        const fs::path p = fs::path(dir()) / name;
        // The side files come and go with SQLite's journal, so an absent one is skipped rather
        // than counted as a failure.
        if (!fs::exists(p)) continue;
        const fs::perms perms = fs::status(p).permissions();
        // The mask keeps the group and other bits: 0600 leaves none, while 0644 would leave the
        // two read bits and fail.
        EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << name;
    }
}

// A save as today's game writes it, built with the tables it declares, before the last update
// time was kept: it opens and plays on.
TEST_F(SaveFileTest, ASaveWrittenBeforeTheLastUpdateRowOpensAndPlaysOn) {
    closeAndRemoveSideFiles();
    fs::remove(db());
    // Three virtual days of 8640 seconds before T0, which makes T0 fall on day 4, as checked
    // below.
    const int64_t begun = T0 - 3 * 8640;
    // The tables are written by hand so that the store's own creation code has no part in them.
    // There are fourteen settings and no last update among the properties; start has to cope with
    // both.
    onFile(
        "CREATE TABLE QV_SETTINGS (id INTEGER PRIMARY KEY, name TEXT UNIQUE, value);"
        "INSERT INTO QV_SETTINGS VALUES (1,'musicon','0'),(2,'sfxon','1'),(3,'musicvolume','0.5'),"
        "(4,'sfxvolume','0.5'),(5,'username',''),(6,'credits','1000'),(7,'zenmode_unlocked','1'),"
        "(8,'snackmode_unlocked','1'),(9,'ads_enabled','1'),(10,'facebook_authorized','0'),"
        "(11,'likeUs','1'),(12,'likeGame','0'),(13,'tellFriend','0'),(14,'rateGame','0');"
        "CREATE TABLE QV_GAMEPROPS (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT UNIQUE, value);"
        "INSERT INTO QV_GAMEPROPS (name, value) VALUES "
        "('usereliminated',0),('usereliminateddate',0),"
        "('usernominated',0),('usernominateddate',0),('startgametime'," +
        std::to_string(begun) +
        ");"
        "CREATE TABLE QV_USER (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT UNIQUE, sex TEXT, "
        "coins INTEGER, energy INTEGER, energylastupdatetime INTEGER, simpatia INTEGER, popolarita "
        "INTEGER, fascino INTEGER, totalminigamescore INTEGER);"
        "INSERT INTO QV_USER (name, sex, coins, energy, energylastupdatetime, simpatia, "
        "popolarita, fascino, totalminigamescore) "
        "VALUES ('Giulia','F',120,200," +
        std::to_string(T0 - 3600) +
        ",80,80,80,4200);"
        "CREATE TABLE QV_OPENINGTIMES (id INTEGER PRIMARY KEY AUTOINCREMENT, optime INTEGER);"
        "INSERT INTO QV_OPENINGTIMES (optime) VALUES (" +
        std::to_string(begun) + "),(" + std::to_string(T0 - 3600) +
        ");"
        "CREATE TABLE QV_OPPONENTS (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT UNIQUE, sex "
        "TEXT, simpatia INTEGER, popolarita INTEGER, fascino INTEGER, nominated INTEGER, active "
        "INTEGER);"
        "CREATE TABLE QV_DIARIO (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, testo TEXT, "
        "giorno INTEGER, opponentname TEXT, isplayerentry INTEGER, entrytime INTEGER);"
        "INSERT INTO QV_DIARIO (testo, giorno, opponentname, isplayerentry, entrytime) VALUES "
        "('Giulia benvenuta',1,'',1," +
        std::to_string(begun) +
        ");"
        "CREATE TABLE QV_ACHIVEMENTS_REACHED (id INTEGER PRIMARY KEY AUTOINCREMENT, achievement_id "
        "TEXT);"
        "CREATE TABLE QV_HELPSHOWN (id INTEGER PRIMARY KEY AUTOINCREMENT, helpcode TEXT);"
        "CREATE TABLE QV_SCORE (id INTEGER PRIMARY KEY AUTOINCREMENT, mode TEXT, maxscore INTEGER, "
        "gameplayed INTEGER);");
    std::string rows;
    // Builds one list of 19 active housemates, with a comma before each row except the first.
    for (int i = 0; i < 19; ++i)
        rows += std::string(i ? "," : "") + "('H" + std::to_string(i) + "','M',70,70,70,0,1)";
    onFile(
        "INSERT INTO QV_OPPONENTS (name, sex, simpatia, popolarita, fascino, nominated, active) "
        "VALUES " +
        rows);

    // The last opening in the save is 3600 seconds before this start, and with no last update
    // stored it is the time the catch-up has to count from.
    start(T0);
    EXPECT_FALSE(c().app.isFirstLaunch);
    EXPECT_FALSE(store().createdPlayer());
    EXPECT_EQ(store().getCurrentUser(), "Giulia");
    EXPECT_EQ(store().getCoins(), 120);
    EXPECT_EQ(store().getSettingsData("musicon"), "0");
    // The hour since the previous opening counts as it did: 2 points off, 2 units of energy back.
    EXPECT_EQ(store().getSimpatia(), 78);
    // 200 + 2 x 100 = 400, still below the full 500, which is why the energy timer must be armed
    // below.
    EXPECT_EQ(store().getEnergy(), 400);
    EXPECT_EQ(store().countActiveOpponents(), 19);
    EXPECT_EQ(time().getVirtualDay(), 4);
    EXPECT_TRUE(store().getLastUpdateTime().has_value()) << "from now on the save keeps it";
    EXPECT_TRUE(time().isEnergyTimerArmed());
    EXPECT_TRUE(store().increaseTotalMinigameScore(800).has_value());
    // The second start has a stored last update to count from. The total of 5000 is the saved 4200
    // plus the 800 just added.
    start(T0 + 60);
    EXPECT_EQ(store().getTotalMinigameScore(), 5000);
    EXPECT_EQ(store().getSimpatia(), 78) << "a minute later nothing is replayed";
}

}  // namespace
