/*
 * Checks the game's rules: the minigame catalogue, the normalizing of scores and the drawing of
 * the 19 housemates. GameManager draws from a generator passed in by the test, so a seed decides
 * the whole team. Some tests demand properties that hold over many seeds; others fix the order of
 * the draws, because a draw added, dropped or moved changes every later value for the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "managers/GameManager.h"

using namespace quivera;

TEST(GameManager, CatalogueIsInIdOrderWithDinnerFourthInTheList) {
    engine::Random random(1);
    GameManager rules(random);
    ASSERT_EQ(rules.minigames().size(), 6u);
    for (int id = 1; id <= 6; ++id) EXPECT_EQ(rules.minigame(id)->id, id);
    EXPECT_EQ(rules.minigame(5)->gamename, "dinner");
    // Id and place in the list are separate: minigames 4 and 5 swap places, so one may not stand
    // in for the other. Ids outside 1 to 6 give a null pointer.
    EXPECT_EQ(rules.minigame(5)->order, 4);
    EXPECT_EQ(rules.minigame(4)->order, 5);
    EXPECT_EQ(rules.minigame(0), nullptr);
    EXPECT_EQ(rules.minigame(7), nullptr);
    EXPECT_EQ(rules.minigameByName("wink")->perfectScore, 70000);
    EXPECT_EQ(rules.rooms().front(), "CUCINA");
}

TEST(GameManager, NormalizedScores) {
    engine::Random random(1);
    GameManager rules(random);
    // Minigame 1 gives a point per 250. 12499 / 250 = 49.996 becomes 49 and -100 / 250 = -0.4
    // becomes -1, so the result is rounded down, not towards zero. 116 shows there is no cap at
    // 100, and the unknown id 9 gives 0.
    struct Case {
        double score;
        int id;
        int expected;
    } cases[] = {{25000, 1, 100}, {12499, 1, 49}, {7000, 2, 116},
                 {0, 3, 0},       {-100, 1, -1},  {5, 9, 0}};
    for (const auto& k : cases) EXPECT_EQ(rules.getNormalizedScore(k.score, k.id), k.expected);
}

// The team's invariants hold whatever the generator draws.
TEST(GameManager, EveryTeamHasNineteenDistinctBalancedHousemates) {
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        engine::Random random(seed);
        GameManager rules(random);
        // Both sexes and two names take turns, so the rule that no housemate bears the player's
        // name is tried in different pairings.
        std::string sex = seed % 2 ? "M" : "F";
        std::string name = seed % 3 ? "Lapo" : "Giulia";
        auto team = rules.getTeamParameters(sex, name);
        ASSERT_EQ(team.size(), 19u) << seed;
        std::set<std::string> names;
        int men = 0;
        for (const auto& m : team) {
            names.insert(m.name);
            EXPECT_NE(m.name, name);
            // The three statistics share 240 points. With simpatia and fascino between 70 and 90,
            // popolarita runs from 240 - 90 - 90 = 60 to 240 - 70 - 70 = 100.
            EXPECT_EQ(m.simpatia + m.fascino + m.popolarita, 240);
            EXPECT_NE(m.simpatia, 80);
            EXPECT_NE(m.fascino, 80);
            EXPECT_GE(m.simpatia, 70);
            EXPECT_LE(m.simpatia, 90);
            EXPECT_GE(m.popolarita, 60);
            EXPECT_LE(m.popolarita, 100);
            EXPECT_TRUE(m.active);
            men += m.gender == "M";
        }
        EXPECT_EQ(names.size(), 19u) << seed;
        // 6 to 10 men among the 20 guests, the player included.
        int guestsMen = men + (sex == "M");
        EXPECT_GE(guestsMen, 6);
        EXPECT_LE(guestsMen, 10);
    }
}

// The first draws decide the share of men: a sign (1: minus), then the deviation.
TEST(GameManager, GenderSplitFollowsTheDrawnPercentage) {
    // Find seeds whose first two draws give p = 50 and p = 30, then check the split.
    auto pFor = [](uint64_t seed) {
        // Repeats the first two draws of getTeamParameters in the same order: a sign of 1 and a
        // deviation of 10 give 30, a sign of 2 and 10 give 50.
        engine::Random r(seed);
        int64_t sign = r.random(1, 2);
        int64_t m = r.random(1, 10);
        return 40 + (sign == 1 ? -m : m);
    };
    uint64_t seed50 = 0, seed30 = 0;
    // The limit keeps the search finite; a seed not found stays 0 and fails the assertion below.
    for (uint64_t s = 1; (!seed50 || !seed30) && s < 100000; ++s) {
        if (!seed50 && pFor(s) == 50) seed50 = s;
        if (!seed30 && pFor(s) == 30) seed30 = s;
    }
    ASSERT_TRUE(seed50 && seed30);
    auto count = [](uint64_t seed, const std::string& sex) {
        engine::Random random(seed);
        GameManager rules(random);
        auto team = rules.getTeamParameters(sex, "Nessuno");
        return std::count_if(team.begin(), team.end(), [](auto& m) { return m.gender == "M"; });
    };
    // 50% of the 20 guests is 10 men, and the player is one of them, which leaves 9. 30% is 6, all
    // housemates when the player is a woman.
    EXPECT_EQ(count(seed50, "M"), 9);
    EXPECT_EQ(count(seed30, "F"), 6);
}

TEST(GameManager, PoolsStayShuffledBetweenGenerations) {
    engine::Random random(3);
    GameManager rules(random);
    rules.getTeamParameters("M", "x");
    // A copy, as auto drops any reference; otherwise the pool would be compared with itself.
    auto afterFirst = rules.malePool();
    rules.getTeamParameters("M", "x");
    EXPECT_NE(rules.malePool(), afterFirst);
    auto sorted = rules.malePool();
    std::sort(sorted.begin(), sorted.end());
    // Once sorted, equal names would be neighbours, so finding none shows that shuffling neither
    // doubled nor lost one of the 16.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(sorted.size(), 16u);
}

// The team of one seed, pinned: the share of men, the two pools' shuffles, simpatia then fascino
// for each member, and the last shuffle all come in a fixed order of draws.
TEST(GameManager, ATeamReplaysTheSameForASeed) {
    engine::Random random(2026);
    GameManager rules(random);
    struct Member {
        const char* name;
        const char* gender;
        int simpatia, fascino, popolarita;
    };
    // Each row adds up to 240, as in 78 + 75 + 87. Six of the 19 are men, which is 30% of the 20
    // guests with a woman as player. A deliberate change to the order of draws means replacing the
    // whole table.
    const Member expected[] = {
        {"Barbara", "F", 78, 75, 87},   {"Claudia", "F", 73, 71, 96}, {"Geremia", "M", 75, 89, 76},
        {"Bianca", "F", 82, 87, 71},    {"Noemi", "F", 70, 85, 85},   {"Linda", "F", 87, 71, 82},
        {"Vanessa", "F", 78, 85, 77},   {"Pamela", "F", 87, 84, 69},  {"Martina", "F", 84, 89, 67},
        {"Priscilla", "F", 82, 72, 86}, {"Eva", "F", 70, 77, 93},     {"Chantal", "F", 85, 86, 69},
        {"Rocco", "M", 72, 81, 87},     {"Oscar", "M", 83, 90, 67},   {"Melissa", "F", 77, 74, 89},
        {"Lara", "F", 90, 87, 63},      {"Andrea", "M", 78, 87, 75},  {"Alvaro", "M", 81, 71, 88},
        {"Mario", "M", 76, 70, 94},
    };
    const auto team = rules.getTeamParameters("F", "Giulia");
    // Stops here on a wrong size, as the loop uses the team's index in `expected`.
    ASSERT_EQ(team.size(), std::size(expected));
    for (size_t i = 0; i < team.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(team[i].name, expected[i].name);
        EXPECT_EQ(team[i].gender, expected[i].gender);
        EXPECT_EQ(team[i].simpatia, expected[i].simpatia);
        EXPECT_EQ(team[i].fascino, expected[i].fascino);
        EXPECT_EQ(team[i].popolarita, expected[i].popolarita);
    }
}
