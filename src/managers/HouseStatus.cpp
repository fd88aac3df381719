/*
 * Turns the store's figures and the virtual day into the texts and numbers of the house screen.
 * readHouseStatus gathers them into one snapshot through the small formatters, while rankedChart
 * numbers the chart that playerRank then searches. Nothing is cached, so each call reads the store
 * afresh.
 */
#include "managers/HouseStatus.h"

#include <algorithm>
#include <cstdio>

#include "managers/GameManager.h"
#include "managers/TimeManager.h"
#include "utilities/utils.h"

namespace quivera {

namespace {
std::string counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string energyText(int energy) {
    // Integer division drops a started unit: 399 / 100 gives 3. Negative energy counts as 0.
    return std::to_string(std::max(energy, 0) / GameManager::ENERGY_UNIT) + "/" +
           std::to_string(GameManager::ENERGY_MAX / GameManager::ENERGY_UNIT);
}

std::string countdownText(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    char buf[32];
    // Minutes are not carried into hours, so 3661 seconds reads "in 61:01"; a negative time has
    // already become 0.
    std::snprintf(buf, sizeof buf, "in %lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buf;
}

HouseStatus readHouseStatus(PersistentDataManager& store, TimeManager& time) {
    HouseStatus s;
    s.energyText = energyText(store.getEnergy());
    s.coinsText = utils::comma_value(store.getCoins());
    const int active = store.countActiveOpponents();
    const int nominated = store.countNominatedOpponents() + (store.checkUserNominated() ? 1 : 0);
    // The extra 1 is the player, who is one of the 20 guests but not an opponent: 14 active
    // opponents give 20 - 14 - 1 = 5 eliminated.
    const int eliminated = std::max(GameManager::STARTING_GUESTS - active - 1, 0);
    s.guestsText = std::to_string(active + 1) + " CONCORRENTI";
    s.nominatedText = counted(nominated, "NOMINATO", "NOMINATI");
    s.eliminatedText = counted(eliminated, "ELIMINATO", "ELIMINATI");
    // Held between 1 and 100, so the timeline fraction stays between 0.01 and 1 even when the
    // clock has run past the edition.
    s.day = std::clamp(time.getVirtualDay(time.now()), 1, GameManager::VIRTUAL_DURATION_IN_DAYS);
    s.timelineFraction = double(s.day) / GameManager::VIRTUAL_DURATION_IN_DAYS;
    s.simpatia = store.getSimpatia();
    s.fascino = store.getFascino();
    s.popolarita = store.getPopolarita();
    return s;
}

std::vector<RankedGuest> rankedChart(PersistentDataManager& store) {
    std::vector<RankedGuest> out;
    int order = 1;
    // The rank is the position in the store's order, so entries with equal points still get
    // different ranks.
    for (auto& e : store.getChart()) out.push_back({std::move(e), order++});
    return out;
}

int playerRank(const std::vector<RankedGuest>& chart) {
    for (const auto& g : chart)
        if (g.entry.isPlayer) return g.order;
    return 0;
}

std::string rankLine(int rank) {
    return "SEI AL " + std::to_string(rank) + "° POSTO";
}

std::string unreadBadgeText(int unread) {
    if (unread <= 0) return "";
    if (unread > 19) return "!";
    return std::to_string(unread);
}

}  // namespace quivera
