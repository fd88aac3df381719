// The twenty-two services of the dinner: customer places, patience, and for each of one or two
// belts the gap between dishes, the speed (its sign is the direction) and the ring of dishes.
#pragma once

#include <array>
#include <utility>

namespace quivera {

struct DinnerLevel {
    int numActiveCustomers;
    double customerTolerance;          // minutes
    double customerToleranceVariance;  // share of the base patience that may be added
    int belts;
    std::array<double, 2> foodGap;    // hundreds of points
    std::array<double, 2> beltSpeed;  // positive: dishes move right
    std::array<int, 2> numFood;
    int timeToReplenish;  // seconds
    int targetObjs;
};

namespace DinnerLevels {

inline constexpr int DISHES = 13;       // codes 1..13
inline constexpr int EMPTY_PLACE = 14;  // a ring position without a dish

inline constexpr std::array<DinnerLevel, 22> LEVELS = {{
    {1, 0.5, 0.2, 1, {0.8, 0}, {2, 0}, {4, 0}, 3, 5},
    {2, 0.8, 0.3, 2, {1, 0.7}, {1, -2}, {7, 10}, 5, 10},
    {2, 0.7, 0.4, 2, {0.7, 0.8}, {-1.5, 2}, {11, 9}, 5, 11},
    {2, 0.7, 0.5, 2, {0.8, 0.6}, {-2, -2.2}, {10, 12}, 4, 12},
    {3, 0.4, 0.3, 2, {0.6, 0.7}, {2.8, -2.4}, {12, 10}, 4, 14},
    {3, 0.4, 0.4, 2, {0.8, 0.6}, {3.2, 3.9}, {15, 11}, 3, 15},
    {3, 0.35, 0.5, 2, {0.8, 0.6}, {-4.2, 3.9}, {15, 11}, 3, 16},
    {3, 0.35, 0.6, 2, {0.8, 0.6}, {-4.6, -4.9}, {15, 11}, 3, 18},
    {3, 0.3, 0.6, 2, {0.8, 0.6}, {4.6, 5}, {15, 11}, 3, 18},
    {1, 0.15, 0.6, 1, {0.6, 0}, {7, 0}, {20, 0}, 1, 19},
    {3, 0.2, 0.3, 2, {0.6, 0.6}, {7, -6}, {15, 18}, 2, 18},
    {3, 0.15, 0.2, 2, {0.6, 0.6}, {-7, 6}, {15, 18}, 2, 18},
    {3, 0.15, 0.2, 2, {0.6, 0.6}, {7.5, -6.5}, {15, 18}, 3, 18},
    {3, 0.15, 0.2, 2, {0.6, 0.6}, {-7.5, 7.5}, {18, 16}, 3, 18},
    {3, 0.15, 0.2, 2, {0.6, 0.6}, {5.5, 7.5}, {18, 16}, 3, 18},
    {3, 0.15, 0.2, 2, {0.6, 0.6}, {-6.5, -8}, {18, 16}, 3, 18},
    {3, 0.1, 0.2, 2, {0.6, 0.6}, {-6.5, 8}, {18, 16}, 2, 18},
    {3, 0.1, 0.2, 2, {0.6, 0.7}, {7, -8}, {18, 16}, 2, 18},
    {3, 0.1, 0.2, 2, {0.6, 0.7}, {-7, -8}, {18, 16}, 2, 18},
    {3, 0.1, 0.2, 2, {0.6, 0.7}, {7, 8}, {18, 16}, 2, 18},
    {3, 0.1, 0.2, 2, {0.6, 0.7}, {7, -8}, {18, 16}, 2, 18},
    {3, 0.1, 0.2, 2, {0.6, 0.7}, {7, -8}, {18, 16}, 2, 18},
}};

// Whole seconds of patience: the base, and the most that may be added at random (0 or more).
int basePatience(const DinnerLevel& level);
int extraPatience(const DinnerLevel& level);
// The shortest and longest patience a customer of the level can have.
std::pair<int, int> patienceRange(const DinnerLevel& level);

}  // namespace DinnerLevels
}  // namespace quivera
