// The end-of-edition overlay over the house: who won, the points, the posts and the share, the
// analytics, and closing back to a start screen with no edition.
#include <gtest/gtest.h>

#include <string>

#include "Game.h"
#include "engine/scene/SceneManager.h"
#include "screens/GameOverScene.h"
#include "support/GameHarness.h"
#include "support/fakes/FakeAnalytics.h"

namespace quivera::testing {
namespace {

// Plays out the end of an edition over the house and checks the verdict, points, texts, posts and
// analytics, then the return to the start screen. SetUp builds a running edition in which the
// player and one rival are level, and the tests change statistics or flags before showing the
// overlay. The verdict and the automatic post are made while the overlay is being built, so a test
// that wants a second verdict purges the scene first.
class GameOverSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the edition before filling it. The closing test calls SetUp a second time on the
        // same game, so it must also work after an edition has been wiped.
        game().time().resetGame();
        game().store().renameCurrentUser("Giulia", "F");
        for (const TeamMember& m : game().rules().getTeamParameters("F", "Giulia"))
            game().store().addOpponent(m.name, m.gender, m.simpatia, m.popolarita, m.fascino);
        game().store().setStartGame();
        // Keeps the house tutorial from lying over the scene and taking the taps.
        game().store().addHelpShown("MainScene");
        game().application().hasNotifiedNomination = true;
        // These are the points a loser ends with; a win shows 17000, which is 5000 more.
        game().store().increaseTotalMinigameScore(12000);
        // Every housemate far behind but one, whose statistics each test sets.
        for (const Opponent& o : game().store().getOpponents()) setHousemate(o.name, 10, 10, 10);
        // The rival is picked after the loop, so his 70s replace the 10s he was just given. The
        // others stand at 10 + 5 + 5 = 20 and cannot decide an edition.
        rival = game().store().getOpponents().front().name;
        // Level with the rival at 70 + 35 + 35 = 140. Ties go to the player, so a test that
        // changes nothing sees a win.
        setPlayer(70, 70, 70);
        setHousemate(rival, 70, 70, 70);
        game().scenes().gotoScene("MainScene");
        g.settle();
    }
    Game& game() { return g.game(); }
    // The order is popolarita, fascino, simpatia, unlike addOpponent above, which takes simpatia
    // first. Popolarita counts in full and the other two by half, so swapping arguments changes
    // the totals.
    void setPlayer(int pop, int fas, int sim) {
        game().store().setPopolarita(pop);
        game().store().setFascino(fas);
        game().store().setSimpatia(sim);
    }
    void setHousemate(const std::string& name, int pop, int fas, int sim) {
        game().store().setOpponentPopolarita(name, pop);
        game().store().setOpponentFascino(name, fas);
        game().store().setOpponentSimpatia(name, sim);
    }
    // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
    // Showing the scene again without a purge may bring back the one already built, with its old
    // verdict.
    GameOverScene& showOverlay() {
        game().scenes().showOverlay("GameOverScene", {.isModal = true});
        g.settle();
        auto* s = dynamic_cast<GameOverScene*>(game().scenes().overlay());
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Aims at the middle of the visible bounds, since an object's x and y need not lie at its
    // centre.
    void tapCentre(engine::DisplayObject* obj) {
        ASSERT_NE(obj, nullptr);
        engine::Bounds b = obj->contentBounds();
        g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    // Searches from the newest event back, because a test with several rounds logs the same name
    // more than once. Gives null when the name was never logged; the pointer refers to an entry in
    // the fake's own list.
    const FakeAnalytics::Event* lastEvent(const std::string& name) {
        for (auto it = g.analytics().events.rbegin(); it != g.analytics().events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    GameHarness g;
    std::string rival;
};

TEST_F(GameOverSceneTest, EliminatedPlayerSeesChePeccatoWithoutPoints) {
    // Both flags must be set before the overlay is built, since that is when the verdict is
    // reached and the automatic post goes out.
    game().store().grantFacebookAuth();
    game().store().setUserEliminated();
    GameOverScene& over = showOverlay();
    EXPECT_TRUE(over.outcome().eliminated);
    // On statistics alone the tie would be a win; elimination overrides it, and the win's extra
    // 5000 points stay away too.
    EXPECT_FALSE(over.outcome().isWinner);
    EXPECT_EQ(over.outcome().points, 12000);
    EXPECT_EQ(over.popup()->title->text(), "Che peccato!");
    ASSERT_TRUE(over.popup()->body);
    // Giulia is addressed in the feminine.
    EXPECT_EQ(over.popup()->body->text(), GameOverScene::ELIMINATED_TEXT_F);
    // Searching backwards from position 0 can match at the very start alone, so this is a "starts
    // with" test.
    EXPECT_EQ(over.popup()->body->text().rfind("Sei stata eliminata.", 0), 0u);
    EXPECT_EQ(dynamic_cast<EndingPopup*>(over.popup()), nullptr) << "no points on this popup";
    EXPECT_TRUE(over.popup()->confirmButton);
    EXPECT_TRUE(over.popup()->closeButton);

    // Authorised: the not-won text with the points went out when the overlay was built.
    EXPECT_EQ(g.analytics().count("facebookScorePost"), 1);
    EXPECT_NE(over.outcome().facebookText.find("Sono ormai fuori"), std::string::npos);
    EXPECT_NE(over.outcome().facebookText.find("12000"), std::string::npos);

    tapCentre(g.find("gameOverShortMessage"));
    ASSERT_EQ(g.share().messages.size(), 1u);
    // The shared message is the Facebook text with the hashtag added, so a change to one changes
    // the other.
    EXPECT_EQ(g.share().messages[0], over.outcome().facebookText + " #QVTV");

    tapCentre(g.find("gameOverLeaderboards"));
    EXPECT_EQ(g.analytics().count("openLeaderboards"), 1);
}

// A win's confetti falls over the picture, moving from frame to frame, and is gone when the fall
// is over, so the still popup presents nothing more. A loss has none.
TEST_F(GameOverSceneTest, AWinsConfettiFallsOnceOverThePicture) {
    // 90 + 45 + 45 = 180 against the rival's 140.
    setPlayer(90, 90, 90);
    GameOverScene& over = showOverlay();
    ASSERT_TRUE(over.outcome().isWinner);
    engine::Group* layer = over.confettiLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_GT(layer->numChildren(), 10);
    // Takes a snapshot of the pieces' places; children are numbered from 1, hence the loop's
    // bounds.
    auto positions = [&] {
        std::vector<std::pair<float, float>> out;
        for (int i = 1; i <= layer->numChildren(); ++i)
            out.emplace_back(layer->child(i)->x, layer->child(i)->y);
        return out;
    };
    const auto before = positions();
    g.advance(100);
    EXPECT_NE(positions(), before) << "it moves";
    // 100 ms have already passed, so waiting the full fall time again is sure to reach the end.
    g.settle(GameOverScene::CONFETTI_MS);
    EXPECT_EQ(layer->numChildren(), 0) << "the fall is over";
    // A frame listener left behind would keep the popup redrawing for nothing.
    EXPECT_EQ(over.scope().frames().count(), 0u);

    setPlayer(10, 10, 10);
    // Drops the winning scene so the next one is built from the new statistics, 10 + 5 + 5 = 20
    // against 140.
    game().scenes().purgeScene("GameOverScene");
    GameOverScene& lost = showOverlay();
    ASSERT_FALSE(lost.outcome().isWinner);
    EXPECT_EQ(lost.confettiLayer(), nullptr);
}

TEST_F(GameOverSceneTest, LastDayStandingDecidesTheWinner) {
    struct Case {
        const char* what;
        int playerPop;
        bool won;
        // The stored total of 12000, plus 5000 for a win. The losing row comes after two wins and
        // still expects 12000, so the extra must not be written back into the total.
        long long points;
        const char* title;
    };
    // The rival stands at 70 + 35 + 35 = 140.
    const Case cases[] = {
        {"a tie goes to the player", 70, true, 17000, "HAI VINTO!"},
        {"one point more wins", 71, true, 17000, "HAI VINTO!"},
        {"one point less loses", 69, false, 12000, "PECCATO!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Changing popolarita by one moves the total by one: 71 gives 141 and 69 gives 139, on
        // either side of 140.
        setPlayer(c.playerPop, 70, 70);
        game().scenes().purgeScene("GameOverScene");
        GameOverScene& over = showOverlay();
        EXPECT_EQ(over.outcome().isWinner, c.won);
        EXPECT_EQ(over.outcome().points, c.points);
        // A loss names the housemate with the higher total, who is the rival.
        EXPECT_EQ(over.outcome().winnerName, c.won ? std::string("Giulia") : rival);
        auto* ending = dynamic_cast<EndingPopup*>(over.popup());
        ASSERT_NE(ending, nullptr);
        EXPECT_EQ(ending->title->text(), c.title);
        // Until the delay and the count have both run, the label shows a number on its way up.
        g.settle(GameOverScene::COUNT_DELAY_MS + GameOverScene::COUNT_MS);  // the count-up ends
        EXPECT_EQ(ending->points->text(), "PUNTI: " + std::to_string(c.points));
        if (!c.won) EXPECT_EQ(ending->message->text(), common::lostMessage(rival));

        const FakeAnalytics::Event* ended = lastEvent("matchEnded");
        ASSERT_NE(ended, nullptr);
        EXPECT_EQ(ended->params.at("score"), std::to_string(c.points));
        EXPECT_EQ(ended->params.at("isWinner"), c.won ? "1" : "0");
        const FakeAnalytics::Event* result = lastEvent(c.won ? "matchWon" : "matchLose");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->params.at("score"), std::to_string(c.points));
        // The result event must come after matchEnded and be the last one logged.
        EXPECT_EQ(g.analytics().events.back().name, c.won ? "matchWon" : "matchLose");
        game().scenes().hideOverlay();
        g.settle();
    }
}

TEST_F(GameOverSceneTest, FacebookButtonPostsOnlyWhenNotAlreadyShared) {
    // The player is not authorised yet, so building the overlay posts nothing and the button is
    // free to do it.
    GameOverScene& over = showOverlay();
    EXPECT_EQ(g.analytics().count("facebookScorePost"), 0) << "not authorised: nothing posted";
    tapCentre(g.find("gameOverFacebook"));
    // The fake logs the event as soon as the post is asked for. No login is ever reported here, so
    // the game stays unauthorised until the grant below.
    EXPECT_EQ(g.analytics().count("facebookScorePost"), 1);
    EXPECT_TRUE(g.alert().shown.empty());
    game().scenes().hideOverlay();
    g.settle();

    game().store().grantFacebookAuth();
    game().scenes().purgeScene("GameOverScene");
    showOverlay();
    // One from the button earlier and one from building this second overlay.
    EXPECT_EQ(g.analytics().count("facebookScorePost"), 2);
    tapCentre(g.find("gameOverFacebook"));
    EXPECT_EQ(g.analytics().count("facebookScorePost"), 2) << "already posted when built";
    ASSERT_EQ(g.alert().shown.size(), 1u);
    EXPECT_EQ(g.alert().shown[0].title, "Fatto!");
    EXPECT_EQ(g.alert().shown[0].message, "Il tuo risultato è stato condiviso su Facebook.");
    EXPECT_EQ(g.alert().shown[0].buttons, std::vector<std::string>{"Ok"});
    (void)over;
}

TEST_F(GameOverSceneTest, BackdropTouchesDoNotCloseIt) {
    showOverlay();
    // Near the left edge, beside the popup.
    g.tap(10, 200);
    g.settle();
    EXPECT_EQ(game().scenes().overlayName(), "GameOverScene");
    // A start time other than 0 means the edition is still there; closing would have set it to 0.
    EXPECT_NE(game().store().getStartGameTime(), 0);
}

// The backdrop covers the visible screen and the share buttons stand on its bottom edge after
// the window changes shape.
TEST_F(GameOverSceneTest, AResizedWindowKeepsTheBackdropAndButtonsOnTheVisibleScreen) {
    showOverlay();
    g.harness().resize(560, 1000);
    // Gives the game a moment to lay the overlay out again for the new shape.
    g.advance(20);
    engine::Display& d = game().display();
    // The visible area can reach beyond the canvas, so its top comes from the screen origin and
    // not from 0.
    const float top = d.screenOriginY(), bottom = top + d.actualContentHeight();
    engine::Bounds backdrop = g.find("gameOverBackdrop")->contentBounds();
    EXPECT_LE(backdrop.yMin, top);
    EXPECT_GE(backdrop.yMax, bottom);
    EXPECT_LE(backdrop.xMin, d.screenOriginX());
    for (const char* name : {"gameOverFacebook", "gameOverShortMessage", "gameOverLeaderboards"})
        EXPECT_NEAR(g.find(name)->y, bottom - GameOverScene::BUTTONS_ABOVE_BOTTOM, 0.01) << name;
}

TEST_F(GameOverSceneTest, ClosingWipesTheEditionAndOffersGiocaAgain) {
    for (const char* button : {"closeButton", "okButton"}) {
        SCOPED_TRACE(button);
        if (std::string(button) == "okButton") {
            // The first pass wiped the edition, so a new one is set up in the same game. It is
            // then marked as eliminated, so that the second button is tried on the plain popup and
            // the first on the ending popup.
            SetUp();
            game().store().setUserEliminated();
        }
        GameOverScene& over = showOverlay();
        engine::Button* b = std::string(button) == "closeButton"
                                ? over.popup()->closeButton.get()
                                : over.popup()->confirmButton.get();
        ASSERT_NE(b, nullptr);
        tapCentre(b);
        g.settle();
        // A start time of 0 stands for no edition, which is why the start screen offers "Gioca"
        // and not "Continua".
        EXPECT_EQ(game().store().getStartGameTime(), 0);
        EXPECT_FALSE(game().store().checkUserEliminated());
        EXPECT_EQ(game().scenes().currentSceneName(), "StartScene");
        EXPECT_TRUE(game().scenes().overlayName().empty());
        EXPECT_NE(g.findText("Gioca"), nullptr);
        EXPECT_EQ(g.findText("Continua"), nullptr);
    }
}

}  // namespace
}  // namespace quivera::testing
