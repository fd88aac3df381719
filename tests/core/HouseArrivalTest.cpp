// What an arrival in the house tells, on the core alone: the catch-up runs first, then the
// elimination, the nomination notice and the last day's alert are decided.
#include <optional>
#include <ostream>

#include "CoreFixture.h"
#include "managers/HouseArrival.h"

using namespace quivera;
using quivera::testing::CoreTest;

namespace {

constexpr int64_t DAY = TimeManager::SECONDS_PER_VIRTUAL_DAY;

class ArrivalTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        c().startEdition("Giulia", "F");
        // Nobody in the house outscores a player at the top of every statistic.
        setPlayer(100);
        arrival.emplace(time(), store(), c().app);
    }
    void setPlayer(int v) {
        store().setSimpatia(v);
        store().setPopolarita(v);
        store().setFascino(v);
    }
    // Every housemate above a player who has nothing: the next catch-up nominates her.
    void outscorePlayer() {
        for (const auto& o : store().getOpponents()) {
            store().setOpponentSimpatia(o.name, 80);
            store().setOpponentPopolarita(o.name, 80);
            store().setOpponentFascino(o.name, 80);
        }
        setPlayer(0);
    }
    void onDay(int day) { c().wallClock.set(store().getStartGameTime() + (day - 1) * DAY); }

    std::optional<HouseArrival> arrival;
};

struct Case {
    const char* name;
    bool nominated, alreadyNotified, eliminated, lastDay;
    ArrivalNews news;
};
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class ArrivalCases : public ArrivalTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ArrivalCases, TellWhatTheArrivalMustShow) {
    const Case& k = GetParam();
    if (k.nominated) outscorePlayer();
    c().app.hasNotifiedNomination = k.alreadyNotified;
    if (k.eliminated) store().setUserEliminated();
    onDay(k.lastDay ? 100 : 2);

    const ArrivalNews news = arrival->arrive();
    EXPECT_EQ(news.eliminated, k.news.eliminated);
    EXPECT_EQ(news.nominationNotice, k.news.nominationNotice);
    EXPECT_EQ(news.lastDay, k.news.lastDay);
    // The notice is told once a run: given now or before, it is marked as given.
    EXPECT_EQ(c().app.hasNotifiedNomination, k.alreadyNotified || k.news.nominationNotice);
}

INSTANTIATE_TEST_SUITE_P(
    House, ArrivalCases,
    ::testing::Values(
        Case{"anOrdinaryDay", false, false, false, false, {}},
        // The nomination comes from the catch-up itself: nothing had nominated her before.
        Case{"nominatedByTheCatchUp", true, false, false, false, {.nominationNotice = true}},
        Case{"nominationAlreadyTold", true, true, false, false, {}},
        Case{"eliminatedStandsAlone", true, false, true, false, {.eliminated = true}},
        Case{"theLastDay", false, false, false, true, {.lastDay = true}},
        Case{"theLastDayWithTheNotice",
             true,
             false,
             false,
             true,
             {.nominationNotice = true, .lastDay = true}},
        Case{"eliminatedOnTheLastDay", false, false, true, true, {.eliminated = true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArrivalTest, TheNoticeIsToldOnceARun) {
    outscorePlayer();
    EXPECT_TRUE(arrival->arrive().nominationNotice);
    EXPECT_FALSE(arrival->arrive().nominationNotice);
}

TEST_F(ArrivalTest, TheLastDayWarnsUntilReadThenEndsTheEdition) {
    onDay(100);
    ASSERT_TRUE(arrival->arrive().lastDay);
    EXPECT_EQ(arrival->lastDayAlert(), LastDayAlert::WillEnd);
    // Not read (another alert was up): the next arrival warns again.
    ASSERT_TRUE(arrival->arrive().lastDay);
    EXPECT_EQ(arrival->lastDayAlert(), LastDayAlert::WillEnd);
    arrival->lastDayWarningRead();
    ASSERT_TRUE(arrival->arrive().lastDay);
    EXPECT_EQ(arrival->lastDayAlert(), LastDayAlert::Ended);
}

TEST_F(ArrivalTest, ANewEditionForgetsTheLastDaysWarning) {
    onDay(100);
    arrival->arrive();
    arrival->lastDayWarningRead();
    c().startEdition("Giulia", "F");
    setPlayer(100);
    EXPECT_FALSE(arrival->arrive().lastDay);
    EXPECT_FALSE(arrival->lastDayWarningGiven());
    onDay(100);
    ASSERT_TRUE(arrival->arrive().lastDay);
    EXPECT_EQ(arrival->lastDayAlert(), LastDayAlert::WillEnd);
}

}  // namespace
