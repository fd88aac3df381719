// Leaderboards on the platform's game service: one global board for an edition's points and one
// per minigame. Nothing happens before init; callers test QV_MINIGAME_LEADERBOARD_IDS (or
// _isAndroid) to learn whether the service has been started.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quivera {

class Analytics;
class GameService;
class PersistentDataManager;
struct BuildSettings;

class GameNetworkManager {
public:
    // Used when the build's settings leave a set empty; the desktop's service takes any name.
    static constexpr const char* DEFAULT_GLOBAL_ID = "it.quivera.leaderboards.global";
    static constexpr std::array<const char*, 6> DEFAULT_MINIGAME_IDS = {
        "it.quivera.leaderboards.memory", "it.quivera.leaderboards.doors",
        "it.quivera.leaderboards.chat",   "it.quivera.leaderboards.fashion",
        "it.quivera.leaderboards.dinner", "it.quivera.leaderboards.wink"};
    // The tabs of the service's screen, in minigame-id order after the global board.
    static constexpr std::array<const char*, 7> BOARD_TITLES = {
        "GENERALE", "MEMORY", "DOORS", "CHAT", "FASHION", "DINNER", "WINK"};

    GameNetworkManager(Analytics& analytics, GameService& service, const BuildSettings& settings);

    // Records the platform flag, chooses that platform's identifiers and signs in.
    void init(bool isAndroid);
    void setPersistencyManager(PersistentDataManager& store) { persistencyManager = &store; }
    // On the minigame's board (ids 1 to 6), or on the service's default page.
    void showLeaderboard(std::optional<int> minigameId = std::nullopt);
    void setMinigameScore(int minigameId, long long score);
    void setGlobalScore(long long score);

    // Absent until init.
    std::optional<std::string> QV_GLOBAL_LEADERBOARD_ID;
    std::optional<std::vector<std::string>> QV_MINIGAME_LEADERBOARD_IDS;
    std::optional<bool> _isAndroid;
    PersistentDataManager* persistencyManager = nullptr;

private:
    const std::string* minigameBoard(int minigameId) const;

    Analytics& m_analytics;
    GameService& m_service;
    const BuildSettings& m_settings;
};

}  // namespace quivera
