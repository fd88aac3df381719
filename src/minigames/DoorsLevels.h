// The eight boards of the secret-doors game: grid size, which cells hold a door ("1") or a hole
// ("0") row by row from the top left, the seconds for each stage and the faces of each stage.
#pragma once

#include <array>
#include <vector>

namespace quivera {

struct DoorsLevel {
    int gridW;
    int gridH;
    const char* gridShape;
    int time;
    std::vector<int> lengths;  // faces hidden in each stage of the level
};

namespace DoorsLevels {

extern const std::array<DoorsLevel, 8> LEVELS;

// Cells holding a door.
int doorCount(const DoorsLevel& level);
// Stages over every level.
int stageCount();

}  // namespace DoorsLevels
}  // namespace quivera
