// The clock as phones set it: backwards, far back, to 1970, a month ahead, to 2100; a quick
// restart; the energy timer in the run an edition begins and after a recharge.
#include "CoreFixture.h"

using namespace quivera;
using quivera::testing::CoreTest;

namespace {

constexpr int64_t DAY = 86400;
constexpr int64_t VDAY = TimeManager::SECONDS_PER_VIRTUAL_DAY;
constexpr int64_t HOUR = 3600;

class ClockTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        c().startEdition("Giulia", "F");
        m_begun = store().getStartGameTime();
    }
    int64_t begun() const { return m_begun; }
    int diaryCount() {
        return int(store().database().queryInt("SELECT count(*) FROM QV_DIARIO").value_or(-1));
    }
    void expectInRange(const std::string& where) {
        for (int v : {store().getSimpatia(), store().getFascino(), store().getPopolarita()}) {
            EXPECT_GE(v, 0) << where;
            EXPECT_LE(v, 100) << where;
        }
        EXPECT_GE(store().getEnergy(), 0) << where;
        EXPECT_LE(store().getEnergy(), 500) << where;
        EXPECT_GE(time().nextUpdateInSec(), 0) << where;
        EXPECT_LE(time().nextUpdateInSec(), 1800) << where;
        auto& db = store().database();
        EXPECT_EQ(db.queryInt("SELECT count(*) FROM QV_DIARIO WHERE giorno < 1 OR giorno > 100"), 0)
            << where << ": every diary day within the edition";
    }
    // Housemates gone must be those the latest real day sends away, no more.
    void expectNobodyGoneEarly(int64_t latest, const std::string& where) {
        const int day = int(std::clamp<int64_t>((latest + 10 - begun() + VDAY - 1) / VDAY, 1, 100));
        EXPECT_GE(store().countActiveOpponents(), time().getExpectedGuestsAtDay(day)) << where;
        EXPECT_GE(store().countActiveOpponents(), 10) << where;
    }

private:
    int64_t m_begun = 0;
};

TEST_F(ClockTest, ClockJumpsOnARunningEditionKeepTheWorldWhole) {
    struct Case {
        const char* what;
        int64_t at;      // the clock of the next cold start
        bool backwards;  // behind what was already applied
    };
    const int64_t present = T0 + 5 * VDAY;
    const Case cases[] = {
        {"back a day", present - DAY, true},
        {"back 25 days", present - 25 * DAY, true},
        {"1970", 0, true},
        {"forward a month", present + 30 * DAY, false},
        {"2100", 4'102'444'800, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The same running edition each time: day six, a run that played for an hour.
        start(T0);
        c().startEdition("Giulia", "F");
        const int64_t b = store().getStartGameTime();
        start(b + 5 * VDAY);
        c().wallClock.set(b + 5 * VDAY + HOUR);
        time().refresh();
        const int64_t applied = b + 5 * VDAY + HOUR;
        const int stats = store().getSimpatia() + store().getFascino() + store().getPopolarita();
        const int diary = diaryCount();
        const int active = store().countActiveOpponents();
        const bool nominated = store().checkUserNominated();

        start(k.at, 9);
        c().wallClock.set(k.at + 60);
        time().refresh();
        expectInRange(k.what);
        EXPECT_TRUE(time().isEnergyTimerArmed());
        if (k.backwards) {
            // Time that ran backwards is no time at all, at a cold start as within a run.
            EXPECT_EQ(store().getSimpatia() + store().getFascino() + store().getPopolarita(),
                      stats);
            EXPECT_EQ(diaryCount(), diary);
            EXPECT_EQ(store().countActiveOpponents(), active);
            EXPECT_EQ(store().checkUserNominated(), nominated);
            EXPECT_FALSE(store().checkUserEliminated());
            EXPECT_EQ(store().getLastUpdateTime(), applied) << "the mark never moves back";
            // And the present comes back where it was left.
            start(applied + 30 * 60, 9);
            expectInRange(k.what);
            EXPECT_EQ(store().getSimpatia() + store().getFascino() + store().getPopolarita(),
                      std::max(0, stats - 3));
        } else {
            EXPECT_EQ(time().getVirtualDay(k.at), 100);
            EXPECT_TRUE(time().isLastDay());
            EXPECT_EQ(store().countActiveOpponents(), 10) << "the last day's housemates";
        }
        expectNobodyGoneEarly(std::max(applied, k.at + 60), k.what);
    }
}

TEST_F(ClockTest, AClockBeforeTheEditionsStartEliminatesNobody) {
    // --time-offset far back while the edition runs: the schedule reads the first day.
    for (int64_t back : {15 * DAY, 25 * DAY, T0}) {
        SCOPED_TRACE(back);
        c().wallClock.set(begun() - back);
        time().refresh();
        EXPECT_EQ(time().getVirtualDay(), 1);
        EXPECT_EQ(store().countActiveOpponents(), 19);
        expectInRange("before the start");
    }
}

TEST_F(ClockTest, ARestartAMinuteLaterDoesNotReplayTheRun) {
    start(begun() + 60);
    c().wallClock.set(begun() + 60 + 3 * HOUR);
    time().refresh();
    const int stats = store().getSimpatia();
    ASSERT_EQ(stats, 74) << "three hours of play cost 6 points";
    const int diary = diaryCount();

    start(begun() + 120 + 3 * HOUR);
    EXPECT_EQ(store().getSimpatia(), stats) << "a minute costs nothing";
    EXPECT_EQ(time().previousUpdateTime(), begun() + 60 + 3 * HOUR)
        << "the first update starts where the last run stopped";
    EXPECT_LE(diaryCount() - diary, 2) << "a minute of housemate actions, not three hours";
}

TEST_F(ClockTest, TheEnergyTimerRunsInTheRunAnEditionBegins) {
    // The edition began in this run (SetUp): the house screen's refresh arms the timer.
    EXPECT_FALSE(time().isEnergyTimerArmed());
    store().setEnergy(300);
    c().wallClock.advance(60);
    time().refresh();
    ASSERT_TRUE(time().isEnergyTimerArmed());
    const engine::TimerId first = time().energyTimer();
    time().refresh();
    EXPECT_EQ(time().energyTimer(), first) << "a refresh never arms a second one";
    c().wallClock.advance(1800 - 60);
    c().frameClock.advance(1800 * 1000);
    c().timers.update();
    EXPECT_EQ(store().getEnergy(), 400);
    EXPECT_TRUE(time().isEnergyTimerArmed());
    // The edition ends: nothing regenerates for an edition that is not there.
    time().resetGame();
    EXPECT_FALSE(time().isEnergyTimerArmed());
}

TEST_F(ClockTest, ARechargeMovesThePendingRegeneration) {
    store().setEnergy(200);
    start(begun() + 60);
    ASSERT_TRUE(time().isEnergyTimerArmed());
    c().wallClock.advance(11 * 60);
    c().frameClock.advance(11 * 60 * 1000);
    c().timers.update();
    // The energy store fills the energy 11 minutes into the interval.
    ASSERT_TRUE(store().rechargeEnergy(400, 0));
    EXPECT_EQ(time().nextUpdateInSec(), 1800);
    EXPECT_EQ(c().timers.remainingMs(time().energyTimer()), 1800 * 1000);
    c().wallClock.advance(1799);
    c().frameClock.advance(1799 * 1000);
    c().timers.update();
    EXPECT_EQ(store().getEnergy(), 400) << "no unit while the bar still counts down";
    c().wallClock.advance(1);
    c().frameClock.advance(1000);
    c().timers.update();
    EXPECT_EQ(store().getEnergy(), 500);
}

}  // namespace
