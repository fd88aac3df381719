/*
 * Holds the level table and the board shapes it draws on. Each entry goes through one helper that
 * fixes the pictures, scores and order of the three faces, so rows differ only in grid, times,
 * chances and target. WinkGame takes its level count from the table's size and reads level n at
 * index n - 1, so a row's place decides when it is played.
 */
#include "minigames/WinkLevels.h"

namespace quivera::WinkLevels {

namespace {

// One row of the table: the chance and hold of the idle face, the wink and the frown.
WinkLevel row(int w, int h, const char* shape, int time, double idleP, int idleMs, double winkP,
              int winkMs, double frownP, int frownMs, int target) {
    // The order must match IDLE, WINK and FROWN, since a face number less 1 is used as the index
    // here. The sign of the score decides what a tap does: above 0 is a catch, below 0 a penalty.
    return {w,
            h,
            shape,
            time,
            {{{"card_back", 0, idleP, idleMs},
              {"card_front", 10, winkP, winkMs},
              {"card_alter", -5, frownP, frownMs}}},
            target};
}

// Shapes are read row by row and must have exactly width x height digits, because fillBoard finds
// each cell by its computed position.
constexpr const char* FULL3 = "111111111";
constexpr const char* FULL4 = "1111111111111111";
// Split into fours this is 1111, 1001, 1001, 1111: an edge of 12 cells around four holes.
constexpr const char* RING4 = "1111100110011111";
constexpr const char* ROUND4 = "0110111111110110";
// The rows 1001, 0110, 0110, 1001 form both diagonals, 8 cells in all.
constexpr const char* CORNERS4 = "1001011001101001";
constexpr const char* FULL5 = "1111111111111111111111111";
// Rows of 1, 3, 5, 3 and 1 cells, 13 in all.
constexpr const char* DIAMOND5 = "0010001110111110111000100";
constexpr const char* RING5 = "1111110001100011000111111";
constexpr const char* CHECKER5 = "1010101010101010101010101";
constexpr const char* ROUND5 = "0111011111111111111101110";

}  // namespace

// Six opening boards, then three stretches that each begin on a larger grid with gentler
// timings and tighten from there: faces held for less, more frowns, a higher share to catch.
const std::vector<WinkLevel> LEVELS = {
    row(3, 3, FULL3, 30, 0.6, 3000, 0.4, 4500, 0, 1000, 50),
    row(3, 3, "011111110", 20, 0.6, 2500, 0.4, 4000, 0, 1000, 60),
    row(3, 3, "110111011", 20, 0.5, 2500, 0.4, 3500, 0.1, 1000, 60),
    row(3, 3, "111101111", 20, 0.5, 2000, 0.4, 3000, 0.1, 1000, 60),
    row(3, 3, "101000101", 20, 0.5, 2000, 0.4, 2000, 0.1, 1000, 70),
    row(3, 3, "010111010", 20, 0.5, 2000, 0.4, 2000, 0.1, 1000, 70),
    // 3 x 3, faster
    row(3, 3, FULL3, 20, 0.5, 1800, 0.4, 1800, 0.1, 1000, 70),
    row(3, 3, "111010111", 20, 0.5, 1800, 0.4, 1600, 0.1, 1000, 70),
    row(3, 3, FULL3, 20, 0.45, 1600, 0.4, 1600, 0.15, 1000, 70),
    row(3, 3, "101111101", 20, 0.45, 1600, 0.4, 1400, 0.15, 1000, 75),
    row(3, 3, FULL3, 20, 0.45, 1500, 0.4, 1400, 0.15, 900, 75),
    row(3, 3, "111101111", 20, 0.45, 1400, 0.4, 1300, 0.15, 900, 75),
    // 4 x 4
    row(4, 4, ROUND4, 20, 0.45, 1800, 0.4, 1600, 0.15, 1000, 70),
    row(4, 4, RING4, 20, 0.45, 1700, 0.4, 1500, 0.15, 1000, 70),
    row(4, 4, FULL4, 20, 0.45, 1600, 0.4, 1400, 0.15, 1000, 75),
    row(4, 4, CORNERS4, 20, 0.4, 1500, 0.4, 1300, 0.2, 900, 75),
    row(4, 4, ROUND4, 20, 0.4, 1500, 0.4, 1200, 0.2, 900, 75),
    row(4, 4, FULL4, 20, 0.4, 1400, 0.4, 1200, 0.2, 900, 80),
    row(4, 4, RING4, 20, 0.4, 1300, 0.4, 1100, 0.2, 800, 80),
    row(4, 4, FULL4, 25, 0.4, 1300, 0.4, 1100, 0.2, 800, 80),
    // 5 x 5
    row(5, 5, DIAMOND5, 20, 0.4, 1500, 0.4, 1300, 0.2, 900, 75),
    row(5, 5, RING5, 20, 0.4, 1400, 0.4, 1200, 0.2, 900, 75),
    row(5, 5, CHECKER5, 20, 0.4, 1400, 0.4, 1200, 0.2, 800, 75),
    row(5, 5, ROUND5, 20, 0.4, 1300, 0.4, 1100, 0.2, 800, 80),
    row(5, 5, FULL5, 25, 0.4, 1300, 0.4, 1100, 0.2, 800, 80),
    row(5, 5, RING5, 25, 0.4, 1200, 0.35, 1000, 0.25, 800, 80),
    row(5, 5, DIAMOND5, 25, 0.4, 1100, 0.35, 1000, 0.25, 700, 80),
    row(5, 5, CHECKER5, 25, 0.4, 1100, 0.35, 900, 0.25, 700, 85),
    row(5, 5, ROUND5, 25, 0.4, 1000, 0.35, 900, 0.25, 700, 85),
    row(5, 5, FULL5, 30, 0.4, 1000, 0.35, 800, 0.25, 700, 85),
};

// Walks to the string's closing null and counts digits above "0", the same test by which fillBoard
// tells a cell from a hole. "101000101" gives 4.
int cellCount(const WinkLevel& level) {
    int n = 0;
    for (int k = 0; level.gridShape[k]; ++k) n += level.gridShape[k] > '0';
    return n;
}

}  // namespace quivera::WinkLevels
