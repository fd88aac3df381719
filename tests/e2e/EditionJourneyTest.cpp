// Editions lived through the real screens on the manual wall clock: days away with a housemate
// leaving, a nomination told once, an elimination that ends in "Che peccato!" and a fresh start
// screen; and an edition that reaches its last day, warned first, then won or lost by a point.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "Game.h"
#include "engine/scene/SceneManager.h"
#include "screens/GameOverScene.h"
#include "screens/MainScene.h"
#include "support/GameHarness.h"

namespace quivera::testing {
namespace {

constexpr int64_t VIRTUAL_DAY = 8640;

class EditionJourney : public ::testing::Test {
protected:
    Game& game() { return g.game(); }

    // The store's side of a new edition, as the creator and the team screen leave it, with the
    // housemates weak enough that a player at the top never falls below them by accident.
    void startEdition(int housemateStats) {
        game().time().resetGame();
        game().store().renameCurrentUser("Giulia", "F");
        game().time().maximizeEnergy();
        for (const TeamMember& m : game().rules().getTeamParameters("F", "Giulia"))
            game().store().addOpponent(m.name, m.gender, housemateStats, housemateStats,
                                       housemateStats);
        setPlayer(100, 100, 100);
        game().store().setStartGame();
        m_start = game().store().getStartGameTime();
        game().store().addHelpShown("MainScene");
        // The game is opened again with the edition running, so the start screen offers it.
        g.relaunch(1);
    }
    void setPlayer(int pop, int fas, int sim) {
        game().store().setPopolarita(pop);
        game().store().setFascino(fas);
        game().store().setSimpatia(sim);
    }
    void tapCentre(engine::DisplayObject* obj) {
        ASSERT_NE(obj, nullptr);
        engine::Bounds b = obj->contentBounds();
        g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    // From the start screen, as the player does.
    void continueToHouse() {
        ASSERT_EQ(game().scenes().currentSceneName(), "StartScene");
        tapCentre(g.findText("Continua"));
        g.settle();
        ASSERT_EQ(game().scenes().currentSceneName(), "MainScene");
    }
    void leaveForStart() {
        game().scenes().gotoScene("StartScene");
        g.settle();
    }
    // Leaves through a housemate's card and comes back with "<< INDIETRO".
    void visitACardAndComeBack() {
        tapCentre(house().tiles()[1].get());
        g.settle();
        ASSERT_EQ(game().scenes().currentSceneName(), "CharacterScene");
        engine::DisplayObject* back = nullptr;
        for (engine::DisplayObject* o : g.harness().findAll("backButton"))
            if (engine::testing::Harness::isShown(o)) back = o;
        tapCentre(back);
        g.settle();
        ASSERT_EQ(game().scenes().currentSceneName(), "MainScene");
    }
    MainScene& house() {
        auto* s = dynamic_cast<MainScene*>(game().scenes().getScene("MainScene"));
        EXPECT_NE(s, nullptr);
        return *s;
    }
    std::string text(const char* key) { return game().strings().text(key); }
    int alertsTitled(const std::string& title) {
        return static_cast<int>(std::count_if(g.alert().shown.begin(), g.alert().shown.end(),
                                              [&](const auto& a) { return a.title == title; }));
    }
    bool nominationNoticeShown() {
        return game().scenes().overlayName() == sceneName(SceneId::Alert);
    }
    void dismissNotice() {
        if (!nominationNoticeShown()) return;
        game().scenes().hideOverlay();
        g.settle();
    }

    GameHarness g;
    int64_t m_start = 0;
};

TEST_F(EditionJourney, DaysAwayANominationAndTheElimination) {
    startEdition(30);
    continueToHouse();
    EXPECT_EQ(house().guestsLabel()->text(), "20 CONCORRENTI");
    EXPECT_EQ(house().eliminatedLabel()->text(), "0 ELIMINATI");
    EXPECT_EQ(house().dayLabel()->text(), "1");

    // Eleven virtual days away: the weakest housemate has left the house.
    leaveForStart();
    g.harness().wallClock().advance(11 * VIRTUAL_DAY);
    continueToHouse();
    EXPECT_TRUE(g.alert().shown.empty());
    EXPECT_EQ(house().dayLabel()->text(), "12");
    EXPECT_EQ(house().guestsLabel()->text(), "19 CONCORRENTI");
    EXPECT_EQ(house().eliminatedLabel()->text(), "1 ELIMINATO");
    std::string gone;
    for (const Opponent& o : game().store().getOpponents())
        if (!o.active) gone = o.name;
    ASSERT_FALSE(gone.empty());
    const std::string leaving = gone + " " + text("OPPONENT_ELIMINATED");
    bool diaryTellsIt = false;
    for (const DiaryEntry& e : game().store().getDiarioEntries())
        diaryTellsIt |= e.testo == leaving && e.giorno == 12;
    EXPECT_TRUE(diaryTellsIt) << leaving;
    const GuestTile& last = *house().tiles().back();
    EXPECT_EQ(last.record.name, gone);
    EXPECT_FALSE(last.record.active);
    EXPECT_EQ(last.frame->fillColor, GuestTile::INACTIVE_TINT);
    EXPECT_EQ(last.badge, nullptr);
    EXPECT_FALSE(nominationNoticeShown());

    // Days without playing: every housemate now outscores the player.
    setPlayer(5, 5, 5);
    leaveForStart();
    g.harness().wallClock().advance(2 * VIRTUAL_DAY);
    continueToHouse();
    EXPECT_TRUE(game().store().checkUserNominated());
    ASSERT_TRUE(nominationNoticeShown()) << "the nomination is told";
    EXPECT_NE(g.findText(text("USER_NOMINATED_ALERTTITLE")), nullptr);
    EXPECT_NE(house().nominatedLabel()->text(), "0 NOMINATI");
    dismissNotice();
    visitACardAndComeBack();
    EXPECT_FALSE(nominationNoticeShown()) << "told once per run";
    EXPECT_TRUE(g.alert().shown.empty());

    // More than seven virtual days later, still outscored, the player is out.
    leaveForStart();
    g.harness().wallClock().advance(8 * VIRTUAL_DAY);
    continueToHouse();
    EXPECT_TRUE(game().store().checkUserEliminated());
    ASSERT_TRUE(g.alert().isShowing());
    EXPECT_EQ(g.alert().shown.back().title, text("USER_ELIMINATED_ALERTTITLE"));
    EXPECT_EQ(g.alert().shown.back().message, text("USER_ELIMINATED_ALERTMESSAGE"));
    EXPECT_EQ(g.alert().shown.back().buttons, std::vector<std::string>{"OK"});
    EXPECT_NE(game().scenes().overlayName(), "GameOverScene") << "the alert comes first";
    g.alert().press("OK");
    g.settle();
    ASSERT_EQ(game().scenes().overlayName(), "GameOverScene");
    auto* over = dynamic_cast<GameOverScene*>(game().scenes().overlay());
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->popup()->title->text(), "Che peccato!");
    EXPECT_EQ(g.alert().shown.size(), 1u) << "no second alert on the same arrival";

    tapCentre(over->popup()->confirmButton.get());
    g.settle();
    EXPECT_EQ(game().scenes().currentSceneName(), "StartScene");
    EXPECT_NE(g.findText("Gioca"), nullptr);
    EXPECT_EQ(game().store().getStartGameTime(), 0);
}

TEST_F(EditionJourney, AnEliminatedPlayerHearsNoNominationNotice) {
    startEdition(30);
    continueToHouse();
    setPlayer(0, 0, 0);
    leaveForStart();
    g.harness().wallClock().advance(VIRTUAL_DAY);
    continueToHouse();
    ASSERT_TRUE(game().store().checkUserNominated());
    dismissNotice();

    // A new run of the app, long after: found eliminated, and nothing about the nomination.
    g.relaunch(8 * VIRTUAL_DAY);
    ASSERT_FALSE(game().application().hasNotifiedNomination);
    game().store().addHelpShown("MainScene");
    continueToHouse();
    EXPECT_TRUE(game().store().checkUserEliminated());
    EXPECT_FALSE(nominationNoticeShown());
    ASSERT_EQ(g.alert().shown.size(), 1u);
    EXPECT_EQ(g.alert().shown[0].title, text("USER_ELIMINATED_ALERTTITLE"));
}

struct LastDayCase {
    const char* name;
    int playerPopolarita;  // the rival stands at 70 + 35 + 35 = 140
    bool won;
};
void PrintTo(const LastDayCase& c, std::ostream* os) {
    *os << c.name;
}

class LastDayJourney : public EditionJourney, public ::testing::WithParamInterface<LastDayCase> {};

TEST_P(LastDayJourney, WarningFirstThenTheEnd) {
    const LastDayCase& c = GetParam();
    startEdition(30);
    game().store().increaseTotalMinigameScore(4200);
    continueToHouse();
    leaveForStart();
    g.harness().wallClock().set(m_start + 99 * VIRTUAL_DAY);
    ASSERT_EQ(game().time().getVirtualDay(), 100);

    // The first arrival on the last day only warns, after any notice.
    continueToHouse();
    dismissNotice();
    ASSERT_TRUE(g.alert().isShowing());
    EXPECT_EQ(g.alert().shown.back().title, text("GAMEWILLEND_ALERTTITLE"));
    EXPECT_EQ(g.alert().shown.back().message, text("GAMEWILLEND_ALERTMESSAGE"));
    g.alert().press("OK");
    g.settle();
    EXPECT_NE(game().scenes().overlayName(), "GameOverScene");
    EXPECT_EQ(house().guestsLabel()->text(), "11 CONCORRENTI");
    EXPECT_EQ(house().eliminatedLabel()->text(), "9 ELIMINATI");
    EXPECT_NEAR(house().timelineThumb()->x, 302, 0.01);

    // A restart of the app on the last day warns again before anything ends.
    g.relaunch(60);
    game().store().addHelpShown("MainScene");
    continueToHouse();
    dismissNotice();
    ASSERT_TRUE(g.alert().isShowing());
    EXPECT_EQ(g.alert().shown.back().title, text("GAMEWILLEND_ALERTTITLE"));
    g.alert().press("OK");
    g.settle();

    // Standings for the end: one rival, everybody else far behind.
    std::vector<Opponent> active = game().store().getActiveOpponents();
    ASSERT_EQ(active.size(), 10u);
    for (const Opponent& o : active) {
        game().store().setOpponentPopolarita(o.name, 10);
        game().store().setOpponentFascino(o.name, 10);
        game().store().setOpponentSimpatia(o.name, 10);
    }
    const std::string rival = active.back().name;
    game().store().setOpponentPopolarita(rival, 70);
    game().store().setOpponentFascino(rival, 70);
    game().store().setOpponentSimpatia(rival, 70);
    setPlayer(c.playerPopolarita, 70, 70);

    // Out and back in: the edition ends.
    visitACardAndComeBack();
    ASSERT_TRUE(g.alert().isShowing());
    EXPECT_EQ(g.alert().shown.back().title, text("GAMEENDED_ALERTTITLE"));
    EXPECT_EQ(g.alert().shown.back().message, text("GAMEENDED_ALERTMESSAGE"));
    g.alert().press("OK");
    g.settle();
    ASSERT_EQ(game().scenes().overlayName(), "GameOverScene");
    auto* over = dynamic_cast<GameOverScene*>(game().scenes().overlay());
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->outcome().isWinner, c.won);
    EXPECT_EQ(over->outcome().points, c.won ? 9200 : 4200);
    EXPECT_EQ(over->outcome().winnerName, c.won ? std::string("Giulia") : rival);
    EXPECT_EQ(over->popup()->title->text(), c.won ? "HAI VINTO!" : "PECCATO!");
    EXPECT_EQ(g.analytics().count(c.won ? "matchWon" : "matchLose"), 1);

    tapCentre(over->popup()->closeButton.get());
    g.settle();
    EXPECT_EQ(game().scenes().currentSceneName(), "StartScene");
    EXPECT_NE(g.findText("Gioca"), nullptr);
    EXPECT_EQ(game().store().getStartGameTime(), 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LastDayJourney,
                         ::testing::Values(LastDayCase{"TieWins", 70, true},
                                           LastDayCase{"OnePointShortLoses", 69, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quivera::testing
