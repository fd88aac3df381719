// Scores reaching the desktop's boards through the real screens: a play's result on its
// minigame's board, an edition's points on the global board, the boards kept in their own file
// across a relaunch, and the leaderboard screen opened from the buttons and closed again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Game.h"
#include "e2e/Journeys.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"
#include "managers/SceneId.h"
#include "managers/SqliteDb.h"
#include "platform/gameservice/DesktopGameService.h"
#include "screens/MinigameScene.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace quivera::testing {
namespace {

constexpr const char* FASHION_BOARD = "it.quivera.leaderboards.fashion";
constexpr const char* GLOBAL_BOARD = "it.quivera.leaderboards.global";

DesktopGameService& service(Game& game) {
    return dynamic_cast<DesktopGameService&>(game.gameService());
}

void showResult(GameHarness& g, const std::string& gamename, int score) {
    Game& game = g.game();
    game.navigator().show(
        MinigameScene::recordPlay(playRecording(game), *game.rules().minigameByName(gamename),
                                  score, 2, 40),
        {.isModal = true});
    g.settle();
}

TEST(LeaderboardJourney, APlayReachesItsMinigameBoardAndTheResultOpensIt) {
    GameHarness g;
    Game& game = g.game();
    startEdition(game, "Giulia");
    showResult(g, "fashion", 12500);

    const auto best = service(game).file().best(FASHION_BOARD, 10);
    ASSERT_EQ(best.size(), 1u);
    EXPECT_EQ(best[0].player, "Giulia");
    EXPECT_EQ(best[0].score, 12500);
    EXPECT_EQ(best[0].edition, game.store().getStartGameTime());
    EXPECT_EQ(service(game).file().count(GLOBAL_BOARD), 0) << "a play is not an edition";
    EXPECT_TRUE(fs::exists(g.dataDir() / LeaderboardFile::FILE_NAME));
    SqliteDb save;  // the boards are never in the save file
    ASSERT_EQ(save.open((g.dataDir() / "data.db").string()), SQLITE_OK);
    EXPECT_EQ(save.queryInt("SELECT count(*) FROM sqlite_master WHERE name = 'QV_SCORES'"), 0);

    tapNamed(g, "resultLeaderboards");
    ASSERT_TRUE(service(game).isShowingLeaderboards());
    EXPECT_EQ(service(game).shownBoard(), FASHION_BOARD);
    EXPECT_TRUE(g.findText("12.500"));
    EXPECT_TRUE(g.findText("La tua posizione: 1° su 1"));
    // Touches below the board's screen reach nothing; its close button closes it.
    tapNamed(g, DesktopGameService::CLOSE_NAME);
    EXPECT_FALSE(service(game).isShowingLeaderboards());
    EXPECT_EQ(game.scenes().overlayName(), sceneName(SceneId::MinigameResult));
}

TEST(LeaderboardJourney, AnEditionsPointsReachTheGlobalBoardAndSurviveARelaunch) {
    GameHarness g;
    Game& game = g.game();
    startEdition(game, "Marco", "M");
    game.store().increaseTotalMinigameScore(12000);
    game.store().setUserEliminated();
    game.store().addHelpShown("MainScene");
    game.application().hasNotifiedNomination = true;
    game.scenes().gotoScene(sceneName(SceneId::Main));
    g.settle();
    // The house tells of the elimination, then ends the edition.
    ASSERT_TRUE(g.alert().isShowing());
    g.alert().press(1);
    g.settle();
    ASSERT_EQ(game.scenes().overlayName(), sceneName(SceneId::GameOver));

    auto global = service(game).file().best(GLOBAL_BOARD, 10);
    ASSERT_EQ(global.size(), 1u);
    EXPECT_EQ(global[0].score, 12000);
    EXPECT_EQ(global[0].player, "Marco");

    tapNamed(g, "gameOverLeaderboards");
    ASSERT_TRUE(service(game).isShowingLeaderboards());
    EXPECT_EQ(service(game).shownBoard(), GLOBAL_BOARD) << "the default page";
    EXPECT_TRUE(g.findText("12.000"));
    // The back key closes the board's screen, not the game.
    g.pressKey("back");
    g.advance(50);
    EXPECT_FALSE(service(game).isShowingLeaderboards());
    EXPECT_FALSE(g.alert().isShowing()) << "no exit alert";
    EXPECT_EQ(game.scenes().overlayName(), sceneName(SceneId::GameOver));

    g.relaunch();
    global = service(g.game()).file().best(GLOBAL_BOARD, 10);
    ASSERT_EQ(global.size(), 1u);
    EXPECT_EQ(global[0].score, 12000);
}

// The leaderboard screen's tabs switch boards; an empty board says so.
TEST(LeaderboardJourney, TabsSwitchBoardsAndAnEmptyBoardSaysSo) {
    GameHarness g;
    Game& game = g.game();
    game.gameNetwork().showLeaderboard();
    ASSERT_TRUE(service(game).isShowingLeaderboards());
    EXPECT_TRUE(g.find("leaderboardEmpty"));
    EXPECT_TRUE(g.findText(DesktopGameService::EMPTY_TEXT));
    service(game).file().add({0, FASHION_BOARD, "Anna", 900, 1, 7});
    tapNamed(g, DesktopGameService::tabName(FASHION_BOARD));
    EXPECT_EQ(service(game).shownBoard(), FASHION_BOARD);
    EXPECT_FALSE(g.find("leaderboardEmpty"));
    EXPECT_TRUE(g.findText("Anna"));
}

}  // namespace
}  // namespace quivera::testing
