// The skeleton every minigame starts from: an empty board, a short level table and the plain
// running status. New minigames copy it; no catalogue record loads it.
#pragma once

#include <iterator>

#include "minigames/Minigame.h"

namespace quivera {

class TemplateGame : public Minigame {
public:
    struct Level {
        int time;  // seconds
    };
    static constexpr Level LEVELS[] = {{30}, {30}, {40}};

    explicit TemplateGame(const MinigameServices& services) : Minigame(services, 0, "template") {}

protected:
    int levelCount() const override { return static_cast<int>(std::size(LEVELS)); }
    int levelTime(int levelId) const override { return LEVELS[levelId - 1].time; }
    void fillBoard() override {}
};

}  // namespace quivera
