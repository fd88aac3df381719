/*
 * Drives the game's time keeping with a hand-set wall clock and checks what each update does to
 * energy, the player's three scores, the housemates and the diary. The fixture starts an edition,
 * then a test either refreshes the running session at a chosen time or makes a cold start at one.
 * Most effects depend on the time since an earlier update, so many tests refresh once at the start
 * to set that mark before they jump ahead. Scores are set just before a refresh because the
 * refresh itself changes them.
 */
#include <algorithm>
#include <vector>

#include "CoreFixture.h"

using namespace quivera;
using quivera::testing::CoreTest;

namespace {
constexpr int64_t DAY = TimeManager::SECONDS_PER_VIRTUAL_DAY;
// A real hour on the wall clock, unlike DAY, which is a virtual day. The day boundaries tested
// below lie 8640 seconds apart, so ten of these hours cover more than four virtual days.
constexpr int64_t HOUR = 3600;
}  // namespace

class TimeTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        c().startEdition("Giulia", "F");
    }
    // Declaring this would hide the start that the base class offers, so the using line below
    // brings it back. The two differ: start() reads the stored beginning of the edition, while
    // start(t) makes a cold start at time t.
    int64_t start() { return store().getStartGameTime(); }
    using CoreTest::start;
    // The order is simpatia, popolarita, fascino, the same as in setPlayer. The Stats rows of the
    // replay test run the other way round.
    void setAllOpponents(int s, int p, int f) {
        for (const auto& o : store().getOpponents()) {
            store().setOpponentSimpatia(o.name, s);
            store().setOpponentPopolarita(o.name, p);
            store().setOpponentFascino(o.name, f);
        }
    }
    void setPlayer(int s, int p, int f) {
        store().setSimpatia(s);
        store().setPopolarita(p);
        store().setFascino(f);
    }
    // A refresh at time t in the running session.
    void refreshAt(int64_t t) {
        // The clock has to move first, because refresh takes no time argument and works from the
        // clock.
        c().wallClock.set(t);
        time().refresh();
    }
};

// The first boundary falls at 8631 and not 8640, so a day changes nine seconds before a full
// multiple: (855351 + 9) / 8640 is 99, which makes it day 100. Without an argument the count runs
// on past the end, as 232 shows, while a day asked for by time stops at 100. The last day holds
// from day 100 onwards.
TEST_F(TimeTest, VirtualDayBoundaries) {
    struct Case {
        int64_t offset;
        int expectedWithoutArg;
        int expectedAt;
    } cases[] = {
        {0, 1, 1},          {8630, 1, 1},       {8631, 2, 2},       {855350, 99, 99},
        {855351, 100, 100}, {863990, 100, 100}, {863991, 101, 100}, {2000000, 232, 100},
    };
    for (const auto& k : cases) {
        c().wallClock.set(start() + k.offset);
        EXPECT_EQ(time().getVirtualDay(), k.expectedWithoutArg) << k.offset;
        EXPECT_EQ(time().getVirtualDay(start() + k.offset), k.expectedAt) << k.offset;
        EXPECT_EQ(time().isLastDay(), k.expectedAt == 100) << k.offset;
    }
    // Today is day 3 here, since 20009 / 8640 is a little over 2. The later time would be beyond
    // day 100 if today did not limit it.
    c().wallClock.set(start() + 20000);
    EXPECT_EQ(time().getVirtualDay(start() - 20), 1) << "a time before the start is the first day";
    EXPECT_EQ(time().getVirtualDay(start() + 900000), 3) << "never past today";
}

// One housemate fewer for every ten days completed, or 19 - (day - 1) / 10 in whole numbers: day
// 90 gives 19 - 8 = 11 and day 91 gives 10.
TEST_F(TimeTest, ExpectedHousematesFollowTheSchedule) {
    struct Case {
        int day, expected;
    } cases[] = {{1, 19}, {10, 19}, {11, 18}, {20, 18}, {21, 17}, {90, 11}, {91, 10}, {100, 10}};
    for (const auto& k : cases) EXPECT_EQ(time().getExpectedGuestsAtDay(k.day), k.expected);
}

TEST_F(TimeTest, DecayRoundsTwoPointsPerHourHalvesUp) {
    setAllOpponents(10, 10, 10);  // nobody outranks the player
    refreshAt(start());           // first update of the run: empty log, nothing happens
    EXPECT_EQ(store().getSimpatia(), 80);
    struct Case {
        int64_t minutes;
        int loss;
    } cases[] = {{45, 2}, {14, 0}, {15, 1}, {60, 2}, {0, 0}, {150, 5}};
    // The time adds up, so each case is measured from the refresh before it and rounded on its
    // own: 45 minutes are 1.5 points and cost 2, 14 minutes are 0.47 and cost nothing. No
    // remainder is carried over. After those 59 minutes a running total would already be paid up,
    // yet the next 15 minutes still cost 1.
    int64_t t = start();
    for (const auto& k : cases) {
        setPlayer(80, 80, 80);
        t += k.minutes * 60;
        refreshAt(t);
        EXPECT_EQ(store().getSimpatia(), 80 - k.loss) << k.minutes;
        EXPECT_EQ(store().getFascino(), 80 - k.loss) << k.minutes;
        EXPECT_EQ(store().getPopolarita(), 80 - k.loss) << k.minutes;
    }
}

TEST_F(TimeTest, ColdStartCatchesUpEnergyInWholeUnits) {
    struct Case {
        int energy;
        int expected;
    } cases[] = {{100, 400}, {300, 500}, {0, 300}};
    for (const auto& k : cases) {
        // Going back to the same moment gives every case the same 95 minutes: three whole
        // intervals of 1800 seconds at 100 energy each, with 300 seconds left over. So 100 becomes
        // 400, and 300 stops at the cap of 500 instead of reaching 600.
        c().wallClock.set(start() + 1000);
        store().setEnergy(k.energy);
        start(start() + 1000 + 95 * 60);
        EXPECT_EQ(store().getEnergy(), k.expected) << k.energy;
        EXPECT_EQ(time().nextUpdateInSec(), 1800) << "the part of an interval is dropped";
        // The loop makes three cold starts, and there must still be a single timer after each of
        // them.
        EXPECT_EQ(c().timers.pendingCount(), 1u);
        EXPECT_EQ(c().timers.remainingMs(time().energyTimer()), 1800 * 1000);
    }
}

TEST_F(TimeTest, EnergyTimerRegeneratesAndAnnouncesItself) {
    store().setEnergy(200);
    start(start() + 600);  // cold start during the edition arms the timer
    ASSERT_EQ(c().timers.pendingCount(), 1u);
    std::vector<EnergyAddedEvent> seen;
    auto sub =
        c().bus.subscribe<EnergyAddedEvent>([&](const EnergyAddedEvent& e) { seen.push_back(e); });
    // Less than one interval has gone by, so the 600 seconds count towards it and 1200 remain.
    // Only a catch-up of whole intervals starts again from 1800.
    int64_t wait = time().nextUpdateInSec();
    EXPECT_EQ(wait, 1200);
    // The wall clock counts seconds and the frame clock that runs the timers counts milliseconds.
    // Both move by the same span so that the timer falls due at the moment the game time says it
    // should.
    c().wallClock.advance(wait);
    c().frameClock.advance(uint64_t(wait) * 1000);
    c().timers.update();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "energyAddedEvent");
    EXPECT_EQ(seen[0].energy, 300);
    EXPECT_EQ(seen[0].nextupdate, 1800);
    EXPECT_EQ(c().timers.pendingCount(), 1u) << "it arms itself again";
    // Refreshes never start a second chain.
    time().refresh();
    time().refresh();
    EXPECT_EQ(c().timers.pendingCount(), 1u);
    // Capped at the maximum.
    store().setEnergy(500);
    c().wallClock.advance(1800);
    c().frameClock.advance(1800 * 1000);
    c().timers.update();
    EXPECT_EQ(store().getEnergy(), 500);
}

TEST_F(TimeTest, NoEditionMeansFullEnergyAndNoTimer) {
    time().resetGame();
    store().setEnergy(0);
    // A catch-up over ten hours could fill the energy as well, so it is the empty timer list that
    // tells this case from a running edition.
    start(start() + 10 * HOUR);
    EXPECT_EQ(store().getEnergy(), 500);
    EXPECT_EQ(c().timers.pendingCount(), 0u);
}

TEST_F(TimeTest, HousemateActionsStopAtTwentyOneAndWriteTheDiary) {
    setPlayer(100, 100, 100);
    refreshAt(start());
    // The count takes in the player's own entries too, so a difference of exactly 21 also shows
    // that the jump wrote nothing about the player.
    int before = int(store().database().queryInt("SELECT count(*) FROM QV_DIARIO").value_or(0));
    refreshAt(start() + 3 * DAY);  // 4320 virtual minutes x 19 housemates: far more than needed
    EXPECT_EQ(time().lastActionCount(), 21);
    int after = int(store().database().queryInt("SELECT count(*) FROM QV_DIARIO").value_or(0));
    EXPECT_EQ(after - before, 21);
    // Each action's text is a housemate's name, a space and one of the catalogue's messages.
    int matched = 0;
    store().database().query(
        "SELECT testo, opponentname, giorno FROM QV_DIARIO WHERE isplayerentry = 0", {},
        [&](const SqlRow& r) {
            std::string text = r.text(0), name = r.text(1);
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. A failed assertion leaves just the callback for that row, so the row
            // goes uncounted and the total below fails as well.
            ASSERT_EQ(text.rfind(name + " ", 0), 0u) << text;
            EXPECT_GE(r.integer(2), 1);
            // Three full days after the start is day 4, so no entry may carry a later day.
            EXPECT_LE(r.integer(2), 4);
            ++matched;
        });
    EXPECT_EQ(matched, 21);
    EXPECT_EQ(store().countNominatedOpponents(), 0) << "no nominations up to day 5";
}

TEST_F(TimeTest, NegativeActionsNominateAtMostFiveFromDaySix) {
    setPlayer(100, 100, 100);
    setAllOpponents(100, 100, 100);  // a mean of 100: almost every action is negative
    refreshAt(start());
    refreshAt(start() + 6 * DAY);
    EXPECT_GT(store().countNominatedOpponents(), 0);
    EXPECT_LE(store().countNominatedOpponents(), 5);
    // The second jump shows that five is a total for the house and not an allowance for each
    // refresh.
    refreshAt(start() + 7 * DAY);
    EXPECT_LE(store().countNominatedOpponents(), 5);
}

TEST_F(TimeTest, OnDayElevenTheLowestHousemateLeavesWithADiaryEntry) {
    setPlayer(100, 100, 100);
    auto opponents = store().getOpponents();
    const std::string weakest = opponents.back().name;
    setAllOpponents(90, 90, 90);
    // The gap of 85 points in each score is far wider than the few points an action moves, so the
    // random actions cannot change who is lowest.
    store().setOpponentSimpatia(weakest, 5);
    store().setOpponentPopolarita(weakest, 5);
    store().setOpponentFascino(weakest, 5);
    refreshAt(start());
    refreshAt(start() + 10 * DAY + 100);
    EXPECT_EQ(time().getVirtualDay(), 11);
    // The schedule allows 18 from day 11. The housemate who leaves stays in the list as inactive,
    // which is why the active ones are counted and the last row is looked at separately.
    EXPECT_EQ(store().countActiveOpponents(), 18);
    auto all = store().getOpponents();
    EXPECT_EQ(all.back().name, weakest);
    EXPECT_FALSE(all.back().active);
    auto found = store().database().queryInt(
        "SELECT giorno FROM QV_DIARIO WHERE opponentname = ? AND testo = ?",
        {weakest, weakest + " " + c().strings.text("OPPONENT_ELIMINATED")});
    EXPECT_EQ(found, 11);
}

TEST_F(TimeTest, AfterTenDaysTenHousematesRemain) {
    setPlayer(100, 100, 100);
    refreshAt(start());
    // A single refresh covers a hundred days, so it has to catch up on all nine departures, from
    // 19 down to 10. The clock then reads day 101, which still counts as the last day.
    refreshAt(start() + 100 * DAY);
    EXPECT_TRUE(time().isLastDay());
    EXPECT_EQ(store().countActiveOpponents(), 10);
}

TEST_F(TimeTest, PlayerIsNominatedWhenTheLowestHousemateOutscoresTheSum) {
    setAllOpponents(80, 80, 80);
    refreshAt(start());
    // Equal plain sums: no nomination (and no time passes, so nobody acts).
    setPlayer(90, 60, 90);  // 240, weighted lower than the housemates
    refreshAt(start());
    EXPECT_FALSE(store().checkUserNominated());

    // The sum is 239 against 240 for each housemate, one point short. The time is still the start,
    // so no decay blurs the comparison.
    setPlayer(79, 80, 80);
    c().app.unreadDiaryEvents = 0;
    refreshAt(start());
    EXPECT_TRUE(store().checkUserNominated());
    EXPECT_EQ(store().getUserNominatedDate(), start());
    auto diary = store().getDiarioEntries();
    ASSERT_FALSE(diary.empty());
    EXPECT_EQ(diary.front().testo, c().strings.text("USER_NOMINATED"));
    EXPECT_TRUE(diary.front().isplayerentry);
    EXPECT_EQ(c().app.unreadDiaryEvents, 1);

    // Still outscored more than seven virtual days later: eliminated.
    setPlayer(0, 0, 0);
    // The nomination is dated at the start, so this is exactly the limit and the player stays.
    // Elimination needs one second more, as the next refresh shows.
    refreshAt(start() + TimeManager::SECONDS_NOMINATED);
    EXPECT_FALSE(store().checkUserEliminated());
    setPlayer(0, 0, 0);
    refreshAt(start() + TimeManager::SECONDS_NOMINATED + 1);
    EXPECT_TRUE(store().checkUserEliminated());
}

TEST_F(TimeTest, ANominationIsNeverWithdrawn) {
    setAllOpponents(80, 80, 80);
    refreshAt(start());
    setPlayer(0, 0, 0);
    refreshAt(start());
    ASSERT_TRUE(store().checkUserNominated());
    setPlayer(100, 100, 100);
    // An hour costs two points a score, which leaves the player well ahead of the housemates. Only
    // the earlier nomination can explain the state checked here.
    refreshAt(start() + 3600);
    EXPECT_TRUE(store().checkUserNominated());
    EXPECT_FALSE(store().checkUserEliminated());
}

TEST_F(TimeTest, AClockThatGoesBackwardsTakesNothingAndCountsNothingTwice) {
    setAllOpponents(10, 10, 10);
    refreshAt(start() + HOUR);
    store().setEnergy(300);
    setPlayer(80, 80, 80);
    int diary = int(store().database().queryInt("SELECT count(*) FROM QV_DIARIO").value_or(0));

    refreshAt(start() - 5 * HOUR);  // the clock jumps back
    EXPECT_EQ(store().getSimpatia(), 80);
    EXPECT_EQ(store().getEnergy(), 300);
    EXPECT_EQ(store().database().queryInt("SELECT count(*) FROM QV_DIARIO"), diary);
    EXPECT_GE(time().nextUpdateInSec(), 0);
    EXPECT_LE(time().nextUpdateInSec(), 1800);

    // The jump back must not move the mark. Measured from five hours before the start, this
    // refresh would span 6.5 hours and take 13 points instead of 1.
    refreshAt(start() + HOUR + 30 * 60);  // back to the present: half an hour since the mark
    EXPECT_EQ(store().getSimpatia(), 79);

    // A cold start whose clock is behind the last regeneration gains nothing.
    store().setEnergy(100);
    // The clock is now three and a half hours behind the last energy change. Used as it is, that
    // negative span would take energy away and stretch the next wait beyond one interval.
    start(start() - 2 * HOUR);
    EXPECT_EQ(store().getEnergy(), 100);
    EXPECT_LE(time().nextUpdateInSec(), 1800);
    for (int v : {store().getSimpatia(), store().getFascino(), store().getPopolarita()}) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 100);
    }
}

TEST_F(TimeTest, FirstUpdateOfARunMeasuresBetweenTheLastTwoOpenings) {
    setAllOpponents(10, 10, 10);
    start(start() + 10);  // first cold start of the edition: one opening, zero minutes
    EXPECT_EQ(store().getSimpatia(), 80);
    EXPECT_EQ(time().previousUpdateTime(), start() + 10) << "the only opening is both";
    setPlayer(80, 80, 80);
    // A new run has no earlier refresh of its own to measure from, so the span comes from the two
    // opening times: three hours at two points each take 80 to 74.
    start(start() + 10 + 3 * HOUR);  // three hours between the two openings: 6 points
    EXPECT_EQ(store().getSimpatia(), 74);
}

// A game replayed from a seed must be the same game: for each housemate and virtual minute the
// 1-1000 draw, then for an action the 1-100 draw, the message, and fascino, popolarita and
// simpatia in that order. Any change to that order changes these entries and amounts.
TEST_F(TimeTest, TheHousematesActionsReplayTheSameForASeed) {
    setPlayer(100, 100, 100);
    setAllOpponents(50, 50, 50);
    refreshAt(start());
    // The diary is emptied and the seed set only after the first refresh, so neither its entries
    // nor any draws made before can shift the expected sequence.
    store().database().exec("DELETE FROM QV_DIARIO", {});
    c().random.seed(2026);
    refreshAt(start() + 6 * HOUR);
    ASSERT_EQ(time().lastActionCount(), 21);

    std::vector<std::string> who, texts;
    store().database().query(
        "SELECT opponentname, testo FROM QV_DIARIO WHERE isplayerentry = 0 ORDER BY rowid", {},
        [&](const SqlRow& r) {
            who.push_back(r.text(0));
            texts.push_back(r.text(1));
        });
    EXPECT_EQ(who,
              (std::vector<std::string>{
                  "Andrea", "Martina", "Santiago", "Vanessa", "Rocco",    "Andrea",   "Cruz",
                  "Sharon", "Lapo",    "Sharon",   "Aldo",    "Santiago", "Alvaro",   "Oscar",
                  "Sharon", "Oscar",   "Alvaro",   "Vanessa", "Marcello", "Santiago", "Vanessa"}));
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Andrea ha bussato a tutte le porte segrete, ma nessuna si è aperta.");
    EXPECT_EQ(texts[1],
              "Martina ha sfoggiato un look da copertina e ha fatto girare tutte le teste.");
    EXPECT_EQ(texts[2], "Santiago ha sbagliato occhiolino e ha fatto arrabbiare mezza Casa.");

    struct Stats {
        const char* name;
        int fascino, popolarita, simpatia;
    };
    // The columns are fascino, popolarita, simpatia, in the order they are drawn. Everyone began
    // at 50, so Martina's single action gave 5, 2 and 2. Linda does not appear among the names
    // above and must be unchanged.
    const Stats expected[] = {
        {"Alvaro", 58, 54, 54},  {"Aldo", 51, 53, 55},     {"Sharon", 53, 53, 52},
        {"Martina", 55, 52, 52}, {"Lapo", 51, 52, 55},     {"Oscar", 49, 51, 47},
        {"Cruz", 48, 49, 47},    {"Marcello", 45, 46, 49}, {"Rocco", 45, 47, 47},
        {"Vanessa", 49, 45, 47}, {"Santiago", 44, 47, 45}, {"Andrea", 45, 44, 45},
        {"Linda", 50, 50, 50},
    };
    const std::vector<Opponent> mates = store().getOpponents();
    for (const Stats& e : expected) {
        SCOPED_TRACE(e.name);
        auto it = std::find_if(mates.begin(), mates.end(),
                               [&](const Opponent& o) { return o.name == e.name; });
        ASSERT_NE(it, mates.end());
        EXPECT_EQ(it->fascino, e.fascino);
        EXPECT_EQ(it->popolarita, e.popolarita);
        EXPECT_EQ(it->simpatia, e.simpatia);
    }
}
