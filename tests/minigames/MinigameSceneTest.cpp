// The host: its bar before and after the minigame's events, the result asked for once, the quit
// question, the rules shown before a game, and nothing of a play left running once it has gone.
#include <gtest/gtest.h>

#include <string>

#include "minigames/MinigameFixture.h"
#include "screens/HelpScene.h"

namespace quivera::testing {
namespace {

// Drives the minigame host through a full game harness and checks what the player would see: the
// bar, the quit question, the overlays and the analytics. A test enters the host with a record,
// usually runs the opening with playUntilStarted, then moves the game clock by hand. From there it
// plays the memory module with taps, or puts hand-made events on the game's event bus, where the
// host picks them up as if a module had sent them. The help test and the desktop alert test build
// their own harness, because they need another starting state.
class MinigameSceneTest : public ::testing::Test {
protected:
    // An untimed game on the skeleton: the host's own behaviour without a board to play.
    MinigameRecord untimed() {
        // Works on a copy of the chat record, so the fixture's own stays as it was. With the
        // gamename changed, events meant for this play must carry "template" as their game.
        MinigameRecord r = f.record("chat");
        r.filename = "TemplateGame";
        r.gamename = "template";
        return r;
    }
    // The score and the level stay empty unless given, which lets a test send an event that
    // carries neither, as a tick does.
    void send(const std::string& type, int value, std::optional<int> raw = std::nullopt,
              std::optional<int> level = std::nullopt, const std::string& game = "memory") {
        MinigameEvent e;
        e.type = type;
        e.game = game;
        e.value = value;
        e.rawScore = raw;
        e.level = level;
        f.game().events().dispatch(e);
    }
    // The ended event stands for one opening of the result. The count runs from the last clear of
    // the analytics, so a test that loops has to clear them first.
    int resultsShown() { return f.g.analytics().count("memoryMinigameEnded"); }

    MinigameFixture f;
};

TEST_F(MinigameSceneTest, TimedGameShowsADashAndNoQuitUntilItsFirstTick) {
    f.enterHost(f.record("memory"));
    MinigameScene& h = *f.host();
    // The dash holds until a tick brings a number. One second of play then gives 19, as the first
    // board starts from 20.
    EXPECT_EQ(h.timeText()->text(), "-");
    EXPECT_FALSE(h.closeButton()->isVisible);
    ASSERT_TRUE(f.g.findText("TEMPO"));
    EXPECT_TRUE(f.g.findText("MEMORY"));
    f.playUntilStarted();
    f.g.advance(1000);
    EXPECT_TRUE(h.closeButton()->isVisible);
    EXPECT_EQ(h.timeText()->text(), "19");
}

TEST_F(MinigameSceneTest, UntimedGameShowsLevelOneAndTheQuitButtonAtOnce) {
    MinigameRecord r = untimed();
    f.enterHost(r);
    MinigameScene& h = *f.host();
    EXPECT_EQ(h.timeText()->text(), "1");
    EXPECT_TRUE(h.closeButton()->isVisible);
    EXPECT_TRUE(f.g.findText("LIVELLO"));
    // The value 10 must not reach the counter: an untimed bar shows the event's level, here 2,
    // while 500 goes to the last raw score.
    send("levelUp", 10, 500, 2, "template");
    EXPECT_EQ(h.timeText()->text(), "2");
    EXPECT_EQ(h.currentLevel(), 2);
    EXPECT_EQ(h.lastRawScore(), 500);
}

TEST_F(MinigameSceneTest, ScoreEventsFillTheBarAndLightTheMaximumForGood) {
    f.enterHost(f.record("memory"));
    MinigameScene& h = *f.host();
    LedBar& bar = *h.scoreBar();
    struct Step {
        int value;
        int lit;
        bool maxLit;
    };
    // The steps run in order on one bar. -20 is held at no leds and 250 at all of them; 30 after
    // 100 lowers the leds but leaves the maximum lit, so the order matters.
    const Step steps[] = {
        {-20, 0, false},          {40, LedBar::litCountFor(0.4, bar.numLeds), false},
        {100, bar.numLeds, true}, {30, LedBar::litCountFor(0.3, bar.numLeds), true},
        {250, bar.numLeds, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        send("progress", s.value, s.value * 250);
        EXPECT_EQ(bar.litCount(), s.lit);
        // The maximum counts as lit when its red channel is full.
        EXPECT_EQ(h.scoreMax()->fillColor.r == 1.f, s.maxLit);
    }
    // The last step sent 250 as its value and 250 * 250 = 62500 as its raw score. The tick that
    // follows has no raw score and must leave that number alone.
    EXPECT_EQ(h.lastRawScore(), 250 * 250);
    send("tick", 7);
    EXPECT_EQ(h.lastRawScore(), 250 * 250) << "a tick carries no score";
    EXPECT_EQ(h.timeText()->text(), "7");
}

TEST_F(MinigameSceneTest, ALevelUpPlaysItsEffect) {
    f.enterHost(f.record("memory"));
    f.playUntilStarted();
    // The value 4 differs from the level 3, so the effect's text shows which of the two it was
    // built from. The real game runs on meanwhile: three seconds take the counter from 20 to 17.
    send("levelUp", 4, 1060, 3);
    EXPECT_EQ(f.host()->currentLevel(), 3);
    EXPECT_TRUE(f.g.findText("LIVELLO 3"));
    f.g.advance(3000);
    EXPECT_FALSE(f.g.findText("LIVELLO 3")) << "removed once it has gone out";
    EXPECT_EQ(f.host()->timeText()->text(), "17") << "a timed counter keeps the seconds";
}

TEST_F(MinigameSceneTest, TheResultOpensOnceWhateverEndsThePlay) {
    struct Case {
        const char* name;
        bool quitFirst;
    };
    // Both cases send two gameovers. In the second the quit has already ended the play, so even
    // the first gameover comes too late to open another result.
    for (Case c : {Case{"two gameovers", false}, Case{"quit then gameover", true}}) {
        SCOPED_TRACE(c.name);
        // Without this the second case would also count the first case's ended event.
        f.g.analytics().clear();
        f.enterHost(f.record("memory"));
        f.playUntilStarted();
        f.g.advance(1000);
        if (c.quitFirst) {
            tapNamed(f.g, "closeButton");
            ASSERT_TRUE(f.g.alert().isShowing());
            EXPECT_EQ(f.g.alert().shown.back().message, MinigameScene::QUIT_MESSAGE);
            f.g.alert().press("Sì");
        }
        send("gameover", 10, 2500);
        send("gameover", 20, 5000);
        f.g.settle(500);
        EXPECT_EQ(resultsShown(), 1);
        ASSERT_NE(f.result(), nullptr);
        // The popup is closed and its leaving played out, so the next case does not find this
        // result still up.
        f.result()->hide();
        f.g.settle();
    }
}

TEST_F(MinigameSceneTest, QuittingBeforeAnyScoreReportsZeroAtLevelOne) {
    f.enterHost(f.record("memory"));
    f.playUntilStarted();
    f.g.advance(2000);
    tapNamed(f.g, "closeButton");
    EXPECT_TRUE(f.memory()->isPausedByPlayer());
    f.g.alert().press("Sì");
    f.g.settle(500);
    ASSERT_NE(f.result(), nullptr);
    // The ended event must be the last one logged. Its parameters are strings, hence "0" and "1"
    // for a play that never sent a score.
    const auto& e = f.g.analytics().events.back();
    EXPECT_EQ(e.name, "memoryMinigameEnded");
    EXPECT_EQ(e.params.at("score"), "0");
    EXPECT_EQ(e.params.at("level"), "1");
    EXPECT_EQ(f.memory()->status(), MinigameStatus::Over);
}

TEST_F(MinigameSceneTest, AnsweringNoGoesOnFromWhereTheGameWas) {
    f.enterHost(f.record("memory"));
    f.playUntilStarted();
    f.g.advance(1000);
    // The cards are grouped by picture, so the two entries under 1 make a pair. One is turned
    // before the question and its partner after it.
    auto byPicture = f.cardsByPicture();
    f.tapCard(byPicture[1][0]);
    tapNamed(f.g, "closeButton");
    const int held = f.memory()->time();
    f.g.advance(3000);
    EXPECT_EQ(f.memory()->time(), held);
    f.g.alert().press("No");
    f.g.advance(20);
    // The card turned earlier still counts as the first of the pair. Had the pause reset the
    // choice, the next tap would turn a first card and score nothing.
    EXPECT_EQ(f.memory()->status(), MinigameStatus::SelectSecondCard);
    f.tapCard(byPicture[1][1]);
    EXPECT_EQ(f.memory()->score(), 10);
}

// The app going to the background (a minimised window, a phone's home button) holds the play
// behind the quit question; coming back leaves it there until the player answers.
TEST_F(MinigameSceneTest, GoingToTheBackgroundHoldsThePlayBehindTheQuitQuestion) {
    f.enterHost(f.record("memory"));
    f.playUntilStarted();
    f.g.advance(1000);
    const int held = f.memory()->time();
    f.game().events().dispatch(engine::SystemEvent{engine::SystemEventType::ApplicationSuspend});
    ASSERT_TRUE(f.g.alert().isShowing());
    EXPECT_EQ(f.g.alert().shown.back().message, MinigameScene::QUIT_MESSAGE);
    // Five seconds pass while suspended and three more after the resume, and none of the eight may
    // come off the game's time.
    f.g.advance(5000);
    f.game().events().dispatch(engine::SystemEvent{engine::SystemEventType::ApplicationResume});
    f.g.advance(3000);
    EXPECT_EQ(f.memory()->time(), held);
    EXPECT_TRUE(f.g.alert().isShowing());
    // Gone and back again: still one question.
    f.game().events().dispatch(engine::SystemEvent{engine::SystemEventType::ApplicationSuspend});
    EXPECT_EQ(f.g.alert().shown.size(), 1u);
    f.g.alert().press("No");
    // More than two seconds, so at least one tick falls in it whatever part of the second was left
    // when the play was held.
    f.g.advance(2100);
    EXPECT_LT(f.memory()->time(), held);
    EXPECT_EQ(resultsShown(), 0);
}

TEST_F(MinigameSceneTest, TheBackKeysExitQuestionHoldsThePlayUntilAnnulla) {
    f.enterHost(f.record("memory"));
    f.playUntilStarted();
    f.g.advance(1000);
    const int held = f.memory()->time();
    f.g.pressKey("back");
    ASSERT_TRUE(f.g.alert().isShowing());
    // This question belongs to the application, not to the host, yet it has to hold the play in
    // the same way and let it go on with its own answer.
    EXPECT_EQ(f.g.alert().shown.back().message, ApplicationManager::EXIT_MESSAGE);
    f.g.advance(5000);
    EXPECT_EQ(f.memory()->time(), held);
    f.g.alert().press("Annulla");
    f.g.advance(2100);
    EXPECT_LT(f.memory()->time(), held);
    EXPECT_FALSE(f.memory()->isPausedByPlayer());
}

TEST_F(MinigameSceneTest, TheBarStaysOnTheVisibleTopAfterAResize) {
    f.enterHost(f.record("memory"));
    f.playUntilStarted();
    // The visible top moves with the window's shape, so the bar is compared with the display's
    // current origin after each resize and not with a fixed number.
    for (auto [w, h] : {std::pair{560, 1000}, std::pair{750, 1334}}) {
        f.g.harness().resize(w, h);
        f.g.advance(20);
        EXPECT_FLOAT_EQ(f.host()->gameBar()->y, f.game().display().screenOriginY())
            << w << "x" << h;
    }
}

TEST(MinigameHelpTest, TheRulesComeFirstOnEveryPlayUntilTheirBoxIsTicked) {
    GameHarness g;
    startEdition(g.game());
    // With the help of these two scenes marked as shown, the overlay met below can be expected to
    // be the minigame's own rules.
    g.game().store().addHelpShown("ActivitiesScene");
    g.game().store().addHelpShown("MainScene");
    const MinigameRecord memory = *g.game().rules().minigameByName("memory");
    // Purging first makes each entry build a new host; otherwise the previous play's host would be
    // entered again.
    auto enter = [&] {
        g.game().scenes().purgeScene(sceneName(SceneId::Minigame));
        g.game().navigator().go(MinigameArgs{.record = memory});
        g.settle(600);
    };
    // Looked up at each use, since a pointer kept across a purge would point to a host that is
    // gone.
    auto host = [&] {
        return dynamic_cast<MinigameScene*>(
            g.game().scenes().getScene(sceneName(SceneId::Minigame)));
    };
    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE(play);
        enter();
        ASSERT_EQ(g.game().scenes().overlayName(), sceneName(SceneId::Help));
        ASSERT_TRUE(g.findText(g.game().strings().text("memory")));
        // The wall clock moves apart from the game clock. These 30 seconds are what the play's
        // duration must include further down, while the 5000 ms after them show that the game does
        // not start behind the rules.
        g.harness().wallClock().advance(30);
        g.advance(5000);
        EXPECT_FALSE(host()->hasStarted());
        EXPECT_EQ(host()->minigame()->status(), MinigameStatus::Initialised);
        tapNamed(g, "helpBackdrop");
        g.settle(400);
        EXPECT_TRUE(host()->hasStarted());
        g.advance(3200);
        EXPECT_EQ(host()->minigame()->status(), MinigameStatus::SelectFirstCard);
        // The first play is quit to read its duration. The box has not been ticked, so the second
        // play must meet the rules again.
        if (play == 1) {
            // The time spent on the rules counts in the play's duration.
            g.advance(1000);
            tapNamed(g, "closeButton");
            g.alert().press("Sì");
            g.settle(500);
            EXPECT_GE(std::stoi(g.analytics().events.back().params.at("duration")), 30);
            g.game().scenes().gotoScene("MainScene");
            g.settle();
        }
    }
    // Ticked once, the rules stay away.
    g.game().scenes().gotoScene("MainScene");
    g.settle();
    enter();
    ASSERT_EQ(g.game().scenes().overlayName(), sceneName(SceneId::Help));
    auto* help = dynamic_cast<HelpScene*>(g.game().scenes().overlay());
    ASSERT_NE(help, nullptr);
    // A tap on the middle of the tick box stores the choice at once, before the rules are closed.
    engine::Bounds box = help->panel()->check->contentBounds();
    g.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    EXPECT_TRUE(g.game().store().hasHelpBeenShown("memory"));
    tapNamed(g, "helpBackdrop");
    g.settle(400);
    enter();
    EXPECT_EQ(g.game().scenes().overlayName(), "");
    EXPECT_TRUE(host()->hasStarted());
}

TEST(MinigameQuitTest, TheTapThatAnswersNoTurnsNoCardUnderIt) {
    GameHarnessOptions o;
    // With this option the question is drawn inside the game's own display, so its button can be
    // found by text and lies over the cards.
    o.desktopAlert = true;
    MinigameFixture f(o);
    f.enterHost(f.record("memory"));
    f.playUntilStarted();
    f.g.advance(1000);
    tapNamed(f.g, "closeButton");
    f.g.advance(300);
    engine::DisplayObject* no = f.g.findText("No");
    ASSERT_NE(no, nullptr);
    engine::Bounds b = no->contentBounds();
    const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    cardslib::Card* under = nullptr;
    for (const auto& row : f.memory()->grid())
        for (const auto& c : row)
            if (c && c->containsContentPoint(x, y)) under = c.get();
    // Without a card at that point the tap could not turn one, and the test would pass without
    // proving anything.
    ASSERT_NE(under, nullptr) << "a card lies under the button on this screen";
    f.g.tap(x, y);
    f.g.advance(100);
    EXPECT_FALSE(f.memory()->isPausedByPlayer());
    EXPECT_FALSE(under->isFaceUp());
    EXPECT_EQ(f.memory()->status(), MinigameStatus::SelectFirstCard);
}

TEST_F(MinigameSceneTest, LeavingTheHostLeavesNothingOfThePlayRunning) {
    std::vector<MinigameEvent> late;
    f.enterHost(f.record("memory"));
    f.playUntilStarted();
    // A wrong pair leaves the turning back of its cards still to come, which gives the host
    // something to cancel when it is left.
    auto [a, b] = f.wrongPair();
    f.tapCard(a);
    f.tapCard(b);
    // A plain scene, so the host is left but not purged and its module can be looked at.
    f.scenes().registerScene("Elsewhere", [] { return std::make_unique<engine::Scene>(); });
    f.scenes().gotoScene("Elsewhere");
    f.g.settle(100);
    // Listening starts after the host has been left and has settled, so what is caught here was
    // sent by a play that should be over. The 30 seconds waited are longer than the first board's
    // 20.
    auto sub = f.game().events().subscribe<MinigameEvent>(
        [&](const MinigameEvent& e) { late.push_back(e); });
    ASSERT_NE(f.host(), nullptr);
    Minigame* module = f.memory();
    EXPECT_EQ(module->status(), MinigameStatus::Over);
    EXPECT_EQ(module->pendingSteps(), 0u);
    f.g.advance(30000);
    EXPECT_TRUE(late.empty());
    EXPECT_EQ(f.scenes().overlay(), nullptr) << "no result after leaving";
}

TEST_F(MinigameSceneTest, AModuleMissingFromTheBuildLeadsBackToTheActivities) {
    MinigameRecord r = f.record("chat");
    // No module is registered under this filename, so the host cannot build a game and has to go
    // back.
    r.filename = "NoSuchGame";
    f.enterHost(r);
    f.g.settle();
    EXPECT_EQ(f.scenes().currentSceneName(), "ActivitiesScene");
}

TEST_F(MinigameSceneTest, EnteringTheHostLogsTheMinigamesStartedEventOnce) {
    for (const char* name : {"memory", "doors", "chat", "dinner"}) {
        SCOPED_TRACE(name);
        f.game().store().addHelpShown(name);
        f.g.analytics().clear();
        f.enterHost(f.record(name));
        f.g.settle();
        // The whole list of names is compared, so a second started event or a different one fails
        // as well.
        EXPECT_EQ(f.g.analytics().names(),
                  (std::vector<std::string>{std::string(name) + "MinigameStarted"}));
        f.scenes().gotoScene("StartScene");
        f.g.settle();
    }
    // A module this build lacks starts nothing, so nothing says it started.
    MinigameRecord missing = f.record("chat");
    missing.filename = "NoSuchGame";
    f.g.analytics().clear();
    f.enterHost(missing);
    f.g.settle();
    EXPECT_EQ(f.g.analytics().count("chatMinigameStarted"), 0);
}

TEST_F(MinigameSceneTest, APlayAskedToStartOnALaterBoardStartsThereWithinTheTable) {
    f.game().store().addHelpShown("dinner");
    struct Case {
        int asked, started;
    };
    // A level in the table is kept, 0 is raised to the first and 99 is lowered to the last, 22.
    for (const Case& c : {Case{5, 5}, Case{0, 1}, Case{99, 22}}) {
        f.openActivities();  // the host in front would only be entered again
        f.scenes().purgeScene(sceneName(SceneId::Minigame));
        f.game().navigator().go(MinigameArgs{.record = f.record("dinner"), .level = c.asked});
        f.g.settle(100);
        MinigameScene& h = *f.host();
        ASSERT_TRUE(h.minigame()) << c.asked;
        EXPECT_EQ(h.minigame()->levelId(), c.started) << c.asked;
        EXPECT_EQ(h.currentLevel(), c.started) << c.asked;
        EXPECT_EQ(h.timeText()->text(), std::to_string(c.started)) << c.asked;
    }
}

}  // namespace
}  // namespace quivera::testing
