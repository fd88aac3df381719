/*
 * Checks the store behind the game's save, a SQLite file in the fixture's folder. Most tests write
 * through the store's methods and read back through its getters, or through plain SQL where the
 * stored row matters more than a cached value. Calling start again opens the same folder at a
 * later clock time, which is how the tests show what outlives a launch. Tests that need a special
 * state delete rows or replace the file first, and the order of those steps matters.
 */
#include <filesystem>
#include <fstream>

#include "CoreFixture.h"

using namespace quivera;
using quivera::testing::CoreTest;

namespace fs = std::filesystem;

using StoreTest = CoreTest;

TEST_F(StoreTest, FirstLaunchCreatesTheFifteenSettingsAndThePlayer) {
    EXPECT_TRUE(c().app.isFirstLaunch);
    auto& db = store().database();
    // Count 15, lowest id 1 and highest id 15 together mean that the ids run from 1 to 15 without
    // a gap.
    EXPECT_EQ(db.queryInt("SELECT count(*) FROM QV_SETTINGS"), 15);
    EXPECT_EQ(db.queryInt("SELECT min(id) FROM QV_SETTINGS"), 1);
    EXPECT_EQ(db.queryInt("SELECT max(id) FROM QV_SETTINGS"), 15);
    EXPECT_EQ(db.queryText("SELECT name FROM QV_SETTINGS WHERE id = 9"), "ads_enabled");
    EXPECT_EQ(store().getSettingsData("musicvolume"), "0.5");
    // A setting that exists but is empty reads as an empty text, while an unknown key reads as no
    // value; callers can tell the two apart.
    EXPECT_EQ(store().getSettingsData("username"), "");
    EXPECT_EQ(store().getSettingsData("nosuchkey"), std::nullopt);
    EXPECT_EQ(store().getCurrentUser(), "user");
    EXPECT_EQ(store().getCurrentUserGender(), "M");
    EXPECT_EQ(store().getCoins(), 50);
    EXPECT_EQ(store().getEnergy(), 500);
    for (const char* table :
         {"QV_SETTINGS", "QV_GAMEPROPS", "QV_USER", "QV_OPENINGTIMES", "QV_OPPONENTS", "QV_DIARIO",
          "QV_ACHIVEMENTS_REACHED", "QV_HELPSHOWN", "QV_SCORE"})
        EXPECT_EQ(
            db.queryInt("SELECT count(*) FROM sqlite_master WHERE name = ?", {std::string(table)}),
            1)
            << table;
}

TEST_F(StoreTest, SecondLaunchKeepsSettingsCoinsAndLogsAnotherOpening) {
    // Numbers are stored as short text without trailing zeros: 0.0 becomes "0" and 0.25 stays
    // "0.25".
    store().saveSettingsData("musicon", 0.0);
    store().saveSettingsData("sfxvolume", 0.25);
    // Saving under an unknown key adds no row: the count stays at 15 and the key still reads as no
    // value.
    store().saveSettingsData("notakey", "1");
    start(T0 + 60);
    EXPECT_FALSE(c().app.isFirstLaunch);
    EXPECT_EQ(store().database().queryInt("SELECT count(*) FROM QV_SETTINGS"), 15);
    EXPECT_EQ(store().getSettingsData("musicon"), "0");
    EXPECT_EQ(store().getSettingsData("sfxvolume"), "0.25");
    EXPECT_EQ(store().getSettingsData("notakey"), std::nullopt);
    EXPECT_EQ(store().getCoins(), 50);
    // One opening was logged by the fixture's first start and one by the start above.
    EXPECT_EQ(store().database().queryInt("SELECT count(*) FROM QV_OPENINGTIMES"), 2);
    EXPECT_EQ(store().getLastOpeningTime(), T0 + 60);
    EXPECT_EQ(store().getPreviousOpeningTime(), T0);
}

TEST_F(StoreTest, ASaveFromBeforeTheColourMarksReadsThemOffAndThenKeepsThem) {
    // Removing the row imitates a save made before this setting existed. The next start must put
    // it back with the default "0".
    store().database().exec("DELETE FROM QV_SETTINGS WHERE name = 'coloraid'");
    start(T0 + 60);
    EXPECT_EQ(store().getSettingsData("coloraid"), "0");
    // Saving updates existing rows and does not insert, so this value can last only because the
    // start above restored the row.
    store().saveSettingsData("coloraid", "1");
    start(T0 + 120);
    EXPECT_EQ(store().getSettingsData("coloraid"), "1") << "the row came back and was written";
    EXPECT_EQ(store().getSettingsData("musicon"), "1");
}

TEST_F(StoreTest, OpeningTimeQueries) {
    auto& db = store().database();
    // The fixture's start has already logged an opening, so the table is emptied to control its
    // content.
    db.exec("DELETE FROM QV_OPENINGTIMES");
    EXPECT_EQ(store().getLastOpeningTime(), std::nullopt);
    EXPECT_EQ(store().getPreviousOpeningTime(), std::nullopt);
    db.exec("INSERT INTO QV_OPENINGTIMES (optime) VALUES (100)");
    EXPECT_EQ(store().getLastOpeningTime(), 100);
    // With a single opening on record, the previous one is that same opening rather than no value.
    EXPECT_EQ(store().getPreviousOpeningTime(), 100);
    // 300 goes in before 200, so the results must follow the times and not the order of the rows.
    db.exec("INSERT INTO QV_OPENINGTIMES (optime) VALUES (300)");
    db.exec("INSERT INTO QV_OPENINGTIMES (optime) VALUES (200)");
    EXPECT_EQ(store().getLastOpeningTime(), 300);
    EXPECT_EQ(store().getPreviousOpeningTime(), 200);
}

TEST_F(StoreTest, EditionPropertiesAndResetKeepWhatOutlivesAnEdition) {
    // Before an edition the dates read as 0 and the flags as false, so callers need no check for a
    // missing value.
    EXPECT_EQ(store().getStartGameTime(), 0);
    EXPECT_FALSE(store().checkUserNominated());
    EXPECT_EQ(store().getUserNominatedDate(), 0);
    c().startEdition("giulia", "F");
    EXPECT_EQ(store().getStartGameTime(), T0);
    c().wallClock.advance(30);
    store().setUserNominated();
    EXPECT_TRUE(store().checkUserNominated());
    // The date is the wall clock at the moment of nomination, 30 seconds after the start.
    EXPECT_EQ(store().getUserNominatedDate(), T0 + 30);
    store().setUserEliminated();
    EXPECT_TRUE(store().checkUserEliminated());
    store().addHelpShown("MainScene");
    store().addHelpShown("MainScene");
    store().addAchievementReached("ach.first");
    store().setOpponentNominated(store().getActiveOpponents().front().name);
    store().increaseCoins(25);

    // The reset clears the edition's properties, the achievements, the housemates, the diary and
    // the opening times. Help already shown, the player's name and the coins stay: 50 + 25 = 75.
    store().resetGame();
    EXPECT_EQ(store().getStartGameTime(), 0);
    EXPECT_FALSE(store().checkUserNominated());
    EXPECT_FALSE(store().checkUserEliminated());
    EXPECT_TRUE(store().hasHelpBeenShown("MainScene"));
    // Help codes are compared with regard to case.
    EXPECT_FALSE(store().hasHelpBeenShown("mainscene"));
    EXPECT_FALSE(store().hasAchievementBeenReached("ach.first"));
    EXPECT_EQ(store().getCoins(), 75);
    EXPECT_EQ(store().getCurrentUser(), "Giulia");
    EXPECT_TRUE(store().getOpponents().empty());
    EXPECT_TRUE(store().getDiarioEntries().empty());
    EXPECT_EQ(store().getLastOpeningTime(), std::nullopt);
}

TEST_F(StoreTest, NamesWithQuotesAndApostrophesAreStoredAndMatched) {
    // Pasted into SQL text, these quotes would end the literal early, and the third name would go
    // on to drop the player table. The reads by name and the final count of one player show that
    // they are handled as plain values.
    const std::vector<std::string> names = {"D'Amico", "Zoe \"Zee\"",
                                            "Robert'); DROP TABLE QV_USER;--", "Ünal"};
    for (const auto& n : names) store().addOpponent(n, "F", 70, 70, 70);
    for (const auto& n : names) {
        EXPECT_EQ(store().getOpponentSimpatia(n), 70) << n;
        store().increaseOpponentSimpatia(n, 5);
        EXPECT_EQ(store().getOpponentSimpatia(n), 75) << n;
        store().addOpponentDiarioEntry(n + " dice 'ciao'", 1, n);
    }
    // Only the first letter changes to a capital; the apostrophe and quotes must come through as
    // typed, also after the restart below.
    store().renameCurrentUser("l'ospite \"vip\"", "M");
    EXPECT_EQ(store().getCurrentUser(), "L'ospite \"vip\"");
    EXPECT_EQ(store().getCoins(), 50);
    start(T0 + 10);
    EXPECT_EQ(store().getCurrentUser(), "L'ospite \"vip\"");
    EXPECT_EQ(store().countActiveOpponents(), 4);
    EXPECT_EQ(store().database().queryInt("SELECT count(*) FROM QV_USER"), 1);
}

TEST_F(StoreTest, PlayerStatisticsAreClampedOnIncreaseAndDecrease) {
    // Each row runs on simpatia and fascino. 90 + 30 stops at 100 and 3 - 5 stops at 0; a delta of
    // 0 takes the increase path.
    struct Case {
        int start;
        int delta;  // positive: increase, negative: decrease
        int expected;
    } cases[] = {{90, 30, 100}, {3, -5, 0}, {50, 10, 60}, {50, -10, 40}, {100, 0, 100}};
    for (const auto& k : cases) {
        store().setSimpatia(k.start);
        // The methods return the new value, or nothing when the write fails. The -1 stands for
        // that failure and matches no expected value.
        int got =
            (k.delta >= 0 ? store().increaseSimpatia(k.delta) : store().decreaseSimpatia(-k.delta))
                .value_or(-1);
        EXPECT_EQ(got, k.expected);
        EXPECT_EQ(store().getSimpatia(), k.expected);
        store().setFascino(k.start);
        got = (k.delta >= 0 ? store().increaseFascino(k.delta) : store().decreaseFascino(-k.delta))
                  .value_or(-1);
        EXPECT_EQ(got, k.expected);
    }
}

TEST_F(StoreTest, EnergyBoundsAndTheLastUpdateTime) {
    c().wallClock.set(T0 + 100);
    store().setEnergy(100);
    c().wallClock.set(T0 + 500);
    // The second argument is the floor: 100 - 200 ends at 0. This decrease leaves the update time
    // at T0 + 100, where setEnergy put it, although the clock has moved on.
    store().decreaseEnergy(200, 0);
    EXPECT_EQ(store().getEnergy(), 0);
    EXPECT_EQ(store().getEnergyLastUpdateTime(), T0 + 100);
    store().setEnergy(450);
    c().wallClock.set(T0 + 900);
    // Here the second argument is the ceiling: 450 + 100 stops at 500, and this time the update
    // time moves to now.
    store().increaseEnergy(100, 500);
    EXPECT_EQ(store().getEnergy(), 500);
    EXPECT_EQ(store().getEnergyLastUpdateTime(), T0 + 900);
    // The stored time, not only the cache, follows.
    start(T0 + 1000);
    EXPECT_EQ(store().database().queryInt("SELECT energylastupdatetime FROM QV_USER"), T0 + 1000)
        << "a cold start without an edition refills and restamps";
}

TEST_F(StoreTest, RankingWeighsPopularityDoubleAndBreaksTiesByRowId) {
    // The numbers are simpatia, popolarita and fascino. The standing is the mean of the first and
    // third plus the second, here (60 + 70) / 2 + 90 = 155.
    store().addOpponent("Low", "F", 60, 90, 70);   // 155
    store().addOpponent("High", "M", 90, 70, 90);  // 160
    store().addOpponent("TieA", "F", 80, 80, 80);  // 160, after High by row id
    store().addOpponent("Gone", "M", 100, 100, 100);
    store().deactivateOpponent("Gone");
    std::vector<std::string> order;
    for (const auto& o : store().getOpponents()) order.push_back(o.name);
    // Gone has the highest standing, 200, yet comes last: housemates who left are listed after the
    // active ones.
    EXPECT_EQ(order, (std::vector<std::string>{"High", "TieA", "Low", "Gone"}));
    order.clear();
    for (const auto& o : store().getActiveOpponents()) order.push_back(o.name);
    EXPECT_EQ(order, (std::vector<std::string>{"High", "TieA", "Low"}));

    store().setSimpatia(80);
    store().setFascino(80);
    store().setPopolarita(80);  // 160: the player first among equals
    auto chart = store().getChart();
    // Four housemates, the inactive one included, plus the player.
    ASSERT_EQ(chart.size(), 5u);
    EXPECT_EQ(chart[0].name, "user");
    EXPECT_TRUE(chart[0].isPlayer);
    EXPECT_EQ(chart[1].name, "High");
    EXPECT_EQ(chart[2].name, "TieA");
    EXPECT_DOUBLE_EQ(chart[3].score, 155);
    EXPECT_EQ(chart[4].name, "Gone");
    EXPECT_FALSE(chart[4].active);
}

TEST_F(StoreTest, NominatedListCountsEliminatedHousematesStillFlagged) {
    store().addOpponent("A", "M", 50, 50, 50);
    store().addOpponent("B", "F", 60, 60, 60);
    store().setOpponentNominated("A");
    store().setOpponentNominated("B");
    // Leaving the house does not clear the nomination flag, so A still counts below.
    store().deactivateOpponent("A");
    EXPECT_EQ(store().countNominatedOpponents(), 2);
    EXPECT_EQ(store().getNominatedOpponents().front().name, "B");
    EXPECT_EQ(store().getNominatedOpponents().back().nominated, 1);
    // The order here is fascino, popolarita, simpatia, unlike addOpponent. From 60 each: 110 is
    // capped at 100, then 61 and 62.
    store().increaseOpponentStats("B", 50, 1, 2);
    EXPECT_EQ(store().getOpponentFascino("B"), 100);
    EXPECT_EQ(store().getOpponentPopolarita("B"), 61);
    EXPECT_EQ(store().getOpponentSimpatia("B"), 62);
    // 100 - 1 = 99, 61 - 70 stops at 0, and 62 - 3 = 59; the sum below follows from these.
    store().decreaseOpponentStats("B", 1, 70, 3);
    EXPECT_EQ(store().getOpponentPopolarita("B"), 0);
    EXPECT_EQ(store().getOpponentStatisticsSum("B"), 99 + 0 + 59);
    // An unknown name gives no value for reads and increases alike, so it cannot be mistaken for a
    // statistic of 0.
    EXPECT_EQ(store().getOpponentSimpatia("Nobody"), std::nullopt);
    EXPECT_EQ(store().getOpponentStatisticsSum("Nobody"), std::nullopt);
    EXPECT_EQ(store().increaseOpponentSimpatia("Nobody", 4), std::nullopt);
    store().addOpponent("B", "M", 1, 1, 1);  // a name already in the house is not added twice
    EXPECT_EQ(store().getOpponentFascino("B"), 99);
}

TEST_F(StoreTest, DiaryListsTheTwentyLatestByVirtualDayThenWritingTime) {
    // The days cycle through 2, 3 and 1. Eight entries fall on day 3, nine on day 2 and eight on
    // day 1, so a list of 20 holds the first two groups and just three from day 1.
    for (int i = 1; i <= 25; ++i) {
        c().wallClock.set(T0 + i);
        store().addOpponentDiarioEntry("entry " + std::to_string(i), 1 + i % 3, "X");
    }
    c().wallClock.set(T0 + 100);
    // The latest writing time but day 1: it must not reach the top of the list, because the day is
    // compared first.
    store().addUserDiarioEntry("written late on an early day", 1);
    auto entries = store().getDiarioEntries();
    ASSERT_EQ(entries.size(), 20u);
    // Day 3 entries (i % 3 == 2) come first, newest first.
    EXPECT_EQ(entries.front().testo, "entry 23");
    EXPECT_EQ(entries.front().giorno, 3);
    for (size_t k = 1; k < entries.size(); ++k) EXPECT_GE(entries[k - 1].giorno, entries[k].giorno);
    // The unread counter follows the 26 entries written, not the 20 that the list returns.
    EXPECT_EQ(c().app.unreadDiaryEvents, 26);
}

TEST_F(StoreTest, RenamingThePlayerCapitalisesAndWritesTheWelcome) {
    store().increaseTotalMinigameScore(900);
    // Renaming starts the counter over, so the 7 must vanish and leave 1 for the welcome entry
    // alone.
    c().app.unreadDiaryEvents = 7;
    store().renameCurrentUser("giulia", "F");
    EXPECT_EQ(store().getCurrentUser(), "Giulia");
    EXPECT_EQ(store().getCurrentUserGender(), "F");
    EXPECT_EQ(store().getTotalMinigameScore(), 0);
    EXPECT_EQ(c().app.unreadDiaryEvents, 1);
    auto entries = store().getDiarioEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].testo, "Giulia " + c().strings.text("WELCOME_MESSAGE_F"));
    EXPECT_TRUE(entries[0].isplayerentry);
    EXPECT_EQ(entries[0].giorno, 1);
    store().renameCurrentUser("Marco", "M");
    // A player entry shows the player's name of today.
    EXPECT_EQ(store().getDiarioEntries().back().name, "Marco");
    store().renameCurrentUser("élodie", "F");
    EXPECT_EQ(store().getCurrentUser(), "élodie") << "only a to z are capitalised";
}

TEST_F(StoreTest, WritesOfAMissingPlayerFailWhereTheCallerSeesIt) {
    // The row goes while the game runs (the cached name no longer matches anything).
    store().database().exec("DELETE FROM QV_USER");
    // An update that matches no row must report failure, as no value or as false depending on the
    // method, and must not create a player. The final count of 0 confirms the latter.
    EXPECT_EQ(store().increaseCoins(10), std::nullopt);
    EXPECT_EQ(store().decreaseCoins(10), std::nullopt);
    EXPECT_FALSE(store().setCoins(5));
    EXPECT_FALSE(store().setSimpatia(50));
    EXPECT_EQ(store().increaseFascino(5), std::nullopt);
    EXPECT_FALSE(store().setEnergy(300));
    EXPECT_FALSE(store().increaseEnergy(100, 500));
    EXPECT_FALSE(store().decreaseEnergy(100, 0));
    EXPECT_EQ(store().increaseTotalMinigameScore(100), std::nullopt);
    // The getter falls back to 0 without a row, so a reading of 0 coins does not prove that a
    // player exists.
    EXPECT_EQ(store().getCoins(), 0);
    EXPECT_EQ(store().database().queryInt("SELECT count(*) FROM QV_USER"), 0);
}

TEST_F(StoreTest, AnUnreadableSaveFileIsKeptAsideAndTheGameStartsFresh) {
    // The store must be closed before its file is replaced. The side files go too, so that no
    // leftover log belongs to the new content.
    core.reset();
    std::string db = (fs::path(dir()) / "data.db").string();
    for (const char* side : {"-wal", "-shm"}) fs::remove(db + side);
    {
        std::ofstream f(db, std::ios::binary | std::ios::trunc);
        f << "this is not a database, just some bytes that happen to sit here ......";
    }
    start(T0 + 50);
    EXPECT_TRUE(store().startedFresh());
    EXPECT_TRUE(c().app.isFirstLaunch);
    EXPECT_EQ(store().getCoins(), 50);
    EXPECT_EQ(store().getSettingsData("musicon"), "1");
    // The checks below open and compare this path, so the test stops here if it is empty.
    ASSERT_FALSE(store().movedAsidePath().empty());
    EXPECT_EQ(fs::path(store().movedAsidePath()).parent_path(), fs::path(dir()));
    std::ifstream kept(store().movedAsidePath());
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    // A reverse search limited to position 0 is a test for the beginning: the file set aside still
    // holds the original bytes.
    EXPECT_EQ(content.rfind("this is not a database", 0), 0u);
    // A later start finds the fresh file sound.
    start(T0 + 60);
    EXPECT_FALSE(store().startedFresh());
    EXPECT_FALSE(c().app.isFirstLaunch);
}

TEST_F(StoreTest, TheSaveFileUsesTheWriteAheadJournal) {
    EXPECT_EQ(store().database().queryText("PRAGMA journal_mode"), "wal");
    // In SQLite 1 means NORMAL: with the write-ahead journal it syncs at checkpoints rather than
    // at each commit.
    EXPECT_EQ(store().database().queryInt("PRAGMA synchronous"), 1);
}

TEST_F(StoreTest, ExitClosesTheDatabase) {
    store().onSystemEvent("suspend");
    EXPECT_TRUE(store().isOpen());
    store().onSystemEvent("exit");
    EXPECT_FALSE(store().isOpen());
    // Reading after the close gives the fallback 0 instead of failing, so late callers get a value
    // that is not the player's real balance.
    EXPECT_EQ(store().getCoins(), 0);
}
