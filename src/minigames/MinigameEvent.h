// The one app-wide event through which a minigame reports to its host: the seconds left, the
// score as it changes, a level won and the end of the play.
#pragma once

#include <optional>
#include <string>

namespace quivera {

struct MinigameEvent {
    static constexpr const char* TICK = "tick";
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* LEVEL_UP = "levelUp";
    static constexpr const char* GAMEOVER = "gameover";

    std::string name = "minigameEvent";
    std::string type;  // one of the four above
    std::string game;  // the sender's gamename
    // "tick": the seconds left; the others: the normalized score (a percent, not capped).
    int value = 0;
    std::optional<int> rawScore;  // all but "tick"
    std::optional<int> level;     // "levelUp": the level that begins now
    bool complete = false;        // "gameover" after the last level
};

}  // namespace quivera
