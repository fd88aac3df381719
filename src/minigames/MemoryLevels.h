// The twenty boards of the pairs game: grid size, which cells hold a card ("1") or a hole ("0"),
// read row by row from the top left, and the seconds for the level.
#pragma once

#include <array>
#include <vector>

namespace quivera {

struct MemoryLevel {
    int gridW;
    int gridH;
    const char* gridShape;
    int time;
};

namespace MemoryLevels {

inline constexpr int PICTURES = 17;

inline constexpr std::array<MemoryLevel, 20> LEVELS = {{
    {3, 3, "111111110", 20},
    {3, 3, "111101111", 20},
    {4, 4, "0110111111110110", 30},
    {4, 4, "1001011111101001", 30},
    {4, 4, "1110011111100111", 30},
    {4, 4, "1111111111111111", 35},
    {5, 4, "11011110111101111011", 40},
    {5, 5, "1101111011000001101111011", 50},
    {5, 5, "1111111011100011101111111", 50},
    {5, 5, "0101001110111110111000100", 50},
    {5, 5, "0101001110101010111010101", 50},
    {5, 5, "0111010101110111010101110", 50},
    {5, 5, "0111110111110111110111110", 50},
    {5, 5, "1111111011110111101111111", 50},
    {5, 5, "1111111111110111111111111", 50},
    {5, 6, "111111000110101101011000111111", 60},
    {5, 6, "011101010111111111111010101110", 60},
    {5, 6, "011110011111111111111110011110", 60},
    {5, 6, "101111101111101111101111111111", 60},
    {5, 6, "111111111111111111111111111111", 70},
}};

// Cells holding a card.
int cardCount(const MemoryLevel& level);
// The pictures of level levelId's pairs: levelId, levelId + 1, ... wrapping after 17.
std::vector<int> pictures(int levelId, int pairs);

}  // namespace MemoryLevels
}  // namespace quivera
