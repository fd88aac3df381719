// Pictures of Fashion on both screen shapes: the first tokens falling, a level under way with a
// request up, a level just won, and the heap with the colour marks on.
#include <gtest/gtest.h>

#include "managers/AvatarManager.h"
#include "minigames/FashionGame.h"
#include "minigames/MinigameFixture.h"
#include "minigames/TourSupport.h"
#include "screens/SettingsScene.h"

namespace quivera::testing {
namespace {

class FashionTour : public ShapeTour<13> {
protected:
    FashionGame* enter(MinigameFixture& f) {
        Game& game = f.game();
        game.store().addHelpShown("fashion");
        auto player = game.avatars().createAvatar(
            std::nullopt, game.store().getCurrentUserGender().value_or("F"));
        player->randomize(game.random());
        EXPECT_TRUE(player->save(true));
        player->removeSelf();
        f.enterHost(f.record("fashion"));
        return dynamic_cast<FashionGame*>(f.host()->minigame());
    }
    // Matching taps, each judged, waiting out the second after a request met.
    void meet(MinigameFixture& f, FashionGame& g, int taps) {
        for (int i = 0; i < taps && g.status() != MinigameStatus::Over; ++i) {
            for (const auto& t : g.heap())
                if (FashionGame::matches(*t, *g.request())) {
                    g.tapToken(t);
                    break;
                }
            f.g.advance(20);
            if (g.status() == MinigameStatus::Busy) f.g.advance(1100);
        }
    }
};

TEST_P(FashionTour, StartMidLevelAndLevelWon) {
    MinigameFixture f(options());
    FashionGame* g = enter(f);
    ASSERT_NE(g, nullptr);
    f.g.advance(1200);
    ASSERT_TRUE(f.g.harness().screenshot(shot("fashion_start")));

    f.playUntilStarted();
    f.g.advance(5000);  // the first drop at rest
    ASSERT_TRUE(g->request().has_value());
    meet(f, *g, 3);
    f.g.advance(400);
    ASSERT_TRUE(f.g.harness().screenshot(shot("fashion_midlevel")));

    meet(f, *g, g->tapsNeeded() - g->ballHitCount() - 1);
    meet(f, *g, 1);
    ASSERT_EQ(g->levelId(), 2);
    f.g.advance(300);  // the ok mark, the lit indicator and the full bar
    ASSERT_TRUE(f.g.harness().screenshot(shot("fashion_levelwon")));
}

TEST_P(FashionTour, TheColourMarks) {
    MinigameFixture f(options());
    f.game().store().saveSettingsData(SettingsScene::COLOR_AID_SETTING, "1");
    FashionGame* g = enter(f);
    ASSERT_NE(g, nullptr);
    f.playUntilStarted();
    f.g.advance(5000);
    // A colour-only request, met by shape as well as by tint.
    g->ask({.color = g->heap().front()->color});
    f.g.advance(100);
    ASSERT_TRUE(f.g.harness().screenshot(shot("fashion_colormarks")));
}

QUIVERA_INSTANTIATE_SHAPE_TOUR(FashionTour);

}  // namespace
}  // namespace quivera::testing
