// quivera-house: runs the game core on a data folder without a display, so that testers and
// tools can drive an edition's calendar. Each invocation is one cold start at --now.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "managers/HouseCore.h"
#include "managers/MinigameResult.h"
#include "tools/HouseArguments.h"

using nlohmann::json;
using quivera::HouseCore;

namespace {

json status(HouseCore& core) {
    auto& s = core.store;
    return json{
        {"virtualDay", core.time.getVirtualDay()},
        {"isLastDay", core.time.isLastDay()},
        {"energy", s.getEnergy()},
        {"coins", s.getCoins()},
        {"simpatia", s.getSimpatia()},
        {"fascino", s.getFascino()},
        {"popolarita", s.getPopolarita()},
        {"totalminigamescore", s.getTotalMinigameScore()},
        {"nominated", s.checkUserNominated()},
        {"eliminated", s.checkUserEliminated()},
        {"startgametime", s.getStartGameTime()},
        {"name", s.getCurrentUser().value_or("")},
        {"sex", s.getCurrentUserGender().value_or("")},
        {"activeOpponents", s.countActiveOpponents()},
        {"nominatedOpponents", s.countNominatedOpponents()},
    };
}

json chart(HouseCore& core) {
    json out = json::array();
    int order = 1;
    for (const auto& e : core.store.getChart()) {
        out.push_back(json{{"order", order++},
                           {"name", e.name},
                           {"gender", e.gender},
                           {"simpatia", e.simpatia},
                           {"popolarita", e.popolarita},
                           {"fascino", e.fascino},
                           {"active", e.active},
                           {"score", e.score},
                           {"isPlayer", e.isPlayer},
                           {"nominated", e.nominated}});
    }
    return out;
}

json diary(HouseCore& core) {
    json out = json::array();
    for (const auto& e : core.store.getDiarioEntries())
        out.push_back(json{{"testo", e.testo},
                           {"giorno", e.giorno},
                           {"name", e.name},
                           {"isplayerentry", e.isplayerentry}});
    return out;
}

int run(int argc, char** argv) {
    // The arguments are checked before the save file is touched.
    const quivera::HouseArguments parsed =
        quivera::parseHouseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::puts(quivera::HOUSE_USAGE);
        return 0;
    }
    const std::string& dataDir = parsed.dataDir;
    const std::optional<int64_t>& now = parsed.now;
    const std::optional<uint64_t>& seed = parsed.seed;
    const std::string& command = parsed.command;
    const std::vector<std::string>& rest = parsed.rest;
    const std::vector<int64_t>& refreshTimes = parsed.refreshTimes;

    int64_t startAt = now.value_or(std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    HouseCore core(dataDir, startAt, seed.value_or(uint64_t(startAt)));
    core.coldStart();
    if (!core.store.isOpen()) {
        std::fprintf(stderr, "quivera-house: cannot open the save file in %s\n", dataDir.c_str());
        return 1;
    }

    json out;
    if (command == "status")
        out = status(core);
    else if (command == "chart")
        out = chart(core);
    else if (command == "diary")
        out = diary(core);
    else if (command == "new-edition") {
        core.startEdition(rest[0], rest[1]);
        out = status(core);
    } else if (command == "refresh") {
        for (int64_t t : refreshTimes) {
            core.wallClock.set(t);
            core.time.refresh();
        }
        out = status(core);
    } else if (command == "play") {
        const auto* game = core.rules.minigame(parsed.gameId);
        quivera::applyMinigameResult(*game, double(parsed.score), core.store, core.time,
                                     core.strings, core.random);
        out = status(core);
    } else if (command == "reset") {
        core.time.resetGame();
        out = status(core);
    }
    std::cout << out.dump() << "\n";
    core.store.close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const quivera::BadArguments& e) {
        std::fprintf(stderr, "quivera-house: %s (see --help)\n", e.message.c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quivera-house: %s\n", e.what());
        return 1;
    }
}
