// Pictures of the secret-doors game on both screen shapes: the doors shut, open on the
// housemates' faces, a stage in play and the last, largest board, written into the build's
// screenshots folder for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "managers/AvatarManager.h"
#include "minigames/DoorsGame.h"
#include "minigames/MinigameFixture.h"
#include "minigames/TourSupport.h"

namespace quivera::testing {
namespace {

class DoorsTour : public ShapeTour<7> {
protected:
    // Every housemate's full figure in the documents, as the team screen leaves them.
    static void saveHousemates(Game& game) {
        for (const Opponent& o : game.store().getOpponents()) {
            auto a = game.avatars().createAvatar(o.name, o.sex);
            a->randomize(game.random());
            ASSERT_TRUE(a->save(false));
            a->removeSelf();
        }
    }
};

TEST_P(DoorsTour, ClosedOpenAndInPlay) {
    MinigameFixture f(options());
    f.game().store().addHelpShown("doors");
    saveHousemates(f.game());
    f.enterHost(f.record("doors"));
    f.g.advance(1200);
    ASSERT_TRUE(f.g.harness().screenshot(shot("doors_closed")));

    f.playUntilStarted();
    auto* g = dynamic_cast<DoorsGame*>(f.host()->minigame());
    ASSERT_NE(g, nullptr);
    // Late in the reveal every face is out, whichever the mode.
    while (g->status() != MinigameStatus::ShowingFaces) f.g.advance(50);
    f.g.advance(1900);
    ASSERT_TRUE(f.g.harness().screenshot(shot("doors_open_faces")));

    while (g->status() != MinigameStatus::Running) f.g.advance(50);
    f.g.advance(1500);
    auto tap = [&](DoorsLib::Door* d) {
        engine::Bounds b = d->contentBounds();
        f.g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    };
    tap(g->faceDoor(1));
    f.g.advance(700);
    tap(g->faceDoor(2));
    f.g.advance(300);  // the second leaf half way
    ASSERT_TRUE(f.g.harness().screenshot(shot("doors_play")));

    // An empty door: the faces missed open, ringed, before the result.
    f.g.advance(400);
    for (const auto& row : g->grid())
        for (const auto& d : row)
            if (d && !d->hasFace()) {
                tap(d.get());
                f.g.advance(700);
                ASSERT_TRUE(f.g.harness().screenshot(shot("doors_lost_reveal")));
                return;
            }
}

TEST_P(DoorsTour, TheLastBoardFitsTheScreen) {
    MinigameFixture f(options());
    f.game().store().addHelpShown("doors");
    saveHousemates(f.game());
    f.enterHost(f.record("doors"));
    f.g.advance(3500);  // past the host's start effect
    f.host()->minigame()->close();
    f.host()->minigame()->canvas()->isVisible = false;
    DoorsGame last(f.game().minigameServices());
    engine::GroupPtr canvas = last.init(8);
    canvas->y = Minigame::BOARD_TOP;
    f.host()->view().insert(canvas);
    f.host()->gameBar()->toFront();
    last.start();
    f.g.advance(600 + 1900);
    ASSERT_TRUE(f.g.harness().screenshot(shot("doors_level8")));
    last.close();
    canvas->removeSelf();
}

QUIVERA_INSTANTIATE_SHAPE_TOUR(DoorsTour);

}  // namespace
}  // namespace quivera::testing
