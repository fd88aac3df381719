// The dinner's customers as the play rolls them, without a display: who comes, in what order,
// how long they wait.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "minigames/DinnerCustomers.h"

namespace quivera::testing {
namespace {

// Rolls customers straight from the dealing class, with a fixed seed and a house list the test
// supplies, and counts who comes and how patient they are. A deal fills the list of those to come
// and each roll takes one from it; when it runs out, the house is asked again. With 400 rolls a
// level, even level 2's 14 values, 49 to 62, should each turn up.
TEST(DinnerCustomers, PatienceIsTheLevelsBasePlusADrawOfUpToItsExtra) {
    // Level 1 waits 30 s plus 1..6; level 12 has no extra at all.
    for (int levelId : {1, 2, 12}) {
        SCOPED_TRACE(levelId);
        const DinnerLevel& level = DinnerLevels::LEVELS[levelId - 1];
        const auto [low, high] = DinnerLevels::patienceRange(level);
        engine::Random random(7);
        DinnerCustomers customers([] { return std::vector<std::string>{"Anna", "Bruno"}; }, random);
        customers.deal();
        std::map<int, int> seen;
        for (int i = 0; i < 400; ++i) {
            const auto roll = customers.next(level, 3, 2);
            ASSERT_TRUE(roll);
            EXPECT_GE(roll->patience, low);
            EXPECT_LE(roll->patience, high);
            seen[roll->patience] += 1;
        }
        // Every value of the range comes up.
        EXPECT_EQ(static_cast<int>(seen.size()), high - low + 1);
    }
}

TEST(DinnerCustomers, EachHousemateComesTwiceARoundAndTheListIsReadAgainWhenItRunsOut) {
    engine::Random random(3);
    std::vector<std::string> house{"Anna", "Bruno", "Carla"};
    // The list is captured by reference, so the removal further down is seen when the class next
    // asks for the house.
    DinnerCustomers customers([&house] { return house; }, random);
    customers.deal();
    const DinnerLevel& level = DinnerLevels::LEVELS[0];
    std::map<std::string, int> firstRound;
    for (int i = 0; i < 6; ++i) {
        const auto roll = customers.next(level, 5, 1);
        ASSERT_TRUE(roll);
        EXPECT_EQ(roll->food, 5);
        EXPECT_EQ(roll->slot, 1);
        firstRound[roll->name] += 1;
    }
    EXPECT_EQ(firstRound, (std::map<std::string, int>{{"Anna", 2}, {"Bruno", 2}, {"Carla", 2}}));
    // Three housemates twice make six, so the sixth roll empties the list. It is not filled again
    // until the next roll asks for someone.
    EXPECT_TRUE(customers.toCome().empty());

    // Carla left the house meanwhile: the next round has only the two still in it.
    house.pop_back();
    std::map<std::string, int> secondRound;
    for (int i = 0; i < 4; ++i) secondRound[customers.next(level, 5, 1)->name] += 1;
    EXPECT_EQ(secondRound, (std::map<std::string, int>{{"Anna", 2}, {"Bruno", 2}}));
    // Six and four rolls add up across the rounds; a deal is what sets the count back to 0.
    EXPECT_EQ(customers.created(), 10) << "a new round is no new level";

    customers.deal();
    EXPECT_EQ(customers.created(), 0);
    EXPECT_EQ(customers.toCome().size(), 4u);
}

TEST(DinnerCustomers, AnEmptyHouseSendsNobody) {
    engine::Random random(1);
    DinnerCustomers customers([] { return std::vector<std::string>{}; }, random);
    customers.deal();
    EXPECT_FALSE(customers.next(DinnerLevels::LEVELS[0], 1, 3));
    // A roll that finds nobody gives no value and is not counted as a customer created.
    EXPECT_EQ(customers.created(), 0);
}

TEST(DinnerCustomers, ASeedReplaysTheSameCustomers) {
    auto rolls = [](uint64_t seed) {
        engine::Random random(seed);
        DinnerCustomers customers(
            [] {
                return std::vector<std::string>{"Anna", "Bruno", "Carla", "Dario"};
            },
            random);
        customers.deal();
        std::vector<std::pair<std::string, int>> out;
        // Four housemates twice make a round of eight, so 12 rolls also cover the start of a
        // second round, with its new order.
        for (int i = 0; i < 12; ++i) {
            const auto roll = customers.next(DinnerLevels::LEVELS[1], 2, 1);
            out.emplace_back(roll->name, roll->patience);
        }
        return out;
    };
    EXPECT_EQ(rolls(11), rolls(11));
    EXPECT_NE(rolls(11), rolls(12));
}

}  // namespace
}  // namespace quivera::testing
