// The boards of the flirting game: grid, seconds, the share of winks to catch and the three
// faces (idle, wink, frown) with the chance of each at a change and how long it is held.
#pragma once

#include <array>
#include <vector>

namespace quivera {

struct WinkFace {
    const char* name;  // the picture is "images/<name>.png", drawn at 100 x 100
    int score;
    double probability;  // the three of a level add up to 1
    int duration;        // ms: the face is held from duration + 1 to 2 x duration
};

struct WinkLevel {
    int gridW;
    int gridH;
    const char* gridShape;  // gridW x gridH digits, row by row from the top left; "0" a hole
    int time;               // seconds
    std::array<WinkFace, 3> symbols;  // idle, wink, frown
    int targetSuccessPercentage;
};

namespace WinkLevels {

inline constexpr int IDLE = 1;
inline constexpr int WINK = 2;
inline constexpr int FROWN = 3;

extern const std::vector<WinkLevel> LEVELS;

// Cells holding a face.
int cellCount(const WinkLevel& level);

}  // namespace WinkLevels
}  // namespace quivera
