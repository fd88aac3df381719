// The chat game's 73 levels: how many icons the housemate may use, how many messages they say
// and the chances of a message carrying one, two or three icons.
#pragma once

#include <array>

namespace quivera {

struct ChatLevel {
    int symbols;                        // icons in play; never more than the four answer buttons
    int chatLength;                     // messages said
    std::array<double, 3> probability;  // of a message with 1, 2, 3 icons; they sum to 1
};

namespace ChatLevels {

constexpr int COUNT = 73;
extern const std::array<ChatLevel, COUNT> LEVELS;

}  // namespace ChatLevels
}  // namespace quivera
