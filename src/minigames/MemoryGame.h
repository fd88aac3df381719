// The pairs game: a grid of face-down cards; two are turned at a time and a pair with the same
// picture stays face up. Every pair found before the level's time runs out wins the level.
#pragma once

#include <vector>

#include "minigames/MemoryLevels.h"
#include "minigames/Minigame.h"
#include "minigames/cardslib.h"

namespace quivera {

class MemoryGame : public Minigame {
public:
    static constexpr int GAME_ID = 1;
    static constexpr float GAP = 5;
    static constexpr float DESIGN_SIZE = 100;  // a card is drawn at this size, then scaled
    static constexpr int PAIR_POINTS = 10;
    static constexpr int LEVEL_PAIR_POINTS = 100;
    static constexpr int LEVEL_BONUS = 500;
    static constexpr int SECOND_POINTS = 10;
    static constexpr uint64_t JUDGE_SOUND_DELAY_MS = 300;
    static constexpr uint64_t WRONG_PAIR_SHOW_MS = 1000;

    explicit MemoryGame(const MinigameServices& services);

    // The cell size for a grid gridW wide on a visible width W (points).
    static float cellSize(float visibleWidth, int gridW);

    // The player's tap on a card (the cards' tap handler).
    void onCardTap(cardslib::Card& card);

    const MemoryLevel& level() const { return MemoryLevels::LEVELS[levelId() - 1]; }
    int pairsTotal() const { return m_pairsTotal; }
    int pairsCounter() const { return m_pairsCounter; }
    float cardSize() const { return m_cardSize; }
    // Rows of cells, a null entry for a hole.
    const std::vector<std::vector<cardslib::CardPtr>>& grid() const { return m_grid; }

protected:
    int levelCount() const override { return static_cast<int>(MemoryLevels::LEVELS.size()); }
    int levelTime(int id) const override { return MemoryLevels::LEVELS[id - 1].time; }
    void fillBoard() override;
    MinigameStatus runningStatus() const override { return MinigameStatus::SelectFirstCard; }
    bool clockCounts(MinigameStatus status) const override {
        return status == MinigameStatus::SelectFirstCard ||
               status == MinigameStatus::SelectSecondCard;
    }

private:
    void judge();
    void playLater(const std::string& event, uint64_t delayMs);

    int m_pairsTotal = 0;
    int m_pairsCounter = 0;
    float m_cardSize = 0;
    std::vector<std::vector<cardslib::CardPtr>> m_grid;
    cardslib::Card* m_first = nullptr;
    cardslib::Card* m_second = nullptr;
};

}  // namespace quivera
