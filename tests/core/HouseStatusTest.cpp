/*
 * Checks the house counters, the formatted texts and the choice of an edition's winner. The first
 * test feeds plain numbers to the formatting functions; the others start an edition, set the
 * statistics of player and housemates in the store, and read the result through readHouseStatus,
 * rankedChart or decideEditionOutcome. Those results are snapshots, so a test reads again after
 * changing the store. Chart and outcome must rank alike, which the tie tests pin down.
 */
#include "CoreFixture.h"
#include "managers/EditionOutcome.h"
#include "managers/HouseStatus.h"

using namespace quivera;
using quivera::testing::CoreTest;

TEST(HouseTexts, EnergyCountdownBadgeAndRank) {
    // Energy is shown in whole units of 100, rounded down: 499 still reads 4/5 and 5/5 needs the
    // full 500.
    struct E {
        int energy;
        const char* text;
    } energies[] = {{0, "0/5"}, {399, "3/5"}, {499, "4/5"}, {500, "5/5"}};
    for (const auto& k : energies) EXPECT_EQ(energyText(k.energy), k.text);
    // Seconds are padded to two digits, so 65 gives 1:05, and a time already past is held at 0:00.
    struct C {
        int64_t s;
        const char* text;
    } countdowns[] = {
        {59, "in 0:59"}, {65, "in 1:05"}, {600, "in 10:00"}, {1800, "in 30:00"}, {-3, "in 0:00"}};
    for (const auto& k : countdowns) EXPECT_EQ(countdownText(k.s), k.text);
    // Nothing unread gives an empty badge; the number shows up to 19 and turns into "!" from 20.
    struct B {
        int unread;
        const char* text;
    } badges[] = {{0, ""}, {1, "1"}, {19, "19"}, {20, "!"}, {250, "!"}};
    for (const auto& k : badges) EXPECT_EQ(unreadBadgeText(k.unread), k.text);
    EXPECT_EQ(rankLine(3), "SEI AL 3° POSTO");
}

using HouseStatusTest = CoreTest;

TEST_F(HouseStatusTest, CountersOfTheHouse) {
    c().startEdition("Giulia", "F");
    auto s = readHouseStatus(store(), time());
    // The count includes the player: 19 housemates and Giulia make 20.
    EXPECT_EQ(s.guestsText, "20 CONCORRENTI");
    EXPECT_EQ(s.nominatedText, "0 NOMINATI");
    EXPECT_EQ(s.eliminatedText, "0 ELIMINATI");
    EXPECT_EQ(s.day, 1);
    // The fraction is the day over the 100 days of an edition, so day 1 gives 0.01.
    EXPECT_DOUBLE_EQ(s.timelineFraction, 0.01);
    EXPECT_EQ(s.coinsText, "50");

    // One housemate out and the player nominated: the counters must move and also switch to the
    // singular, NOMINATO and ELIMINATO.
    store().deactivateOpponent(store().getActiveOpponents().back().name);
    store().setUserNominated();
    s = readHouseStatus(store(), time());
    EXPECT_EQ(s.guestsText, "19 CONCORRENTI");
    EXPECT_EQ(s.nominatedText, "1 NOMINATO");
    EXPECT_EQ(s.eliminatedText, "1 ELIMINATO");

    // 120 virtual days of 8640 seconds would lead to day 121; the day stops at 100.
    c().wallClock.advance(120 * 8640);
    EXPECT_EQ(readHouseStatus(store(), time()).day, 100);
}

TEST_F(HouseStatusTest, RanksNumberTheChartAndFindThePlayer) {
    c().startEdition("Giulia", "F");
    store().setSimpatia(100);
    store().setFascino(100);
    store().setPopolarita(100);
    auto chart = rankedChart(store());
    ASSERT_EQ(chart.size(), 20u);
    EXPECT_EQ(chart.front().order, 1);
    EXPECT_EQ(playerRank(chart), 1);
    store().setPopolarita(0);
    store().setSimpatia(0);
    store().setFascino(0);
    EXPECT_EQ(playerRank(rankedChart(store())), 20);
}

TEST_F(HouseStatusTest, ATieBetweenTwoHousematesAtTheEndNamesTheFirstInTheRanking) {
    c().startEdition("Giulia", "F");
    const std::vector<Opponent> mates = store().getOpponents();
    for (const auto& o : mates) {
        store().setOpponentSimpatia(o.name, 50);
        store().setOpponentFascino(o.name, 50);
        store().setOpponentPopolarita(o.name, 50);
    }
    // Two housemates share the top standing, away from either end of the list.
    for (const size_t i : {size_t(5), size_t(12)}) store().setOpponentPopolarita(mates[i].name, 80);
    store().setSimpatia(10);
    store().setFascino(10);
    store().setPopolarita(10);
    std::string firstRanked;
    // The chart holds the player too, so the first entry that is not the player is the housemate
    // the outcome must name.
    for (const RankedGuest& g : rankedChart(store()))
        if (!g.entry.isPlayer) {
            firstRanked = g.entry.name;
            break;
        }
    ASSERT_TRUE(firstRanked == mates[5].name || firstRanked == mates[12].name) << firstRanked;
    const EditionOutcome lost = decideEditionOutcome(store());
    EXPECT_FALSE(lost.isWinner);
    EXPECT_EQ(lost.winnerName, firstRanked);
}

TEST_F(HouseStatusTest, TheEndOfAnEditionTieGoesToThePlayer) {
    c().startEdition("Giulia", "F");
    for (const auto& o : store().getOpponents()) {
        store().setOpponentSimpatia(o.name, 50);
        store().setOpponentFascino(o.name, 50);
        store().setOpponentPopolarita(o.name, 50);
    }
    const std::string best = store().getOpponents().front().name;
    store().setOpponentPopolarita(best, 80);  // standing 130
    // Minigame points do not enter the standing; they form the points of the outcome, 1200 for a
    // loser and 1200 + 5000 = 6200 for the winner.
    store().increaseTotalMinigameScore(1200);

    // The standing is the mean of simpatia and fascino plus popolarita: (60 + 40) / 2 + 80 = 130.
    store().setSimpatia(60);
    store().setFascino(40);
    store().setPopolarita(80);  // standing 130: equal
    auto won = decideEditionOutcome(store());
    EXPECT_TRUE(won.isWinner);
    EXPECT_EQ(won.points, 6200);
    EXPECT_EQ(won.winnerName, "Giulia");
    EXPECT_EQ(
        won.facebookText,
        "Ho appena vinto con l'app del Quivera e ho fatto 6200 punti. Chi riesce a battermi?");

    store().setPopolarita(79);  // one point less
    auto lost = decideEditionOutcome(store());
    EXPECT_FALSE(lost.isWinner);
    EXPECT_EQ(lost.points, 1200);
    EXPECT_EQ(lost.winnerName, best);
    EXPECT_EQ(lost.shortMessage,
              "Sono ormai fuori dalla casa del Quivera e ho fatto 1200 punti. Si potrà fare di "
              "meglio? #QVTV");

    store().setUserEliminated();
    auto out = decideEditionOutcome(store());
    EXPECT_TRUE(out.eliminated);
    EXPECT_FALSE(out.isWinner);
    EXPECT_EQ(out.points, 1200);
}
