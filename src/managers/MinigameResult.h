// What one finished minigame play does to the save file, without its screen: the statistic
// gains, the diary entry, the statistics and the edition's total. The result overlay draws it.
#pragma once

#include <string>

namespace engine {
class Random;
}

namespace quivera {

struct MinigameRecord;
class GameManager;
class LanguageManager;
class PersistentDataManager;
class TimeManager;

struct MinigameGains {
    int simpatia = 0;
    int fascino = 0;
    int popolarita = 0;
    std::string verdict;    // "PECCATO!", "BEN FATTO!" or "PERFETTO!"
    bool positive = false;  // any gain above 0: the positive jingle and diary text
    std::string diaryText;
};

// The largest score one play can add to the edition's total.
inline constexpr double MAX_MINIGAME_SCORE = 1e9;

// The gains alone: floor(weight * r) with r = score / perfectScore within 0 and 1.
MinigameGains computeMinigameGains(const MinigameRecord& game, double score);

// Computes the gains, writes the diary entry (one random draw: which of the two texts), raises
// the three statistics and adds the score to the edition's total. Returns what it wrote.
MinigameGains applyMinigameResult(const MinigameRecord& game, double score,
                                  PersistentDataManager& store, TimeManager& time,
                                  const LanguageManager& strings, engine::Random& random);

// A finished play, recorded once when it ends: weighed by the catalogue's perfect score for the
// game (the record's own when the catalogue lacks it), then applyMinigameResult.
MinigameGains recordMinigamePlay(const MinigameRecord& game, int score, const GameManager& rules,
                                 PersistentDataManager& store, TimeManager& time,
                                 const LanguageManager& strings, engine::Random& random);

}  // namespace quivera
