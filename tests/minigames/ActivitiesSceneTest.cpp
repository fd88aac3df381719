// The chooser: the rows in catalogue order with their statistics, the cost checked against the
// stored energy and paid once, the no-energy question and the energy store, and the minigames
// this build does not have yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/MinigameFixture.h"
#include "screens/AlertScene.h"

namespace quivera::testing {
namespace {

// Stands in for the energy store: it fills the energy when it closes.
class EnergyStoreStandIn : public engine::Scene {
public:
    explicit EnergyStoreStandIn(Game& game) : m_game(game) {}
    // The energy rises only on leaving, so a test can still see the old amount while the store is
    // open and the new one after it closes.
    void exit() override { m_game.store().setEnergy(500); }

private:
    Game& m_game;
};

// Opens the chooser through a MinigameFixture and reads its rows back from the live list. The
// helpers take 1-based row numbers and ask the current scene for its list on every call, so they
// keep working after a resize has rebuilt the rows, when a stored row pointer might not.
class ActivitiesSceneTest : public ::testing::Test {
protected:
    engine::TableRow* row(int k) { return f.activities()->list()->getRowAtIndex(k); }
    const MinigameRecord* recordOf(int k) {
        return row(k)->params.find<MinigameRecord>(ActivitiesScene::RECORD_PARAM);
    }
    void tapRow(int k) {
        // The bounds are read at the moment of the tap, so the tap lands on the row's middle
        // wherever scrolling or a resize has put it. The row has to be on screen.
        engine::Bounds b = row(k)->contentBounds();
        f.g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    std::string energyLabel() { return f.activities()->topBar()->energyLabel->text(); }

    MinigameFixture f;
};

TEST_F(ActivitiesSceneTest, RowsFollowTheCatalogueOrderWithTheirStatistics) {
    f.openActivities();
    engine::TableView& list = *f.activities()->list();
    ASSERT_EQ(list.getNumRows(), 6);
    const char* titles[] = {"MEMORY",  "PORTE SEGRETE",  "BLA BLA BLA",
                            "LA CENA", "FASHION ADDICT", "FLIRT"};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(recordOf(k)->title, titles[k - 1]);
        EXPECT_FLOAT_EQ(row(k)->rowHeight, ActivitiesScene::ROW_HEIGHT);
        EXPECT_EQ(row(k)->find("comingSoonBadge"), nullptr);
    }
    EXPECT_NE(row(2)->find("exa_simpatia_off"), nullptr) << "doors";
    EXPECT_NE(row(2)->find("exa_fascino"), nullptr);
    EXPECT_NE(row(3)->find("exa_popolarita_off"), nullptr) << "chat";
    EXPECT_EQ(row(1)->find("exa_popolarita_off"), nullptr);
    auto* cost = dynamic_cast<engine::Text*>(row(1)->find("energyCost"));
    ASSERT_NE(cost, nullptr);
    // Energy is shown in units of 100: the label 2 stands for the 200 that a play takes from the
    // store.
    EXPECT_EQ(cost->text(), "2");
}

// The list fills the visible screen below its title, whose top moves when the window changes
// shape, whether it changes while the list shows or while the player is elsewhere.
TEST_F(ActivitiesSceneTest, AResizedWindowBuildsTheListForTheNewShape) {
    f.openActivities();
    auto expectUnderTheTop = [&](const char* when) {
        SCOPED_TRACE(when);
        // Read anew on each call, because a resize changes the origin and an old value would make
        // the position check meaningless.
        const float top = f.game().display().screenOriginY();
        // A rebuild has to replace the old list; one left behind would make this 2.
        EXPECT_EQ(f.g.harness().findAll("minigameList").size(), 1u);
        ASSERT_EQ(f.activities()->list()->getNumRows(), 6);
        EXPECT_NEAR(row(1)->contentBounds().yMin,
                    top + ActivitiesScene::LIST_TOP + ActivitiesScene::LIST_TOP_PADDING, 1);
    };
    expectUnderTheTop("as opened");
    f.g.harness().resize(560, 1000);
    f.g.advance(50);
    expectUnderTheTop("resized while showing");
    // Leaves the chooser before the resize, so the new shape has to be picked up on the next
    // opening rather than by a visible scene.
    f.game().scenes().gotoScene("MainScene");
    f.g.settle();
    f.g.harness().resize(750, 1334);
    f.openActivities();
    expectUnderTheTop("resized while away");
}

TEST_F(ActivitiesSceneTest, TheCostIsCheckedAgainstTheStoredEnergy) {
    struct Case {
        int energy;
        bool plays;
        int left;
        const char* label;
    };
    // 200 is exactly the price and still plays, while 199 is one short and keeps its energy. The
    // label rounds down, so 199 shows as 1/5. Labels are compared only for the refused cases,
    // since a play has left the chooser by then.
    const Case cases[] = {
        {500, true, 300, "3/5"},
        {200, true, 0, "0/5"},
        {199, false, 199, "1/5"},
        {0, false, 0, "0/5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        // The round before may have ended in the minigame or in the chooser. Starting from the
        // house makes the chooser open afresh after the new energy is stored.
        f.scenes().gotoScene("MainScene");
        f.g.settle();
        f.g.alert().shown.clear();
        f.game().store().setEnergy(c.energy);
        f.openActivities();
        tapRow(1);
        f.g.settle(600);
        EXPECT_EQ(f.game().store().getEnergy(), c.left);
        EXPECT_EQ(f.scenes().currentSceneName(),
                  c.plays ? sceneName(SceneId::Minigame) : "ActivitiesScene");
        if (c.plays) continue;
        EXPECT_EQ(energyLabel(), c.label);
        ASSERT_TRUE(f.g.alert().isShowing());
        EXPECT_EQ(f.g.alert().shown.back().title, f.game().strings().text("NO_ENERGY_TITLE"));
        // The first button would open the energy store, so the second one answers the question and
        // clears it away for the next round.
        f.g.alert().press(2);
    }
}

TEST_F(ActivitiesSceneTest, ATapRepeatedBeforeTheHostOpensPaysOnce) {
    // 500 would pay for two plays, so a second charge would show up as 100 left instead of being
    // refused for lack of energy.
    f.game().store().setEnergy(500);
    f.openActivities();
    tapRow(1);
    f.g.advance(100);
    tapRow(1);
    f.g.advance(100);
    tapRow(1);
    f.g.settle();
    EXPECT_EQ(f.game().store().getEnergy(), 300);
    EXPECT_EQ(f.scenes().currentSceneName(), sceneName(SceneId::Minigame));
}

TEST_F(ActivitiesSceneTest, TheFirstButtonOfTheNoEnergyQuestionOpensTheEnergyStore) {
    // 150 is below the price of 200, so play() asks instead of paying.
    f.game().store().setEnergy(150);
    f.openActivities();
    Game& game = f.game();
    f.scenes().registerScene(sceneName(SceneId::EnergyStore),
                             [&game] { return std::make_unique<EnergyStoreStandIn>(game); });
    // Calling play() directly skips the row's touch handling and its delay, so the question is
    // already there for press(1) on the next line.
    f.activities()->play(f.record("memory"));
    f.g.alert().press(1);
    f.g.settle();
    EXPECT_EQ(f.scenes().overlayName(), sceneName(SceneId::EnergyStore));
    EXPECT_EQ(f.game().store().getEnergy(), 150) << "nothing paid";
    f.scenes().hideOverlay();
    f.g.settle();
    EXPECT_EQ(energyLabel(), "5/5") << "the counters are written again when the store closes";
}

TEST_F(ActivitiesSceneTest, AMinigameNotOutYetIsAnnouncedAndNotPaidFor) {
    f.game().store().setEnergy(500);
    f.openActivities();
    struct Case {
        bool locked;
        const char* filename;
        bool mentionsDate;
    };
    // The first record is refused for its locked flag, the second, though unlocked, for a filename
    // that belongs to no minigame. Both show the same announcement, but only the locked one names
    // a date.
    for (Case c : {Case{true, "MemoryGame", true}, Case{false, "NoSuchGame", false}}) {
        SCOPED_TRACE(c.filename);
        // A copy, so the changes below stay out of the fixture's record unless f.record() is asked
        // to take them.
        MinigameRecord r = f.record("doors");
        r.locked = c.locked;
        r.filename = c.filename;
        f.activities()->play(r);
        f.g.settle(500);
        EXPECT_EQ(f.game().store().getEnergy(), 500);
        ASSERT_EQ(f.scenes().overlayName(), sceneName(SceneId::Alert));
        EXPECT_TRUE(f.g.findText("Coming Soon!"));
        const bool dated = f.g.harness()
                               .findAll([](const engine::DisplayObject& o) {
                                   // Some objects have no text, so the result is tested before it
                                   // is searched.
                                   auto t = o.textContent();
                                   return t && t->find("al prossimo 3 Marzo.") != std::string::npos;
                               })
                               .size() > 0;
        EXPECT_EQ(dated, c.mentionsDate);
        f.scenes().hideOverlay();
        f.g.settle();
    }
    // The count runs over both rounds, so just one of the two refusals may be logged.
    EXPECT_EQ(f.g.analytics().count("lockedMinigameRequest"), 1);
}

TEST_F(ActivitiesSceneTest, ASecondPlayStartsFromAFreshHost) {
    f.game().store().setEnergy(500);
    f.openActivities();
    tapRow(1);
    f.g.settle();
    f.playUntilStarted();
    f.g.advance(2000);
    // Lights the score bar and lets the clock run, so that anything carried over into the second
    // play would be visible. The assertion below makes sure of this for the clock: had it never
    // left "-", the later check would prove nothing.
    f.host()->scoreBar()->update(0.5);
    ASSERT_NE(f.host()->timeText()->text(), "-");
    f.scenes().gotoScene("ActivitiesScene");
    f.g.settle();
    tapRow(1);
    f.g.settle();
    ASSERT_NE(f.host(), nullptr);
    EXPECT_EQ(f.host()->timeText()->text(), "-");
    EXPECT_EQ(f.host()->scoreBar()->litCount(), 0);
    // Two plays at 200 each: 500 - 400 = 100.
    EXPECT_EQ(f.game().store().getEnergy(), 100);
    // The first host must have stopped listening when it was left, or each event would be handled
    // twice.
    EXPECT_EQ(f.game().events().listenerCount<MinigameEvent>(), 1u) << "one host listening";
}

TEST_F(ActivitiesSceneTest, AHeldRowLightsItsPlayButtonAndAScrollPlaysNothing) {
    f.game().store().setEnergy(500);
    f.openActivities();
    auto* play = dynamic_cast<engine::Image*>(row(1)->find("playButton"));
    ASSERT_NE(play, nullptr);
    engine::Bounds b = row(1)->contentBounds();
    const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;

    // A finger that drags the list away is no choice.
    f.g.harness().touch(engine::TouchPhase::Began, x, y);
    f.g.advance(200);
    // Yellow has no blue and the untinted white has it in full, so the blue channel alone tells
    // the two states apart.
    EXPECT_EQ(play->fillColor.b, 0.f) << "yellow while held";
    f.g.harness().touch(engine::TouchPhase::Moved, x, y - 60);
    f.g.advance(20);
    f.g.harness().touch(engine::TouchPhase::Ended, x, y - 60);
    f.g.settle();
    EXPECT_EQ(play->fillColor.b, 1.f);
    EXPECT_EQ(f.game().store().getEnergy(), 500);

    // The drag has moved the list, so the row is brought back and its bounds are read again. x can
    // be reused because the list moves only vertically.
    f.activities()->list()->scrollToIndex(1);
    f.g.settle();
    b = row(1)->contentBounds();
    f.g.harness().touch(engine::TouchPhase::Began, x, (b.yMin + b.yMax) / 2);
    f.g.advance(200);
    f.g.harness().touch(engine::TouchPhase::Ended, x, (b.yMin + b.yMax) / 2);
    f.g.advance(100);
    EXPECT_EQ(play->fillColor.b, 0.f) << "the tint stays for a moment after the release";
    EXPECT_EQ(f.game().store().getEnergy(), 500);
    // The play comes with a delay after the lift: at 100 ms the row is still tinted and nothing is
    // paid, and by 350 ms the 200 are gone.
    f.g.advance(250);
    EXPECT_EQ(f.game().store().getEnergy(), 300);
}

TEST_F(ActivitiesSceneTest, TheCloseButtonGoesBackToTheHouse) {
    f.openActivities();
    EXPECT_TRUE(f.activities()->topBar()->isStarted());
    tapNamed(f.g, "closeButton");
    f.g.settle();
    EXPECT_EQ(f.scenes().currentSceneName(), "MainScene");
    // The chooser can still be reached after it is left, and its top bar must have been stopped on
    // the way out.
    EXPECT_FALSE(f.activities()->topBar()->isStarted());
}

}  // namespace
}  // namespace quivera::testing
