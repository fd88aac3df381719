// The leaderboard manager's guards and identifiers, and the desktop service's score file: kept
// beside the save, ranked, and a damaged or missing file never stopping the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Game.h"
#include "managers/GameNetworkManager.h"
#include "platform/gameservice/DesktopGameService.h"
#include "platform/gameservice/LeaderboardFile.h"
#include "support/GameHarness.h"
#include "support/fakes/FakeGameService.h"

namespace fs = std::filesystem;

namespace quivera::testing {
namespace {

using Submission = FakeGameService::Submission;

// With start off, init() has not run and the manager's id table holds nothing. All four calls must
// then be dropped before they reach the service, and the two that would open a page must not be
// logged as an opening either.
TEST(GameNetworkManager, BeforeInitNothingHappensAndNothingIsReported) {
    GameHarnessOptions o;
    o.fakeGameService = true;
    o.start = false;
    GameHarness g(o);
    GameNetworkManager& net = g.game().gameNetwork();
    net.showLeaderboard(4);
    net.showLeaderboard();
    net.setMinigameScore(4, 1000);
    net.setGlobalScore(5000);
    EXPECT_FALSE(net.QV_MINIGAME_LEADERBOARD_IDS);
    EXPECT_TRUE(g.gameService().shown.empty());
    EXPECT_TRUE(g.gameService().submitted.empty());
    EXPECT_EQ(g.analytics().count("openLeaderboards"), 0);
}

// Minigame ids count from 1 while the manager's id table counts from 0, so minigame 4 reads entry
// 3, the fashion board. An id beyond the table has no entry: asking to show it falls back to the
// default page, but a score sent for it is dropped.
TEST(GameNetworkManager, BoardsByMinigameIdFashionBeingTheFourth) {
    GameHarnessOptions o;
    o.fakeGameService = true;
    GameHarness g(o);  // the desktop is a simulator: started at start-up
    GameNetworkManager& net = g.game().gameNetwork();
    ASSERT_TRUE(net.QV_MINIGAME_LEADERBOARD_IDS);
    EXPECT_FALSE(g.gameService().isAndroid);
    net.showLeaderboard(4);
    net.showLeaderboard();
    net.showLeaderboard(9);  // no such minigame: the default page
    // An empty id is how the manager asks the service for its default page. The fallback for 9
    // still counts as an opening, which makes three events below.
    EXPECT_EQ(g.gameService().shown,
              (std::vector<std::string>{"it.quivera.leaderboards.fashion", "", ""}));
    EXPECT_EQ(g.analytics().count("openLeaderboards"), 3);
    net.setMinigameScore(1, 25000);
    net.setMinigameScore(7, 10);  // no board for it
    net.setGlobalScore(12000);
    // The whole list is compared, so the score for minigame 7 must be absent altogether, not
    // passed on with an empty id.
    EXPECT_EQ(g.gameService().submitted,
              (std::vector<Submission>{{"it.quivera.leaderboards.memory", 25000},
                                       {"it.quivera.leaderboards.global", 12000}}));
    // In the list the service receives, fashion stands at index 4, one place further on than in
    // the manager's own id table.
    ASSERT_EQ(g.gameService().boards.size(), 7u);
    EXPECT_EQ(g.gameService().boards[4].title, "FASHION");
}

// The settings carry both sets of ids at once, and only the flag given to init() picks between
// them. The game is not started by the harness, so that init() runs here with the platform under
// test.
TEST(GameNetworkManager, EachPlatformHasItsOwnIdentifiersFromTheSettings) {
    GameHarnessOptions o;
    o.fakeGameService = true;
    o.start = false;
    o.settings.globalLeaderboardId = "apple.global";
    o.settings.minigameLeaderboardIds = {"apple.memory", ""};
    o.settings.androidGlobalLeaderboardId = "CgkIxGlobal";
    o.settings.androidMinigameLeaderboardIds = {"CgkI1", "CgkI2", "CgkI3",
                                                "CgkI4", "CgkI5", "CgkI6"};
    for (bool android : {false, true}) {
        SCOPED_TRACE(android);
        GameHarness g(o);
        GameNetworkManager& net = g.game().gameNetwork();
        net.init(android);
        EXPECT_EQ(net._isAndroid, android);
        if (android) {
            EXPECT_EQ(net.QV_GLOBAL_LEADERBOARD_ID, "CgkIxGlobal");
            // Entry 3 belongs to minigame 4, so the Android ids must keep the order of the
            // settings.
            EXPECT_EQ((*net.QV_MINIGAME_LEADERBOARD_IDS)[3], "CgkI4");
        } else {
            EXPECT_EQ(net.QV_GLOBAL_LEADERBOARD_ID, "apple.global");
            EXPECT_EQ((*net.QV_MINIGAME_LEADERBOARD_IDS)[0], "apple.memory");
            // A setting left empty keeps the working default.
            EXPECT_EQ((*net.QV_MINIGAME_LEADERBOARD_IDS)[1], "it.quivera.leaderboards.doors");
        }
        EXPECT_TRUE(g.gameService().isAndroid == android);
    }
}

class LeaderboardFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test runs going on at once out of each other's folder. The
        // folder is emptied first, since an earlier process may have had the same id and left
        // files behind.
        dir = fs::temp_directory_path() / ("quivera-boards-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(LeaderboardFileTest, BestFirstEqualScoresInTheOrderTheyCame) {
    LeaderboardFile f(dir, 1000);
    for (auto [player, score] : {std::pair{"Anna", 500}, {"Bice", 900}, {"Carlo", 500}})
        ASSERT_TRUE(f.add({0, "b", player, score, 1, 1}));
    // A higher score on another board must stay out of "b": were it counted, Dario would lead and
    // the count would be 4.
    f.add({0, "other", "Dario", 9999, 1, 1});
    auto best = f.best("b", 10);
    ASSERT_EQ(best.size(), 3u);
    EXPECT_EQ(best[0].player, "Bice");
    EXPECT_EQ(best[1].player, "Anna");
    EXPECT_EQ(best[2].player, "Carlo");
    // Anna and Carlo both have 500, yet no place is shared: rankOf() breaks the tie by arrival as
    // best() does, giving Anna 2 and Carlo 3.
    EXPECT_EQ(f.rankOf(best[2]), 3);
    EXPECT_EQ(f.rankOf(best[1]), 2);
    EXPECT_EQ(f.count("b"), 3);
    EXPECT_EQ(f.best("b", 2).size(), 2u);
}

TEST_F(LeaderboardFileTest, ADamagedFileIsKeptAsideAndTheBoardsStartAfresh) {
    {
        // The inner block closes the stream, so the bytes are on disk before LeaderboardFile opens
        // the same path.
        std::ofstream out(dir / LeaderboardFile::FILE_NAME, std::ios::binary);
        out << "this is not a database, just some bytes that once were one";
    }
    // The second argument is the present time in seconds. This one is midnight UTC on 1 January
    // 2026, which gives the 20260101 in the name of the file moved aside.
    LeaderboardFile f(dir, 1767225600);
    ASSERT_TRUE(f.movedAside());
    EXPECT_TRUE(fs::exists(*f.movedAside()));
    EXPECT_NE(f.movedAside()->filename().string().find("leaderboards.db.unreadable-20260101"),
              std::string::npos);
    // The new boards are on disk again; falling back to memory is only for a folder that cannot
    // hold the file, as in the next test.
    EXPECT_FALSE(f.inMemory());
    EXPECT_TRUE(f.add({0, "b", "Anna", 10, 1, 1}));
    EXPECT_EQ(f.count("b"), 1);
}

TEST_F(LeaderboardFileTest, AFolderThatCannotHoldTheFileKeepsTheRunsScoresInMemory) {
    // A plain file where the folder should be: nothing can be created inside it.
    { std::ofstream(dir / "blocked") << "x"; }
    LeaderboardFile f(dir / "blocked", 1000);
    EXPECT_TRUE(f.inMemory());
    EXPECT_TRUE(f.add({0, "b", "Anna", 10, 1, 1}));
    EXPECT_EQ(f.best("b", 5).size(), 1u);
}

TEST(DesktopGameService, ADamagedScoreFileNeverStopsTheGameNorTouchesTheSave) {
    GameHarness g;
    fs::path file = g.dataDir() / LeaderboardFile::FILE_NAME;
    { std::ofstream(file, std::ios::binary) << std::string(4096, '\x7f'); }
    // The second launch runs over the same data folder, so the damaged score file is already there
    // when the game starts.
    g.relaunch();
    Game& game = g.game();
    game.gameNetwork().setGlobalScore(3000);
    game.gameNetwork().showLeaderboard();
    // 3000 is written with the Italian thousands point. Finding it on the page shows that the
    // score was stored and read back in spite of the damaged file.
    EXPECT_TRUE(g.findText("3.000"));
    bool keptAside = false;
    for (const auto& e : fs::directory_iterator(g.dataDir()))
        keptAside |= e.path().filename().string().rfind("leaderboards.db.unreadable-", 0) == 0;
    EXPECT_TRUE(keptAside);
    EXPECT_FALSE(game.store().startedFresh()) << "the save is another file";
    EXPECT_TRUE(fs::exists(g.dataDir() / "data.db"));
}

TEST(DesktopGameService, OwnBestAndLatestAreMarkedAndFollowTheTenWhenOutsideThem) {
    GameHarness g;
    Game& game = g.game();
    auto& service = dynamic_cast<DesktopGameService&>(game.gameService());
    const std::string board = "it.quivera.leaderboards.memory";
    // Noon UTC: the same day in every time zone the player may be in.
    constexpr int64_t PAST = 1735732800, OWN = 1767268800;  // 2025-01-01, 2026-01-01
    for (int i = 0; i < 12; ++i)
        service.file().add({0, board, "Altri" + std::to_string(i), 10000 + i * 100, 1, PAST});
    // This device's own edition has no edition running: the latest entry's edition counts.
    service.file().add({0, board, "Giulia", 10050, 2, OWN});
    // Added last, this is the player's latest entry, while the 10050 above stays the best. The two
    // marks must therefore land on two different rows.
    service.file().add({0, board, "Giulia", 200, 3, OWN});
    game.gameNetwork().showLeaderboard(1);
    // The others hold 10000 to 11100 in steps of 100. Eleven of them beat 10050, which makes it
    // 12th of 14, and the 200 comes last. Neither is in the first ten, so both have to be shown
    // after the best.
    EXPECT_TRUE(g.findText("La tua posizione: 12° su 14"));
    for (int row = 1; row <= 10; ++row)
        EXPECT_TRUE(g.find("leaderboardRow" + std::to_string(row))) << row;
    EXPECT_FALSE(g.find("leaderboardRow11")) << "eight of the best, then the player's two";
    EXPECT_TRUE(g.findText("edizione del 01/01/2026  ·  IL TUO MIGLIORE"));
    EXPECT_TRUE(g.findText("edizione del 01/01/2026  ·  IL TUO ULTIMO"));
    EXPECT_TRUE(g.findText("edizione del 01/01/2025"));
}

}  // namespace
}  // namespace quivera::testing
