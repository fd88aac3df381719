// A player's minigame break: from the house's charm button to the activities, a game of Memory
// with its rules first, three boards won and the fourth lost on time, the result, and back in
// the house with the statistics raised and the energy spent.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Game.h"
#include "e2e/Journeys.h"
#include "engine/scene/SceneManager.h"
#include "minigames/MemoryGame.h"
#include "screens/ActivitiesScene.h"
#include "screens/MainScene.h"
#include "screens/MiniGameGameOverScene.h"
#include "screens/MinigameScene.h"
#include "support/GameHarness.h"

namespace quivera::testing {
namespace {

void tapCentre(GameHarness& g, const engine::DisplayObject* obj) {
    ASSERT_NE(obj, nullptr);
    engine::Bounds b = obj->contentBounds();
    g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

TEST(MinigameJourneyTest, FromTheCharmButtonThroughMemoryBackToTheHouse) {
    GameHarness g;
    Game& game = g.game();
    startEdition(game);
    game.store().addHelpShown("MainScene");
    game.store().addHelpShown("ActivitiesScene");
    game.application().hasNotifiedNomination = true;
    game.scenes().gotoScene("MainScene");
    g.settle();

    tapNamed(g, "axis_fascino");
    g.settle();
    ASSERT_EQ(game.scenes().currentSceneName(), "ActivitiesScene");
    auto* activities = dynamic_cast<ActivitiesScene*>(game.scenes().getScene("ActivitiesScene"));
    ASSERT_NE(activities, nullptr);
    tapCentre(g, activities->list()->getRowAtIndex(1));
    g.settle();
    ASSERT_EQ(game.scenes().currentSceneName(), sceneName(SceneId::Minigame));
    EXPECT_EQ(game.store().getEnergy(), 300);

    // The rules come first; a touch closes them and the game starts.
    g.settle(500);
    ASSERT_EQ(game.scenes().overlayName(), sceneName(SceneId::Help));
    g.tap(160, 30);
    g.advance(3500);
    auto* host = dynamic_cast<MinigameScene*>(game.scenes().getScene(sceneName(SceneId::Minigame)));
    ASSERT_NE(host, nullptr);
    auto* memory = dynamic_cast<MemoryGame*>(host->minigame());
    ASSERT_NE(memory, nullptr);

    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_EQ(memory->status(), MinigameStatus::SelectFirstCard);
        std::map<int, std::vector<cardslib::Card*>> pairs;
        for (const auto& row : memory->grid())
            for (const auto& c : row)
                if (c) pairs[c->sym].push_back(c.get());
        for (auto& [sym, cards] : pairs) {
            tapCentre(g, cards[0]);
            g.advance(20);
            tapCentre(g, cards[1]);
            g.advance(120);
        }
        g.advance(2100);
        EXPECT_EQ(host->currentLevel(), level + 1);
    }
    const int score = memory->score();
    EXPECT_GT(score, 2500);

    // The fourth board is left alone until its time runs out.
    g.advance(31000);
    g.settle(500);
    auto* result = dynamic_cast<MiniGameGameOverScene*>(game.scenes().overlay());
    ASSERT_NE(result, nullptr);
    const int gain = 10 * score / 25000;
    EXPECT_EQ(result->gains().fascino, gain);
    EXPECT_TRUE(g.findText(std::to_string(score)));

    tapNamed(g, "confirmButton");
    g.settle();
    ASSERT_EQ(game.scenes().currentSceneName(), "MainScene");
    EXPECT_EQ(game.store().getFascino(), 80 + gain);
    EXPECT_EQ(game.store().getSimpatia(), 80 + gain);
    EXPECT_EQ(game.store().getPopolarita(), 80 + gain);
    EXPECT_EQ(game.store().getTotalMinigameScore(), score);
    auto* house = dynamic_cast<MainScene*>(game.scenes().getScene("MainScene"));
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->topBar()->energyLabel->text(), "3/5");
    EXPECT_EQ(house->axis("fascino")->bar->litCount(),
              LedBar::litCountFor((80 + gain) / 100.0, house->axis("fascino")->bar->numLeds));
    EXPECT_FALSE(game.store().getDiarioEntries().empty());
}

}  // namespace
}  // namespace quivera::testing
