/*
 * Holds the board table and counts doors and stages from it, so the totals follow when a row is
 * changed.
 */
#include "minigames/DoorsLevels.h"

#include <numeric>

namespace quivera::DoorsLevels {

namespace {

// The last board runs from 3 faces up to 30, one stage each.
std::vector<int> rising(int from, int to) {
    std::vector<int> out(to - from + 1);
    std::iota(out.begin(), out.end(), from);
    return out;
}

}  // namespace

// Each shape needs gridW * gridH characters, because cells are looked up by row and column. The
// stage lists add up to 4 + 6 * 3 + 28 = 50.
const std::array<DoorsLevel, 8> LEVELS = {{
    {3, 3, "111111111", 20, {3, 4, 5, 6}},
    {4, 4, "1010010110100101", 25, {5, 6, 7}},
    {4, 4, "0110111111110110", 25, {4, 5, 6}},
    {5, 5, "0110111110011011111001101", 30, {5, 6, 7}},
    {5, 5, "0100111101101111101111101", 35, {6, 7, 8}},
    {5, 5, "0010001110111111111111111", 40, {7, 8, 9}},
    {5, 5, "1111111111110111111111111", 45, {8, 9, 10}},
    {6, 6, "111111111111111111111111111111111111", 90, rising(3, 30)},
}};

// The second board, 1010010110100101, gives 8.
int doorCount(const DoorsLevel& level) {
    int n = 0;
    for (const char* c = level.gridShape; *c; ++c)
        if (*c > '0') ++n;
    return n;
}

int stageCount() {
    int n = 0;
    for (const DoorsLevel& l : LEVELS) n += static_cast<int>(l.lengths.size());
    return n;
}

}  // namespace quivera::DoorsLevels
