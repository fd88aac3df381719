/*
 * Counts a board's card cells and picks the pictures for its pairs, the run starting one picture
 * later with each level.
 */
#include "minigames/MemoryLevels.h"

namespace quivera::MemoryLevels {

int cardCount(const MemoryLevel& level) {
    int n = 0;
    for (const char* c = level.gridShape; *c; ++c)
        if (*c > '0') ++n;
    return n;
}

std::vector<int> pictures(int levelId, int pairs) {
    std::vector<int> out;
    // Level 16 with 4 pairs gives 16, 17, 1, 2.
    for (int i = levelId; i < levelId + pairs; ++i) out.push_back((i - 1) % PICTURES + 1);
    return out;
}

}  // namespace quivera::MemoryLevels
