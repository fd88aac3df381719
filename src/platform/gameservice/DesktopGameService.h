// The desktop's game service: the boards live in leaderboards.db beside the save, and the
// service's leaderboard screen is drawn above everything (in the stage's system layer, as the
// phone's own screen covers the game): a tab per board, the best ten, the player's own best and
// latest score highlighted with their rank, and a board without scores saying so. It closes
// with its close button or the back key.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "platform/gameservice/GameService.h"
#include "platform/gameservice/LeaderboardFile.h"

namespace quivera {

// Who is playing now: the name and the running edition (its start time, 0 when none runs).
struct LocalPlayer {
    std::string name;
    int64_t edition = 0;
};

class DesktopGameService : public GameService {
public:
    static constexpr const char* VIEW_NAME = "leaderboardView";
    static constexpr const char* CLOSE_NAME = "leaderboardClose";
    static constexpr int SHOWN_ROWS = 10;
    static constexpr const char* EMPTY_TEXT = "Nessun punteggio in questa classifica.";
    static constexpr const char* EMPTY_HINT = "Gioca per entrare in classifica!";

    DesktopGameService(engine::Display& display, const engine::WallClock& clock,
                       std::filesystem::path folder, std::function<LocalPlayer()> localPlayer);
    ~DesktopGameService() override;

    void init(bool isAndroid, std::vector<LeaderboardInfo> boards) override;
    void submitScore(const std::string& leaderboardId, long long score) override;
    void showLeaderboards(const std::string& leaderboardId) override;
    bool isShowingLeaderboards() const override { return m_view != nullptr; }
    bool closeLeaderboards() override;

    // The board whose tab is selected (its id), while the screen is up.
    const std::string& shownBoard() const { return m_shown; }
    // Tabs are named "leaderboardTab_<board id>".
    static std::string tabName(const std::string& boardId) { return "leaderboardTab_" + boardId; }
    LeaderboardFile& file();

private:
    void draw();
    void drawRows(engine::Group* g, float top);

    engine::Display& m_display;
    const engine::WallClock& m_clock;
    std::filesystem::path m_folder;
    std::function<LocalPlayer()> m_localPlayer;
    // Opened on first need, so a game that never shows a board never touches the file.
    std::unique_ptr<LeaderboardFile> m_file;
    std::vector<LeaderboardInfo> m_boards;
    engine::GroupPtr m_view;
    std::string m_shown;
};

}  // namespace quivera
