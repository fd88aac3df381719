// Pictures of the activities list, the pairs game in play and the result popup on both screen
// shapes, written into the build's screenshots folder for people to look at.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>

#include "minigames/MinigameFixture.h"

namespace quivera::testing {
namespace {

struct Shape {
    int width, height;
    const char* suffix;
};
// CTest lists the shape by its size rather than its bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height; }

std::filesystem::path shotDir() {
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    std::filesystem::path dir = std::filesystem::path(build ? build : ".") / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

class MinigameTour : public ::testing::TestWithParam<Shape> {
protected:
    GameHarnessOptions options() {
        GameHarnessOptions o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        o.seed = 11;
        return o;
    }
    std::filesystem::path shot(const std::string& name) {
        return shotDir() / (name + "_" + GetParam().suffix + ".png");
    }
};

TEST_P(MinigameTour, ActivitiesMemoryAndResult) {
    MinigameFixture f(options());
    f.game().store().setEnergy(300);
    f.openActivities();
    ASSERT_TRUE(f.g.harness().screenshot(shot("activities")));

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
    ASSERT_TRUE(f.g.harness().screenshot(shot("minigame_result")));
}

TEST_P(MinigameTour, TheLastBoardFitsTheScreen) {
    MinigameFixture f(options());
    f.enterHost(f.record("memory"));
    f.g.advance(6000);
    // The last board, built on its own and laid where the host lays the first.
    f.memory()->canvas()->isVisible = false;
    MemoryGame last(f.game());
    engine::GroupPtr canvas = last.init(20);
    canvas->y = MinigameScene::BOARD_TOP;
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

INSTANTIATE_TEST_SUITE_P(Shapes, MinigameTour,
                         ::testing::Values(Shape{640, 960, "640x960"},
                                           Shape{750, 1334, "750x1334"}),
                         [](const auto& info) { return std::string(info.param.suffix); });

}  // namespace
}  // namespace quivera::testing
