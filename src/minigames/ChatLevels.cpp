#include "minigames/ChatLevels.h"

namespace quivera::ChatLevels {

namespace {

// Conversations grow by one message every few levels, up to twenty.
constexpr int chatLengthOf(int level) {
    if (level <= 2) return 3;
    if (level <= 5) return 4;
    if (level <= 8) return 5;
    if (level <= 11) return 6;
    if (level >= 64) return 20;
    return 7 + (level - 12) / 4;
}

constexpr std::array<ChatLevel, COUNT> build() {
    std::array<ChatLevel, COUNT> out{};
    for (int l = 1; l <= COUNT; ++l) out[l - 1] = {4, chatLengthOf(l), {1.0, 0.0, 0.0}};
    return out;
}

}  // namespace

const std::array<ChatLevel, COUNT> LEVELS = build();

}  // namespace quivera::ChatLevels
