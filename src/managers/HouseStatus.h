// What the house screen writes on its counters, badge, day box and status line, worked out from
// the store so that the screen only places the texts.
#pragma once

#include <string>
#include <vector>

#include "managers/PersistentDataManager.h"

namespace quivera {

class TimeManager;

struct HouseStatus {
    std::string energyText;       // "3/5"
    std::string coinsText;        // "1.500"
    std::string guestsText;       // "20 CONCORRENTI"
    std::string nominatedText;    // "0 NOMINATI", "1 NOMINATO"
    std::string eliminatedText;   // "0 ELIMINATI", "1 ELIMINATO"
    int day = 1;                  // 1 to 100
    double timelineFraction = 0;  // day / 100
    int simpatia = 0, fascino = 0, popolarita = 0;
};

HouseStatus readHouseStatus(PersistentDataManager& store, TimeManager& time);

// The chart with each entry's 1-based rank.
struct RankedGuest {
    ChartEntry entry;
    int order = 0;
};
std::vector<RankedGuest> rankedChart(PersistentDataManager& store);
// The player's rank in a ranked chart (0 when the player is not in it).
int playerRank(const std::vector<RankedGuest>& chart);
// "SEI AL 3° POSTO"
std::string rankLine(int rank);
// The unread badge: empty (hidden) for 0, the number up to 19, "!" above.
std::string unreadBadgeText(int unread);
// "3/5" for 399 energy points.
std::string energyText(int energy);
// "in 1:05" for 65 seconds.
std::string countdownText(int64_t seconds);

}  // namespace quivera
