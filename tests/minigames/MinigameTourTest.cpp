// Pictures of the activities list, the pairs game in play and the result popup on both screen
// shapes, written into the build's screenshots folder for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "minigames/MinigameFixture.h"
#include "minigames/TourSupport.h"
#include "screens/ActivitiesScene.h"

namespace quivera::testing {
namespace {

class MinigameTour : public ShapeTour<11> {};

TEST_P(MinigameTour, ActivitiesMemoryAndResult) {
    MinigameFixture f(options());
    f.game().store().setEnergy(300);
    f.openActivities();
    ASSERT_TRUE(f.g.harness().screenshot(shot("activities")));
    // Scrolled: the rows go under the title's band, not behind the plate.
    auto* activities =
        dynamic_cast<ActivitiesScene*>(f.scenes().getScene(sceneName(SceneId::Activities)));
    ASSERT_NE(activities, nullptr);
    activities->list()->scrollToPosition(0, -70, 0, nullptr);
    f.g.advance(50);
    ASSERT_TRUE(f.g.harness().screenshot(shot("activities_scrolled")));
    activities->list()->scrollToPosition(0, 0, 0, nullptr);
    f.g.advance(50);

    f.enterHost(f.record("memory"));
    f.g.advance(800);
    ASSERT_TRUE(f.g.harness().screenshot(shot("memory_start_effect")));
    f.playUntilStarted();
    // Two pairs found, one card turned and a turn half done.
    auto cards = f.cardsByPicture();
    auto it = cards.begin();
    for (int k = 0; k < 2; ++k, ++it) {
        f.tapCard(it->second[0]);
        f.tapCard(it->second[1]);
        f.g.advance(700);
    }
    f.tapCard(it->second[0]);
    f.g.advance(700);
    ++it;
    f.tapCard(it->second[0]);
    f.g.advance(150);
    ASSERT_TRUE(f.g.harness().screenshot(shot("memory_play")));

    f.g.advance(2000);
    f.solveLevel();
    f.g.advance(900);
    ASSERT_TRUE(f.g.harness().screenshot(shot("memory_level_up")));
    f.g.advance(3000);
    ASSERT_TRUE(f.g.harness().screenshot(shot("memory_level2")));

    f.host()->goToGameOverScene(12500);
    f.g.settle(600);
    ASSERT_NE(f.result(), nullptr);
    ASSERT_TRUE(f.g.harness().screenshot(shot("minigame_result_counting")));
    f.g.settle(1200);
    ASSERT_TRUE(f.g.harness().screenshot(shot("minigame_result")));
}

TEST_P(MinigameTour, TheLastBoardFitsTheScreen) {
    MinigameFixture f(options());
    f.enterHost(f.record("memory"));
    f.g.advance(6000);
    // The last board, built on its own and laid where the host lays the first.
    f.memory()->canvas()->isVisible = false;
    MemoryGame last(f.game().minigameServices());
    engine::GroupPtr canvas = last.init(20);
    canvas->y = Minigame::BOARD_TOP;
    f.host()->view().insert(canvas);
    f.host()->gameBar()->toFront();
    int k = 0;
    for (const auto& row : last.grid())
        for (const auto& c : row)
            if (c && ++k % 3 == 0) c->showFront(false);
    ASSERT_TRUE(f.g.harness().screenshot(shot("memory_level20")));
    canvas->removeSelf();
}

TEST_P(MinigameTour, TheQuestionsOnTheDevicesAlert) {
    GameHarnessOptions o = options();
    o.desktopAlert = true;
    MinigameFixture f(o);
    f.game().store().setEnergy(150);
    f.openActivities();
    f.activities()->play(f.record("memory"));
    f.g.advance(400);
    ASSERT_TRUE(f.g.harness().screenshot(shot("activities_no_energy")));
    f.g.pressKey("back");
    f.g.advance(400);

    f.enterHost(f.record("memory"));
    f.playUntilStarted();
    f.g.advance(1000);
    f.host()->close();
    f.g.advance(400);
    ASSERT_TRUE(f.g.harness().screenshot(shot("minigame_quit_question")));
}

QUIVERA_INSTANTIATE_SHAPE_TOUR(MinigameTour);

}  // namespace
}  // namespace quivera::testing
