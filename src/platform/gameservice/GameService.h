// The platform's game service as the leaderboard manager sees it: sign-in, score submission and
// the service's own leaderboard screen. The desktop keeps its boards in a file of its own and
// draws the screen itself; tests have the fake.
#pragma once

#include <string>
#include <vector>

namespace quivera {

struct LeaderboardInfo {
    std::string id;
    std::string title;  // the tab's label
};

class GameService {
public:
    virtual ~GameService() = default;

    // Signs the local player in. The boards are the global one first, then one per minigame.
    virtual void init(bool isAndroid, std::vector<LeaderboardInfo> boards) = 0;
    // The local player's score on one board; the answer is only logged.
    virtual void submitScore(const std::string& leaderboardId, long long score) = 0;
    // The service's leaderboard screen on one board; an empty id opens its default page.
    virtual void showLeaderboards(const std::string& leaderboardId) = 0;
    virtual bool isShowingLeaderboards() const { return false; }
    // The back key while the service's screen is up: it closes. False when none is up.
    virtual bool closeLeaderboards() { return false; }
};

}  // namespace quivera
