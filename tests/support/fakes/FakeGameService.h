// For tests: remembers what the game asked for.
#pragma once

#include <string>
#include <vector>

#include "platform/gameservice/GameService.h"

namespace quivera {

// Records what the game sends to its game service and acts on none of it, keeping scores and
// boards to show in call order.
class FakeGameService : public GameService {
public:
    struct Submission {
        std::string leaderboardId;
        long long score = 0;
        bool operator==(const Submission&) const = default;
    };

    void init(bool android, std::vector<LeaderboardInfo> b) override {
        ++initCount;
        isAndroid = android;
        // A repeated init() replaces the boards and platform flag; only initCount tells that it
        // ran more than once.
        boards = std::move(b);
    }
    void submitScore(const std::string& id, long long score) override {
        submitted.push_back({id, score});
    }
    void showLeaderboards(const std::string& id) override { shown.push_back(id); }

    int initCount = 0;
    bool isAndroid = false;
    std::vector<LeaderboardInfo> boards;
    std::vector<Submission> submitted;
    std::vector<std::string> shown;
};

}  // namespace quivera
