// Leaderboards on the platform's game service. The service comes with its own issue; until then
// init only records the platform flag and the other operations log once and do nothing.
#pragma once

#include <optional>
#include <string>

#include "platform/Unavailable.h"

namespace quivera {

class Analytics;
class PersistentDataManager;

class GameNetworkManager {
public:
    explicit GameNetworkManager(Analytics& analytics) : m_analytics(analytics) {}

    void init(bool isAndroid);
    void setPersistencyManager(PersistentDataManager& store) { persistencyManager = &store; }
    void showLeaderboard(std::optional<int> minigameId = std::nullopt);
    void setMinigameScore(int minigameId, long long score);
    void setGlobalScore(long long score);

    // Absent until init: whether the service has been started.
    std::optional<bool> _isAndroid;
    PersistentDataManager* persistencyManager = nullptr;

private:
    Analytics& m_analytics;
    Unavailable m_unavailable{"GameNetworkManager"};
};

}  // namespace quivera
