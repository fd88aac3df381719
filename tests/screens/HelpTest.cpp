// The tutorials: a screen's steps one per touch, recorded only after the last one, starting over
// after a relaunch mid-way, never for screens without steps; and the minigame help's check box
// and closing.
#include <gtest/gtest.h>

#include "engine/input/InputEvents.h"
#include "engine/scene/SceneManager.h"
#include "managers/HelpManager.h"
#include "screens/HelpScene.h"
#include "support/GameHarness.h"

using namespace quivera;
using quivera::testing::GameHarness;
using quivera::testing::GameHarnessOptions;

namespace {

// A screen that only shows its tutorial when entered, as the real ones do.
class StubScreen : public engine::Scene {
public:
    explicit StubScreen(Game& game) : m_game(game) {}
    void enter(const engine::Params&) override {
        // Without a help manager the screen opens with no tutorial.
        if (m_game.help()) m_game.help()->showOverlay();
    }

private:
    Game& m_game;
};

// Runs the tutorials over stub screens, so the taps meet the tutorial and not the real screens'
// buttons. go() enters a screen, which asks the help manager for its overlay; a tap moves one step
// on; shownPicture() tells which step is up. What has been seen is kept in the game's store and
// outlives the overlay.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    // Called by SetUp and again after a relaunch. The harness is made the first time and then
    // kept, because it carries the saved data over; the stubs are registered each time, for the
    // game that is now running.
    void start() {
        if (!h) h = std::make_unique<GameHarness>(GameHarnessOptions{});
        for (const char* name : {"MainScene", "ActivitiesScene", "AvatarCreatorScreen", "TeamScene",
                                 "CharacterScene"}) {
            // The factory copies this pointer, so it belongs to the game of this launch. After a
            // relaunch start() has to run before any stub screen is opened.
            Game* g = &h->game();
            h->game().scenes().registerScene(name,
                                             [g] { return std::make_unique<StubScreen>(*g); });
        }
        h->settle();
    }
    Game& game() { return h->game(); }
    HelpManager& help() { return *game().help(); }
    void go(const std::string& scene) {
        game().scenes().gotoScene(scene);
        h->settle();
    }
    // The frame's name, such as "MainScene_3", or an empty string when no tutorial is up. The
    // overlay is checked too, so a picture without one does not count as shown.
    std::string shownPicture() {
        engine::Image* p = help().picture();
        if (!p || !help().overlay()) return "";
        const auto* f = p->sheet()->frame(p->frame());
        return f ? f->name : "";
    }

    std::unique_ptr<GameHarness> h;
};

TEST_F(HelpTest, HouseTutorialShowsSixPicturesAndIsRecordedOnlyAfterTheLast) {
    ASSERT_NE(game().help(), nullptr);
    go("MainScene");
    for (int step = 1; step <= 6; ++step) {
        ASSERT_EQ(shownPicture(), "MainScene_" + std::to_string(step));
        EXPECT_FALSE(game().store().hasHelpBeenShown("MainScene")) << "not before the last step";
        h->tap(160, 240);
    }
    EXPECT_TRUE(game().store().hasHelpBeenShown("MainScene"));
    // The sixth tap records the tutorial at once, while the overlay is still fading; 300 ms later
    // it is gone.
    EXPECT_TRUE(help().isFadingOut());
    h->advance(300);
    EXPECT_EQ(help().overlay(), nullptr);
    EXPECT_EQ(h->find("tutorial"), nullptr);

    // Later visits show nothing.
    go("ActivitiesScene");
    // Two taps finish this screen's own two steps, so nothing is left over when the house is
    // entered again.
    h->tap(160, 240);
    h->tap(160, 240);
    h->advance(300);
    go("MainScene");
    EXPECT_EQ(help().overlay(), nullptr);
}

// Walks through three tutorials in turn, checking at each step that no sheet but the current one
// is loaded. The order matters, as a sheet kept from an earlier tutorial would show up during the
// next.
TEST_F(HelpTest, EachTutorialHoldsOnlyItsOwnPicturesAndLetsThemGoWhenItEnds) {
    struct Case {
        const char* scene;
        int steps;
        bool pageApart;  // each step's picture has a sheet of its own
    } cases[] = {
        {"AvatarCreatorScreen", 4, false}, {"MainScene", 6, true}, {"ActivitiesScene", 2, false}};
    const auto& sheets = game().sprites().sheets();
    auto loaded = [&](const std::string& scene, int step) {
        return sheets.at(HelpManager::sheetFor(scene, step)).isLoaded();
    };
    for (const Case& c : cases) {
        go(c.scene);
        // Weak pointers watch the textures without owning them; shared ones would keep them alive
        // and the checks for release could not pass.
        std::vector<std::weak_ptr<engine::Texture>> pictures;
        for (int step = 1; step <= c.steps; ++step) {
            SCOPED_TRACE(std::string(c.scene) + " step " + std::to_string(step));
            ASSERT_FALSE(shownPicture().empty());
            const std::string sheet = HelpManager::sheetFor(c.scene, step);
            EXPECT_EQ(help().picture()->sheet(), sheets.at(sheet).imageSheet);
            pictures.push_back(help().picture()->sheet()->texture());
            for (const Case& other : cases) {
                for (int s = 1; s <= other.steps; ++s) {
                    // Steps that share a sheet are compared by its name, so the sheet in use is
                    // not reported as a leftover.
                    if (HelpManager::sheetFor(other.scene, s) != sheet) {
                        EXPECT_FALSE(loaded(other.scene, s)) << other.scene << " step " << s;
                    }
                }
            }
            h->tap(160, 240);
            h->settle();
            // With a sheet per step, the old texture must go as soon as the next step is up. A
            // shared sheet still serves the following steps and is checked after the last one.
            if (c.pageApart) {
                EXPECT_TRUE(pictures.back().expired());
            }
        }
        // The sheets are let go when the fade-out ends, so this waits for it.
        h->advance(300);
        ASSERT_EQ(help().overlay(), nullptr) << c.scene;
        for (int step = 1; step <= c.steps; ++step)
            EXPECT_FALSE(loaded(c.scene, step)) << c.scene << " step " << step;
        for (const auto& picture : pictures) EXPECT_TRUE(picture.expired()) << c.scene;
    }
}

// The house is left at its second step and another tutorial is finished meanwhile. The sheet of
// step 2 must still be loaded, yet coming back starts from step 1: the pictures are kept, the
// progress is not.
TEST_F(HelpTest, ATutorialLeftMidwayKeepsItsPicturesForItsNextStart) {
    go("MainScene");
    h->tap(160, 240);
    go("ActivitiesScene");
    h->tap(160, 240);
    h->tap(160, 240);
    h->advance(300);
    EXPECT_TRUE(game().sprites().sheets().at(HelpManager::sheetFor("MainScene", 2)).isLoaded());
    go("MainScene");
    EXPECT_EQ(shownPicture(), "MainScene_1");
}

TEST_F(HelpTest, ClosingTheAppMidTutorialStartsItAgainFromStepOne) {
    go("MainScene");
    h->tap(160, 240);
    h->tap(160, 240);
    ASSERT_EQ(shownPicture(), "MainScene_3");

    // The saved data stays and the running game's progress is lost. Since a tutorial is recorded
    // after its last step, stopping at the third leaves nothing on record.
    h->relaunch();
    start();
    go("MainScene");
    EXPECT_EQ(help().step(), 1);
    EXPECT_EQ(shownPicture(), "MainScene_1");
    EXPECT_FALSE(game().store().hasHelpBeenShown("MainScene"));
}

TEST_F(HelpTest, CompletedTutorialsSurviveAGameReset) {
    go("ActivitiesScene");
    h->tap(160, 240);
    h->tap(160, 240);
    ASSERT_TRUE(game().store().hasHelpBeenShown("ActivitiesScene"));
    // Wipes the edition but must leave the list of tutorials already seen.
    game().store().resetGame();
    h->advance(300);
    // Leaves the screen first, so that the next go() is a real entry and asks for the tutorial
    // again.
    go(sceneName(SceneId::Start));
    go("ActivitiesScene");
    EXPECT_EQ(help().overlay(), nullptr);
}

TEST_F(HelpTest, ScreensWithoutStepsShowNoTutorial) {
    for (const char* scene : {"TeamScene", "CharacterScene", sceneName(SceneId::Start)}) {
        go(scene);
        // Asked for directly as well, because the start screen here is the real one and not a stub
        // that asks on entry.
        help().showOverlay();
        EXPECT_EQ(help().overlay(), nullptr) << scene;
    }
}

TEST_F(HelpTest, TheTutorialSwallowsTouchesAndLiesAboveOverlays) {
    game().scenes().registerScene("Probe", [] { return std::make_unique<engine::Scene>(); });
    go("AvatarCreatorScreen");
    // A button of the screen below never hears the tap.
    int below = 0;
    // Covers the whole 320 by 480 canvas below the tutorial, so the tap lands on it if the
    // tutorial lets it through.
    auto target =
        game().display().newRect(&game().scenes().currentScene()->view(), 160, 240, 320, 480);
    // Counts the event and returns true to claim it; both handlers share one counter, so a touch
    // or a tap getting through is noticed.
    target->onTap = [&](const engine::TapEvent&) { return ++below, true; };
    target->onTouch = [&](const engine::TouchEvent&) { return ++below, true; };

    game().scenes().showOverlay("Probe");
    h->settle();
    engine::Stage& stage = game().display().stage();
    ASSERT_NE(help().overlay(), nullptr);
    // A higher index on the stage is drawn later and so lies on top. The tutorial must be above
    // the layer that holds the overlays, not just above the screen.
    EXPECT_GT(stage.indexOf(help().overlay()), stage.indexOf(&game().scenes().overlayLayer()));

    h->tap(160, 240);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(shownPicture(), "AvatarCreatorScreen_2");
}

TEST_F(HelpTest, StepPicturesFadeInAtFourThirdsAtTheirPlaces) {
    game().scenes().gotoScene("MainScene");
    // Steps one frame at a time, for at most 60, and stops at the first with an overlay. Using
    // go() would settle past the fade that is measured below.
    for (int i = 0; i < 60 && !help().overlay(); ++i) h->harness().frames(1);
    engine::Image* p = help().picture();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->xScale, 4.f / 3);
    h->advance(100);
    // The wide range from 0.2 to 0.8 leaves room for the fade starting a frame early or late.
    EXPECT_GT(p->alpha, 0.2f) << "halfway through its fade";
    EXPECT_LT(p->alpha, 0.8f);
    h->advance(250);
    EXPECT_FLOAT_EQ(help().picture()->alpha, 1);

    engine::Display& d = game().display();
    const float top = d.screenOriginY(), bottom = top + d.actualContentHeight();
    const auto& steps = help().helpSteps().at("MainScene");
    ASSERT_EQ(steps.size(), 6u);
    // The list counts from 0 while step() counts from 1, so steps[3] is the fourth picture. The
    // first keeps a fixed place; the others here hang from the top or bottom visible edge and move
    // with it.
    EXPECT_FLOAT_EQ(steps[0].y, 240);
    EXPECT_FLOAT_EQ(steps[1].y, top + 105);
    EXPECT_FLOAT_EQ(steps[2].y, bottom - 260);
    EXPECT_FLOAT_EQ(steps[3].y, bottom - 120);
    EXPECT_FLOAT_EQ(steps[5].y, top + 230);
    EXPECT_FLOAT_EQ(p->x, 160);
    EXPECT_FLOAT_EQ(p->y, 240);
    EXPECT_EQ(help().helpSteps().at("AvatarCreatorScreen").size(), 4u);
    EXPECT_EQ(help().helpSteps().at("ActivitiesScene").size(), 2u);
}

TEST(HelpPositions, WideAndTallScreensMoveTheStepsWithTheVisibleEdges) {
    // 750 x 1334: taller than the canvas; 1024 x 768-like shapes are wider.
    for (auto [w, hgt] : {std::pair{750, 1334}, std::pair{768, 1024}}) {
        GameHarnessOptions o;
        o.width = w, o.height = hgt;
        GameHarness h(o);
        engine::Display& d = h.game().display();
        const float left = d.screenOriginX(), right = left + d.actualContentWidth();
        const float top = d.screenOriginY(), bottom = top + d.actualContentHeight();
        // The visible area beyond the canvas on one side. With left at -20 the margin is 20, and
        // the fourth and fifth house steps move apart to x 140 and 180; with left at 0 both stay
        // at 160.
        const float margin = -left;
        const auto& steps = h.game().help()->helpSteps();
        const auto& creator = steps.at("AvatarCreatorScreen");
        EXPECT_FLOAT_EQ(creator[0].x, right - 140);
        EXPECT_FLOAT_EQ(creator[0].y, top + 105);
        EXPECT_FLOAT_EQ(creator[1].x, left + 135);
        EXPECT_FLOAT_EQ(creator[1].y, bottom - 105);
        const auto& house = steps.at("MainScene");
        EXPECT_FLOAT_EQ(house[3].x, 160 - margin);
        EXPECT_FLOAT_EQ(house[4].x, 160 + margin);
        EXPECT_FLOAT_EQ(house[4].y, bottom - 145);
        EXPECT_FLOAT_EQ(steps.at("ActivitiesScene")[1].y, top + 380);
    }
}

// ---------------------------------------------------------------------------------------------
// Minigame help

class HelpSceneTest : public HelpTest {
protected:
    // Opens the minigame help as a host would. Settling runs past the 400 ms fade, so later checks
    // see the panel at rest.
    void showHelp(const std::string& gamename) {
        engine::OverlayOptions o;
        o.effect = engine::Effect::Fade;
        o.time = 400;
        o.isModal = true;
        game().navigator().show(
            HelpArgs{.text = "Trova le coppie di carte uguali.", .gamename = gamename}, o);
        h->settle();
    }
    // Null when no overlay is open or another one is, so a test asserts it before reaching for the
    // panel.
    HelpScene* scene() { return dynamic_cast<HelpScene*>(game().scenes().overlay()); }
    void tapCheck() {
        engine::Bounds b = scene()->panel()->check->contentBounds();
        h->tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
};

// Ticking records the game as seen, and unticking changes the box alone: the record stays.
TEST_F(HelpSceneTest, TickingThenUntickingStillSuppressesTheHelp) {
    std::vector<std::string> effects;
    game().sound().onEffect = [&](const std::string& e, const std::string&, int) {
        effects.push_back(e);
    };
    showHelp("memory");
    ASSERT_NE(scene(), nullptr);
    EXPECT_FALSE(scene()->panel()->check->isOn());
    tapCheck();
    EXPECT_TRUE(game().store().hasHelpBeenShown("memory"))
        << "recorded at the tick, not at closing";
    tapCheck();
    EXPECT_FALSE(scene()->panel()->check->isOn());
    EXPECT_TRUE(game().store().hasHelpBeenShown("memory"));
    // The clicks are counted only where effects are switched on and the mixer has opened, as a
    // machine without sound output may report none.
    if (game().sound().soundFxOn && game().mixer().isOpen()) {
        EXPECT_EQ(std::count(effects.begin(), effects.end(), EVENT_BTNCLICK), 2);
    }
    // The tick goes on record under the name of the minigame shown and touches no other.
    EXPECT_FALSE(game().store().hasHelpBeenShown("doors"));
    // As long as the backdrop test waits for its closing, so a close begun by the check box would
    // have finished by now.
    h->advance(500);
    EXPECT_EQ(game().scenes().overlayName(), sceneName(SceneId::Help))
        << "the check box does not close it";
}

TEST_F(HelpSceneTest, ATouchOnTheBackdropClosesAfterAShortPause) {
    showHelp("doors");
    ASSERT_NE(scene(), nullptr);
    EXPECT_FLOAT_EQ(scene()->backdrop()->alpha, HelpScene::BACKDROP_ALPHA);
    EXPECT_FLOAT_EQ(scene()->panel()->y, 110);
    EXPECT_FLOAT_EQ(scene()->panel()->middle->height(), 250);

    h->tap(160, 30);  // above the panel
    // The help is still open right after the touch, since closing waits for a short pause.
    EXPECT_EQ(game().scenes().overlayName(), sceneName(SceneId::Help));
    h->advance(500);
    EXPECT_EQ(game().scenes().overlay(), nullptr);
    EXPECT_FALSE(game().store().hasHelpBeenShown("doors")) << "closing records nothing";
}

TEST_F(HelpSceneTest, TheHostsHeightIsTheMiddlePiece) {
    // A height given by the host replaces the default, which the test above sees as 250.
    game().navigator().show(HelpArgs{.text = "Regole", .gamename = "chat", .height = 180});
    h->settle();
    ASSERT_NE(scene(), nullptr);
    EXPECT_FLOAT_EQ(scene()->panel()->middle->height(), 180);
}

}  // namespace

namespace {
// Every minigame's rules, as the host passes them, fit on the panel above the check box.
TEST_F(HelpSceneTest, EveryMinigamesRulesFitAboveTheCheckBox) {
    // The loop's name hides the fixture's game(), so the fixture's has to be called through this.
    for (const char* game : {"memory", "doors", "chat", "fashion", "dinner", "wink"}) {
        const std::string rules = this->game().strings().text(game);
        ASSERT_FALSE(rules.empty()) << game;
        // Builds the panel on its own, without a scene, at the height used when the host gives
        // none; a host passing less would leave less room for the text.
        HelpPanelPtr p =
            common::createHelpPopup(this->game().kit(), rules, HelpScene::DEFAULT_HEIGHT, {});
        ASSERT_NE(p->text, nullptr);
        // y grows downwards, so the text's lowest edge must not pass the check box's top edge.
        EXPECT_LE(p->text->contentBounds().yMax, p->check->contentBounds().yMin) << game;
    }
}
}  // namespace

namespace {
// A resized window lays the step on screen out again; it neither advances nor records it.
TEST_F(HelpTest, AResizeKeepsTheStepOnScreen) {
    go("MainScene");
    h->tap(160, 240);
    ASSERT_EQ(shownPicture(), "MainScene_2");
    // Only the event is sent and the window keeps its size, so whatever changes comes from the new
    // layout and not from new edges.
    game().events().dispatch(engine::ResizeEvent{});
    h->settle(300);
    EXPECT_EQ(shownPicture(), "MainScene_2");
    // The old overlay must be replaced, not left under a second one.
    EXPECT_EQ(h->harness().findAll("tutorial").size(), 1u);
    EXPECT_FALSE(game().store().hasHelpBeenShown("MainScene"));
}
}  // namespace
