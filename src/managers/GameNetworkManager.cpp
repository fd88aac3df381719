#include "managers/GameNetworkManager.h"

#include "platform/analytics/Analytics.h"

namespace quivera {

void GameNetworkManager::init(bool isAndroid) {
    _isAndroid = isAndroid;
    m_unavailable.note("init");
}

void GameNetworkManager::showLeaderboard(std::optional<int>) {
    m_analytics.logEvent("openLeaderboards");
    m_unavailable.note("showLeaderboard");
}

void GameNetworkManager::setMinigameScore(int, long long) {
    m_unavailable.note("setMinigameScore");
}

void GameNetworkManager::setGlobalScore(long long) {
    m_unavailable.note("setGlobalScore");
}

}  // namespace quivera
