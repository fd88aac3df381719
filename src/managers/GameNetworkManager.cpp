/*
 * Chooses one platform's leaderboard identifiers, hands them to the game service and routes scores
 * and screen openings to the right board. init fills the two optional identifier members, and the
 * other methods read them as the sign that the service has started: until then a score or a
 * request to open is dropped silently. Minigame ids count from 1 while their identifiers sit in a
 * vector from 0; minigameBoard does that conversion and the range check.
 */
#include "managers/GameNetworkManager.h"

#include "engine/core/Log.h"
#include "platform/analytics/Analytics.h"
#include "platform/gameservice/GameService.h"
#include "platform/settings/BuildSettings.h"

namespace quivera {

GameNetworkManager::GameNetworkManager(Analytics& analytics, GameService& service,
                                       const BuildSettings& settings)
    : m_analytics(analytics), m_service(service), m_settings(settings) {}

void GameNetworkManager::init(bool isAndroid) {
    _isAndroid = isAndroid;
    const std::string& global =
        isAndroid ? m_settings.androidGlobalLeaderboardId : m_settings.globalLeaderboardId;
    const std::vector<std::string>& minigames =
        isAndroid ? m_settings.androidMinigameLeaderboardIds : m_settings.minigameLeaderboardIds;
    QV_GLOBAL_LEADERBOARD_ID = global.empty() ? DEFAULT_GLOBAL_ID : global;
    std::vector<std::string> ids;
    // Looping over the defaults fixes the length at six: a settings list of four non-empty names
    // keeps those and takes the defaults for ids 5 and 6, and a seventh name would be ignored.
    for (size_t i = 0; i < DEFAULT_MINIGAME_IDS.size(); ++i)
        ids.push_back(i < minigames.size() && !minigames[i].empty() ? minigames[i]
                                                                    : DEFAULT_MINIGAME_IDS[i]);
    QV_MINIGAME_LEADERBOARD_IDS = ids;

    std::vector<LeaderboardInfo> boards{{*QV_GLOBAL_LEADERBOARD_ID, BOARD_TITLES[0]}};
    // Titles are shifted by one because BOARD_TITLES[0] belongs to the global board, so ids[0]
    // goes with "MEMORY".
    for (size_t i = 0; i < ids.size(); ++i) boards.push_back({ids[i], BOARD_TITLES[i + 1]});
    m_service.init(isAndroid, std::move(boards));
}

const std::string* GameNetworkManager::minigameBoard(int minigameId) const {
    if (!QV_MINIGAME_LEADERBOARD_IDS || minigameId < 1 ||
        minigameId > int(QV_MINIGAME_LEADERBOARD_IDS->size()))
        return nullptr;
    // Points into the member vector, so the result must not be kept across another init.
    return &(*QV_MINIGAME_LEADERBOARD_IDS)[size_t(minigameId - 1)];
}

void GameNetworkManager::showLeaderboard(std::optional<int> minigameId) {
    // Before the service has started nothing happens, not even the event: nothing opened.
    if (!QV_MINIGAME_LEADERBOARD_IDS) return;
    m_analytics.logEvent("openLeaderboards");
    const std::string* board = minigameId ? minigameBoard(*minigameId) : nullptr;
    m_service.showLeaderboards(board ? *board : std::string());
}

void GameNetworkManager::setMinigameScore(int minigameId, long long score) {
    const std::string* board = minigameBoard(minigameId);
    if (!board) return;
    m_service.submitScore(*board, score);
}

void GameNetworkManager::setGlobalScore(long long score) {
    if (!QV_GLOBAL_LEADERBOARD_ID) return;
    m_service.submitScore(*QV_GLOBAL_LEADERBOARD_ID, score);
}

}  // namespace quivera
