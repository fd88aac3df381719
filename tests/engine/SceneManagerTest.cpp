/*
 * Drives scene changes, overlays and purges through a Harness and compares the calls that scenes
 * receive with an expected list. Recorder scenes write their phases into one journal per test, and
 * in the fixture take() empties it, so each comparison covers what happened since the last. Tests
 * move time with advance(), which lets them look at a transition before, during and after its end.
 * Later tests use a scene that starts timers, tweens, frame callbacks and listeners, to show that
 * these end when it leaves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Transition.h"
#include "engine/testing/Harness.h"

using engine::Effect;
using engine::OverlayOptions;
using engine::Params;
using engine::Scene;
using engine::SceneOptions;
using engine::testing::Harness;

namespace {
using Journal = std::vector<std::string>;

// Writes every phase it receives, with the "id" parameter when there is one.
class Recorder : public Scene {
public:
    explicit Recorder(Journal& j) : m_j(j) {}
    // The background fills the 320 by 480 screen and carries the scene's name, as in
    // "A.background", so tests can find it, hide it or give it listeners.
    void create(const Params& p) override {
        note("create", p);
        auto r = app().display().newRect(&view(), 160, 240, 320, 480);
        r->name = sceneName() + ".background";
    }
    void willEnter(const Params& p) override { note("willEnter", p); }
    void enter(const Params& p) override { note("enter", p); }
    void exit() override { m_j.push_back(sceneName() + ":exit"); }
    void destroy() override { m_j.push_back(sceneName() + ":destroy"); }
    void overlayEnded(const std::string& name) override {
        m_j.push_back(sceneName() + ":overlayEnded " + name);
    }

private:
    // Gives "A:create 1" with an id of 1 and "A:create" without one; has() is asked first so that
    // a missing id leaves no number in the entry.
    void note(const char* phase, const Params& p) {
        std::string s = sceneName() + ":" + phase;
        if (p.has("id")) s += " " + std::to_string(p.get<int>("id"));
        m_j.push_back(s);
    }
    // A reference, so all recorders of a test share one list and the order between different
    // scenes shows.
    Journal& m_j;
};

class Scenes : public ::testing::Test {
protected:
    // Registers factories, not scenes: a name that was purged or destroyed can be built again from
    // the same entry.
    Scenes() {
        for (const char* n : {"A", "B", "C", "Popup", "Other"})
            h.scenes().registerScene(n, [this] { return std::make_unique<Recorder>(journal); });
    }
    // Hands over the entries and leaves the journal empty in one step; calling it without using
    // the result discards the setup's entries.
    Journal take() { return std::exchange(journal, {}); }

    Journal journal;  // outlives the harness, whose scenes write to it when destroyed
    Harness h;
};
}  // namespace

TEST_F(Scenes, PhasesArriveOnceInOrderWithTheirParameters) {
    // With no effect given, all three phases arrive before gotoScene returns.
    h.scenes().gotoScene("A", {.params = {{"id", 1}}});
    EXPECT_EQ(take(), (Journal{"A:create 1", "A:willEnter 1", "A:enter 1"}));
    EXPECT_EQ(h.scenes().currentSceneName(), "A");

    h.scenes().gotoScene("B", {.effect = Effect::CrossFade, .time = 300, .params = {{"id", 2}}});
    // B is created while A is still in front; A exits after that, and B's willEnter follows.
    EXPECT_EQ(take(), (Journal{"B:create 2", "A:exit", "B:willEnter 2"}));
    h.advance(250);
    EXPECT_TRUE(take().empty());  // enter waits for the end of the transition
    // 250 + 100 = 350 ms, past the 300 of the transition.
    h.advance(100);
    EXPECT_EQ(take(), (Journal{"B:enter 2"}));
    EXPECT_FALSE(h.scenes().isTransitioning());

    // Views stay between visits: coming back does not create again.
    h.scenes().gotoScene("A", {.effect = Effect::Fade, .time = 200, .params = {{"id", 3}}});
    h.advance(300);
    EXPECT_EQ(take(), (Journal{"B:exit", "A:willEnter 3", "A:enter 3"}));
    // The scene that left is hidden, the one in front shown.
    EXPECT_FALSE(Harness::isShown(h.find("B.background")));
    EXPECT_TRUE(Harness::isShown(h.find("A.background")));
}

TEST_F(Scenes, GoingToTheSceneInFrontEntersItAgain) {
    h.scenes().gotoScene("A");
    h.scenes().gotoScene("B");
    take();
    h.scenes().gotoScene("B", {.effect = Effect::CrossFade, .time = 300, .params = {{"id", 4}}});
    // No time has passed, yet enter is already there: going to the scene in front does not wait
    // for the effect. Nor is there a create, as the view is kept.
    EXPECT_EQ(take(), (Journal{"B:exit", "B:willEnter 4", "B:enter 4"}));
    // Still A, so entering B again does not make B its own predecessor.
    EXPECT_EQ(h.scenes().previousSceneName(), "A");
    EXPECT_TRUE(Harness::isShown(h.find("B.background")));
}

TEST_F(Scenes, EveryEffectEndsWithTheNewViewInPlace) {
    for (Effect e : {Effect::Fade, Effect::CrossFade, Effect::ZoomOutIn, Effect::ZoomOutInFade,
                     Effect::SlideLeft, Effect::SlideRight}) {
        // Alternates so that each effect has another scene to go to; at first the current name is
        // empty, which gives "A".
        std::string next = h.scenes().currentSceneName() == "A" ? "B" : "A";
        h.scenes().gotoScene(next, {.effect = e, .time = 400});
        h.advance(200);
        EXPECT_TRUE(h.scenes().isTransitioning());
        h.advance(250);
        Scene* s = h.scenes().currentScene();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->sceneName(), next);
        // Effects may move, scale or fade the view, and the same view is used on later visits, so
        // whatever they changed has to be back at its neutral value.
        EXPECT_FLOAT_EQ(s->view().alpha, 1);
        EXPECT_FLOAT_EQ(s->view().xScale, 1);
        EXPECT_FLOAT_EQ(s->view().x, 0);
        EXPECT_FLOAT_EQ(s->view().y, 0);
    }
}

TEST_F(Scenes, PurgedScenesAreCreatedAgainOnTheirNextVisit) {
    h.scenes().gotoScene("A");
    h.scenes().gotoScene("B");
    h.scenes().gotoScene("C");
    take();
    h.scenes().purgeScene("A");
    EXPECT_EQ(take(), (Journal{"A:destroy"}));
    // Destroying the scene takes its display objects with it, not just the scene object.
    EXPECT_EQ(h.find("A.background"), nullptr);
    h.scenes().purgeScene("C");  // the scene in front stays
    EXPECT_TRUE(take().empty());
    h.scenes().purgeAll();
    // A is already gone and C is in front, which leaves B as the one scene to destroy.
    EXPECT_EQ(take(), (Journal{"B:destroy"}));
    EXPECT_NE(h.scenes().getScene("C"), nullptr);

    h.scenes().gotoScene("A", {.params = {{"id", 7}}});
    EXPECT_EQ(take(), (Journal{"A:create 7", "C:exit", "A:willEnter 7", "A:enter 7"}));
}

TEST_F(Scenes, PurgingTheSceneThatIsLeavingWaitsForTheTransition) {
    h.scenes().gotoScene("A");
    h.scenes().gotoScene("B", {.effect = Effect::CrossFade, .time = 200});
    take();
    h.scenes().purgeScene("A");  // A is still fading out
    EXPECT_TRUE(take().empty());
    // 250 ms outlasts the 200 of the fade; B enters first, and then the purge that was put off is
    // carried out.
    h.advance(250);
    EXPECT_EQ(take(), (Journal{"B:enter", "A:destroy"}));
}

namespace {
// Half the screen in a see-through colour (the test hides the background): it only looks the
// same over the window's black when the still picture of it keeps its colour at full alpha.
class Tinted : public Recorder {
public:
    using Recorder::Recorder;
    // The base call comes first, so the tint lies over the background. It is 160 wide around x =
    // 80 and covers 0 to 160, the left half.
    void create(const Params& p) override {
        Recorder::create(p);
        auto half = app().display().newRect(&view(), 80, 240, 160, 480);
        half->name = sceneName() + ".tint";
        half->setFillColor(1, 0.5f, 0, 0.5f);
    }
};
}  // namespace

TEST_F(Scenes, ASceneDroppedAsTheChangeStartsIsGoneBeforeTheNextLoadsAndFadesOutAsAPicture) {
    h.scenes().registerScene("T", [this] { return std::make_unique<Tinted>(journal); });
    h.scenes().gotoScene("T");
    h.find("T.background")->isVisible = false;
    take();
    engine::Display& d = h.display();
    d.draw(true);
    // Taken before the change, as the reference for the still picture. These are window pixels,
    // not the scene's units: 100 falls in the tinted half and 500 in the bare one.
    const SDL_Color tint = *d.pixelOnScreen(100, 400), black = *d.pixelOnScreen(500, 400);
    // Full red at alpha 0.5 over black gives about 128, so the bounds confirm that the tint was
    // drawn and blended.
    ASSERT_GT(tint.r, 100);
    ASSERT_LT(tint.r, 200);

    h.scenes().gotoScene("B", {.effect = Effect::CrossFade, .time = 300, .dropLeaving = true});
    // With dropLeaving the old scene is destroyed before the new one is created, the reverse of an
    // ordinary change, so the two never exist together.
    EXPECT_EQ(take(), (Journal{"T:exit", "T:destroy", "B:create", "B:willEnter"}));
    EXPECT_EQ(h.scenes().getScene("T"), nullptr);
    EXPECT_EQ(h.find("T.tint"), nullptr);
    ASSERT_NE(h.find("leavingScene"), nullptr);
    // The new scene starts unseen: the screen is the picture of the old one, pixel for pixel.
    h.find("B.background")->isVisible = false;
    d.draw(true);
    for (auto [at, was] : {std::pair{100, tint}, std::pair{500, black}}) {
        const SDL_Color now = *d.pixelOnScreen(at, 400);
        EXPECT_EQ(now.r, was.r) << at;
        EXPECT_EQ(now.g, was.g) << at;
        EXPECT_EQ(now.b, was.b) << at;
    }
    h.advance(150);
    // 150 of 300 ms is halfway, so the picture is at about half its alpha; the tolerance allows
    // for frame steps.
    EXPECT_NEAR(h.find("leavingScene")->alpha, 0.5f, 0.1f);

    h.advance(200);
    EXPECT_EQ(take(), (Journal{"B:enter"}));
    EXPECT_EQ(h.find("leavingScene"), nullptr);
    // The name is remembered although the scene itself no longer exists.
    EXPECT_EQ(h.scenes().previousSceneName(), "T");
    h.scenes().gotoScene("T");
    // T has to be created again, and as this change drops nothing, that happens before B exits.
    EXPECT_EQ(take(), (Journal{"T:create", "B:exit", "T:willEnter", "T:enter"}));
}

TEST_F(Scenes, ChangesAskedForDuringATransitionAreAppliedInOrderWhenItEnds) {
    h.scenes().gotoScene("A");
    h.scenes().gotoScene("B", {.effect = Effect::CrossFade, .time = 300});
    h.scenes().gotoScene("C", {.params = {{"id", 9}}});
    h.scenes().showOverlay("Popup");
    take();
    EXPECT_EQ(h.scenes().currentSceneName(), "B");
    // Both requests wait, and B stays current until its own transition is over.
    EXPECT_EQ(h.scenes().queuedRequests(), 2u);
    h.advance(350);
    // C comes without an effect, so it is finished at once and the popup follows within the same
    // advance, over C and not over B.
    EXPECT_EQ(take(), (Journal{"B:enter", "C:create 9", "B:exit", "C:willEnter 9", "C:enter 9",
                               "Popup:create", "Popup:willEnter", "Popup:enter"}));
    EXPECT_EQ(h.scenes().currentSceneName(), "C");
    EXPECT_EQ(h.scenes().overlayName(), "Popup");
}

TEST_F(Scenes, OneOverlayAtATimeAndTheParentHearsWhenEachEnds) {
    h.scenes().gotoScene("A");
    take();
    h.scenes().showOverlay("Popup", {.effect = Effect::Fade, .time = 200, .params = {{"id", 5}}});
    h.advance(250);
    EXPECT_EQ(take(), (Journal{"Popup:create 5", "Popup:willEnter 5", "Popup:enter 5"}));
    EXPECT_EQ(h.scenes().overlay()->parentScene(), h.scenes().getScene("A"));

    // Another overlay replaces the first one.
    h.scenes().showOverlay("Other");
    // The old overlay is destroyed and its parent told before the new one is created, so two
    // overlays never overlap.
    EXPECT_EQ(take(), (Journal{"Popup:exit", "Popup:destroy", "A:overlayEnded Popup",
                               "Other:create", "Other:willEnter", "Other:enter"}));

    h.scenes().hideOverlay(Effect::Fade, 150);
    // exit comes as the fade starts; destroy and the parent's notice wait until it ends, since the
    // view is still being drawn.
    EXPECT_EQ(take(), (Journal{"Other:exit"}));
    h.advance(200);
    EXPECT_EQ(take(), (Journal{"Other:destroy", "A:overlayEnded Other"}));
    EXPECT_EQ(h.scenes().overlay(), nullptr);
    EXPECT_EQ(h.find("Other.background"), nullptr);
    EXPECT_EQ(h.scenes().currentSceneName(), "A");  // the scene below never left
    h.scenes().hideOverlay();                       // nothing to hide
    EXPECT_TRUE(take().empty());
}

TEST(SceneManager, AnOverlayShownWhenAnotherEndsKeepsTheQueueWaiting) {
    // Declared before the harness, as in the fixture, because the scenes hold a reference to it.
    Journal journal;
    Harness h;
    // A scene that follows one overlay with another, as the house does with its alerts.
    struct Chain : Recorder {
        using Recorder::Recorder;
        // Asks for the next overlay from inside the notice that the last one ended, while the
        // manager is still finishing that change.
        void overlayEnded(const std::string& name) override {
            Recorder::overlayEnded(name);
            if (name == "Popup")
                composer().showOverlay("Other", {.effect = Effect::Fade, .time = 200});
        }
    };
    h.scenes().registerScene("A", [&] { return std::make_unique<Chain>(journal); });
    for (const char* n : {"B", "Popup", "Other"})
        h.scenes().registerScene(n, [&] { return std::make_unique<Recorder>(journal); });
    h.scenes().gotoScene("A");
    h.scenes().showOverlay("Popup");
    h.scenes().hideOverlay(Effect::Fade, 100);
    // 120 ms takes Popup past its 100 ms fade; A is told, and Other starts its own 200 ms
    // transition.
    h.advance(120);
    EXPECT_EQ(h.scenes().overlayName(), "Other");
    EXPECT_TRUE(h.scenes().isTransitioning());
    journal.clear();
    h.scenes().gotoScene("B");  // must wait for Other's transition
    EXPECT_TRUE(journal.empty());
    h.advance(250);
    // Other gets to finish entering before the queued change closes it and goes on to B.
    EXPECT_EQ(journal,
              (Journal{"Other:enter", "Other:exit", "Other:destroy", "A:overlayEnded Other",
                       "B:create", "A:exit", "B:willEnter", "B:enter"}));
}

TEST_F(Scenes, GoingToAnotherSceneClosesTheOverlay) {
    h.scenes().gotoScene("A");
    h.scenes().showOverlay("Popup");
    take();
    h.scenes().gotoScene("B");
    // The overlay ends first, so A hears of it while it is still the scene in front, before B is
    // created.
    EXPECT_EQ(take(), (Journal{"Popup:exit", "Popup:destroy", "A:overlayEnded Popup", "B:create",
                               "A:exit", "B:willEnter", "B:enter"}));
}

TEST_F(Scenes, AModalOverlaySwallowsTouchesMeantForTheSceneBelow) {
    h.scenes().gotoScene("A");
    auto* below = h.find("A.background");
    int touches = 0;
    // The comma expression counts the touch and then returns true, which marks it as handled.
    below->onTouch = [&](const engine::TouchEvent&) { return ++touches, true; };
    below->onTap = [&](const engine::TapEvent&) { return ++touches, true; };

    h.scenes().showOverlay("Popup", {.isModal = true});
    h.find("Popup.background")->isVisible = false;  // even where the overlay draws nothing
    h.tap(160, 240);
    EXPECT_EQ(touches, 0);
    h.scenes().hideOverlay();
    h.tap(160, 240);
    EXPECT_EQ(touches, 3);  // began, ended, tap

    // A non-modal overlay lets touches through where it has nothing.
    h.scenes().showOverlay("Popup");
    h.find("Popup.background")->isVisible = false;
    h.tap(160, 240);
    // The same three events as before, added to the earlier 3.
    EXPECT_EQ(touches, 6);
}

TEST_F(Scenes, AModalOverlaysVeilFadesInAndGoesWithIt) {
    h.scenes().gotoScene("A");
    h.scenes().showOverlay("Popup",
                           {.isModal = true, .veilColor = {0, 0, 0.3f, 0.6f}, .veilFadeMs = 250});
    auto* veil = h.find("overlayVeil");
    ASSERT_TRUE(veil);
    // The colour keeps its own alpha of 0.6 throughout; the fade runs on the object's alpha, from
    // near 0 to 1.
    EXPECT_FLOAT_EQ(veil->fillColor.a, 0.6f);
    EXPECT_LT(veil->alpha, 0.1f);
    h.advance(125);
    // 125 of 250 ms, so half.
    EXPECT_NEAR(veil->alpha, 0.5f, 0.05f);
    h.advance(150);
    EXPECT_FLOAT_EQ(veil->alpha, 1);
    h.scenes().hideOverlay(Effect::Fade, 150);
    h.advance(75);
    // Going out, the veil follows the overlay's 150 ms effect and not its own 250: at 75 ms it is
    // half gone.
    EXPECT_NEAR(veil->alpha, 0.5f, 0.1f);
    h.advance(100);
    EXPECT_EQ(h.find("overlayVeil"), nullptr);
}

TEST_F(Scenes, TouchesDuringATransitionReachNoScene) {
    h.scenes().gotoScene("A");
    int touches = 0;
    h.find("A.background")->onTouch = [&](const engine::TouchEvent&) { return ++touches, true; };
    h.scenes().gotoScene("B", {.effect = Effect::CrossFade, .time = 300});
    // The first finger goes down while both scenes have views on the stage, and A, which is
    // leaving, must not hear it.
    h.touch(engine::TouchPhase::Began, 160, 240);
    h.find("B.background")->onTouch = [&](const engine::TouchEvent&) { return ++touches, true; };
    // A second finger, because the first was never lifted; now B has a listener as well and must
    // stay silent until the change is over.
    h.touch(engine::TouchPhase::Began, 160, 240, 2);
    EXPECT_EQ(touches, 0);
    h.advance(400);
    // 400 ms is past the 300 of the transition, so a third, new finger reaches B and is the first
    // one counted.
    h.touch(engine::TouchPhase::Began, 160, 240, 3);
    EXPECT_EQ(touches, 1);
}

namespace {
// Starts a timer, a tween, a per-frame callback and a bus listener every time it enters.
struct Ping {};
class Busy : public Scene {
public:
    int timerFired = 0, frameCount = 0, pings = 0;
    engine::RectPtr box;
    void create(const Params&) override { box = app().display().newRect(&view(), 0, 0, 10, 10); }
    // Everything is started through the scene's own timers(), tweens(), frames() and listen(),
    // which ties it to the scene, and in willEnter, so each visit starts a new set.
    void willEnter(const Params&) override {
        timers().after(500, [this] { ++timerFired; });
        engine::transition::to(tweens(), box, {.time = 500, .x = 100.f});
        frames().add([this](const engine::FrameEvent&) { ++frameCount; });
        listen<Ping>([this](const Ping&) { ++pings; });
    }
};
}  // namespace

TEST(SceneOwnership, TimersTweensFramesAndListenersStopWhenTheSceneExits) {
    Harness h;
    Busy* busy = nullptr;
    h.scenes().registerScene("Busy", [&] {
        auto s = std::make_unique<Busy>();
        // A plain pointer for reading the counters. The scene manager owns the scene, so this is
        // good until the purge below, after which the test reads only the app's own counts.
        busy = s.get();
        return s;
    });
    h.scenes().registerScene("Calm", [] { return std::make_unique<Scene>(); });
    h.scenes().gotoScene("Busy");
    // 100 ms is before the timer is due and leaves the tween from 0 to 100 on its way.
    h.advance(100);
    h.app().events().dispatch(Ping{});
    int framesBefore = busy->frameCount;
    EXPECT_GT(framesBefore, 0);
    EXPECT_EQ(busy->pings, 1);

    h.scenes().gotoScene("Calm");
    float xAtExit = busy->box->x;
    // Twice the 500 ms of the timer and the tween, so either would have shown itself had it
    // survived the exit.
    h.advance(1000);
    h.app().events().dispatch(Ping{});
    EXPECT_EQ(busy->timerFired, 0);
    EXPECT_EQ(busy->frameCount, framesBefore);
    EXPECT_EQ(busy->pings, 1);
    EXPECT_FLOAT_EQ(busy->box->x, xAtExit);
    EXPECT_EQ(h.app().timers().pendingCount(), 0u);
    EXPECT_EQ(h.app().tweens().count(), 0u);

    // Back again, they run afresh; purged, nothing of it is left running.
    h.scenes().gotoScene("Busy");
    h.advance(600);
    // Exactly one: the timer of this visit fired at 500 ms, and the one from the first visit did
    // not come back.
    EXPECT_EQ(busy->timerFired, 1);
    h.scenes().gotoScene("Calm");
    h.scenes().purgeScene("Busy");
    EXPECT_EQ(h.app().enterFrame().count(), 0u);
}

TEST(SceneOwnership, AnOverlayOwnsWhatItStartsToo) {
    Harness h;
    h.scenes().registerScene("Calm", [] { return std::make_unique<Scene>(); });
    h.scenes().registerScene("Busy", [] { return std::make_unique<Busy>(); });
    h.scenes().gotoScene("Calm");
    h.scenes().showOverlay("Busy");
    // The overlay's willEnter has already run, so its timer is pending; this proves there is
    // something for hideOverlay to stop.
    EXPECT_EQ(h.app().timers().pendingCount(), 1u);
    h.scenes().hideOverlay();
    EXPECT_EQ(h.app().timers().pendingCount(), 0u);
    EXPECT_EQ(h.app().tweens().count(), 0u);
    EXPECT_EQ(h.app().enterFrame().count(), 0u);
}

TEST(SceneManager, UnknownNamesAreIgnored) {
    Harness h;
    h.scenes().gotoScene("Nowhere");
    h.scenes().showOverlay("Nowhere");
    // The current name stays empty and no overlay appears, so a failed request leaves the manager
    // as it was.
    EXPECT_EQ(h.scenes().currentSceneName(), "");
    EXPECT_EQ(h.scenes().overlay(), nullptr);
}

TEST(SceneManager, ParamsConvertBetweenNumberTypes) {
    Params p{{"index", 3}, {"ratio", 0.5}, {"name", std::string("Giulia")}, {"raw", "x"}};
    EXPECT_EQ(p.get<int64_t>("index"), 3);
    // Stored as an int and read as a double: number types convert into each other on reading.
    EXPECT_DOUBLE_EQ(p.get<double>("index"), 3.0);
    EXPECT_FLOAT_EQ(p.get<float>("ratio"), 0.5f);
    EXPECT_EQ(p.get<std::string>("name"), "Giulia");
    EXPECT_EQ(p.get<std::string>("raw"), "x");
    // The second argument is what comes back when the key is missing or, as below, when a text is
    // asked for as a number.
    EXPECT_EQ(p.get<int>("missing", -1), -1);
    EXPECT_EQ(p.get<int>("name", -2), -2);  // of another type
    // find() gives a pointer to the stored value, and null here because the number is not turned
    // into a string.
    EXPECT_EQ(p.find<std::string>("index"), nullptr);
}
