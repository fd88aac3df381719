// Pictures of the flirting game on both screen shapes: the board before play, a level in play
// with a wink caught and a frown tapped bursting, and a level won, written into the build's
// screenshots folder for people to look at.
#include <gtest/gtest.h>

#include "minigames/MinigameFixture.h"
#include "minigames/TourSupport.h"
#include "minigames/WinkGame.h"

namespace quivera::testing {
namespace {

class WinkTour : public ShapeTour<11> {};

TEST_P(WinkTour, StartPlayAndLevelWon) {
    MinigameFixture f(options());
    f.game().store().addHelpShown("wink");
    f.enterHost(f.record("wink"));
    f.g.advance(1200);
    ASSERT_TRUE(f.g.harness().screenshot(shot("wink_start")));

    f.playUntilStarted();
    f.g.advance(WinkGame::START_DELAY_MS);
    auto* g = dynamic_cast<WinkGame*>(f.host()->minigame());
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->status(), MinigameStatus::Running);
    auto tap = [&](WinkLib::Cell* c) {
        engine::Bounds b = c->contentBounds();
        f.g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    };
    // Six seconds of catching every wink, then one of each burst side by side.
    for (int n = 0; n < 24; ++n) {
        for (WinkLib::Cell* c : g->cells())
            if (c->score > 0) tap(c);
        f.g.advance(250);
    }
    auto cells = g->cells();
    cells[3]->cancelChange();
    cells[3]->setSymbol(WinkLevels::WINK);
    cells[5]->cancelChange();
    cells[5]->setSymbol(WinkLevels::FROWN);
    cells[7]->cancelChange();
    cells[7]->setSymbol(WinkLevels::WINK);
    f.g.advance(300);
    tap(cells[3]);
    tap(cells[5]);
    f.g.advance(250);
    ASSERT_TRUE(f.g.harness().screenshot(shot("wink_play")));

    while (g->levelId() == 1 && g->status() != MinigameStatus::Over) {
        for (WinkLib::Cell* c : g->cells())
            if (c->score > 0) tap(c);
        f.g.advance(250);
    }
    ASSERT_EQ(g->levelId(), 2);
    f.g.advance(1000);  // the level-up text on its way
    ASSERT_TRUE(f.g.harness().screenshot(shot("wink_level_won")));
}

TEST_P(WinkTour, TheLargestBoardFitsAboveThePanel) {
    MinigameFixture f(options());
    f.game().store().addHelpShown("wink");
    f.enterHost(f.record("wink"));
    f.g.advance(3500);
    f.host()->minigame()->close();
    f.host()->minigame()->canvas()->isVisible = false;
    WinkGame last(f.game().minigameServices());
    engine::GroupPtr canvas = last.init(static_cast<int>(WinkLevels::LEVELS.size()));
    canvas->y = Minigame::BOARD_TOP;
    f.host()->view().insert(canvas);
    f.host()->gameBar()->toFront();
    last.start();
    f.g.advance(WinkGame::START_DELAY_MS + 2000);
    ASSERT_TRUE(f.g.harness().screenshot(shot("wink_last_level")));
    last.close();
    canvas->removeSelf();
}

QUIVERA_INSTANTIATE_SHAPE_TOUR(WinkTour);

}  // namespace
}  // namespace quivera::testing
