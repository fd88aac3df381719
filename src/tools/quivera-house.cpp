// quivera-house: runs the game core on a data folder without a display, so that testers and
// tools can drive an edition's calendar. Each invocation is one cold start at --now.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "managers/HouseCore.h"
#include "managers/MinigameResult.h"
#include "platform/notifications/ReminderDelivery.h"

#ifndef QUIVERA_VERSION
#define QUIVERA_VERSION "unknown"
#endif

using nlohmann::json;
using quivera::HouseCore;

namespace {

constexpr const char* USAGE =
    "usage: quivera-house --data-dir DIR [--now EPOCH] [--seed N] COMMAND [ARGS]\n"
    "commands: status | chart | diary | new-edition NAME M|F | refresh --at EPOCH [--at EPOCH ...]"
    " | play GAMEID SCORE | reset | remind [--icon PNG]";

#ifndef QUIVERA_DEFAULT_ICON
#define QUIVERA_DEFAULT_ICON ""
#endif

// An installed companion shows the installed game's logo (<prefix>/share/quivera beside its
// own bin/ or games/), else the build's.
std::string defaultIcon() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path icon =
            (exe.parent_path() / ".." / "share" / "quivera" / "images" / "qv_applogo@2x.png")
                .lexically_normal();
        if (fs::is_regular_file(icon, ec)) return icon.string();
    }
    return QUIVERA_DEFAULT_ICON;
}

struct BadArguments {
    std::string message;
};

std::optional<int64_t> parseInteger(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used, 10);
        if (used != text.size()) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

int64_t integerArg(const std::string& what, const std::string& text) {
    auto v = parseInteger(text);
    if (!v) throw BadArguments{what + " must be a whole number, not '" + text + "'"};
    return *v;
}

// Times from 1970 to the end of year 9999: the arithmetic on them stays far from overflow.
constexpr int64_t LATEST_TIME = 253'402'300'799;

int64_t timeArg(const std::string& what, const std::string& text) {
    int64_t t = integerArg(what, text);
    if (t < 0 || t > LATEST_TIME)
        throw BadArguments{what + " must be a time from 0 to " + std::to_string(LATEST_TIME)};
    return t;
}

uint64_t seedArg(const std::string& text) {
    int64_t n = integerArg("--seed", text);
    if (n < 0) throw BadArguments{"--seed must not be negative"};
    return uint64_t(n);
}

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
        out.push_back(json{{"order", order++}, {"name", e.name}, {"gender", e.gender},
                           {"simpatia", e.simpatia}, {"popolarita", e.popolarita},
                           {"fascino", e.fascino}, {"active", e.active}, {"score", e.score},
                           {"isPlayer", e.isPlayer}, {"nominated", e.nominated}});
    }
    return out;
}

json diary(HouseCore& core) {
    json out = json::array();
    for (const auto& e : core.store.getDiarioEntries())
        out.push_back(json{{"testo", e.testo}, {"giorno", e.giorno}, {"name", e.name},
                           {"isplayerentry", e.isplayerentry}});
    return out;
}

int run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string dataDir;
    std::optional<int64_t> now;
    std::optional<uint64_t> seed;
    size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw BadArguments{a + " needs a value"};
            return args[++i];
        };
        if (a == "--data-dir") dataDir = value();
        else if (a == "--now") now = timeArg("--now", value());
        else if (a == "--seed") seed = seedArg(value());
        else if (a == "--help" || a == "-h") {
            std::puts(USAGE);
            return 0;
        } else if (a == "--version") {
            std::puts("quivera-house " QUIVERA_VERSION);
            return 0;
        } else if (a.rfind("--", 0) == 0) throw BadArguments{"unknown option " + a};
        else break;
    }
    if (dataDir.empty()) throw BadArguments{"--data-dir is required"};
    if (i >= args.size()) throw BadArguments{"a command is required"};
    const std::string command = args[i++];
    std::vector<std::string> rest(args.begin() + long(i), args.end());

    int64_t startAt = now.value_or(std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    // The reminders due now go to the desktop, and the save file is left alone.
    if (command == "remind") {
        std::string icon = defaultIcon();
        for (size_t k = 0; k < rest.size(); ++k) {
            if (rest[k] != "--icon" || k + 1 >= rest.size())
                throw BadArguments{"remind takes only --icon PNG"};
            icon = rest[++k];
        }
        quivera::ReminderFile file(dataDir);
        quivera::LibnotifyNotifier notifier(icon);
        quivera::DeliveryReport r = quivera::deliverDueReminders(file, startAt, notifier);
        std::cout << json{{"shown", r.shown}, {"failed", r.failed}, {"gameInFront", r.gameInFront}}
                         .dump()
                  << "\n";
        return r.failed ? 1 : 0;
    }

    // Check the command's arguments before touching the save file.
    std::vector<int64_t> refreshTimes;
    if (command == "status" || command == "chart" || command == "diary" || command == "reset") {
        if (!rest.empty()) throw BadArguments{command + " takes no arguments"};
    } else if (command == "new-edition") {
        if (rest.size() != 2) throw BadArguments{"new-edition needs NAME and M or F"};
        if (rest[0].empty()) throw BadArguments{"the name must not be empty"};
        if (rest[1] != "M" && rest[1] != "F") throw BadArguments{"the sex must be M or F"};
    } else if (command == "refresh") {
        for (size_t k = 0; k < rest.size(); ++k) {
            if (rest[k] != "--at" || k + 1 >= rest.size())
                throw BadArguments{"refresh takes --at EPOCH, one or more times"};
            refreshTimes.push_back(timeArg("--at", rest[++k]));
        }
        if (refreshTimes.empty()) throw BadArguments{"refresh needs at least one --at EPOCH"};
    } else if (command == "play") {
        if (rest.size() != 2) throw BadArguments{"play needs GAMEID and SCORE"};
        int64_t id = integerArg("GAMEID", rest[0]);
        if (id < 1 || id > 6) throw BadArguments{"GAMEID must be from 1 to 6"};
        int64_t score = integerArg("SCORE", rest[1]);
        if (score < 0 || double(score) > quivera::MAX_MINIGAME_SCORE)
            throw BadArguments{"SCORE must be from 0 to " +
                               std::to_string(int64_t(quivera::MAX_MINIGAME_SCORE))};
    } else {
        throw BadArguments{"unknown command " + command};
    }

    HouseCore core(dataDir, startAt, seed.value_or(uint64_t(startAt)));
    core.coldStart();
    if (!core.store.isOpen()) {
        const char* what = core.store.saveProblem() == quivera::SaveProblem::CannotWrite
                               ? "cannot write"
                               : "cannot open";
        std::fprintf(stderr, "quivera-house: %s the save file in %s; it is left as it is\n", what,
                     dataDir.c_str());
        return 1;
    }
    if (command == "play" && core.store.getStartGameTime() == 0)
        throw BadArguments{"no edition is running: start one with new-edition"};

    json out;
    if (command == "status") out = status(core);
    else if (command == "chart") out = chart(core);
    else if (command == "diary") out = diary(core);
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
        const auto* game = core.rules.minigame(int(*parseInteger(rest[0])));
        quivera::applyMinigameResult(*game, double(*parseInteger(rest[1])), core.store, core.time,
                                     core.strings, core.random);
        out = status(core);
    } else if (command == "reset") {
        core.time.resetGame();
        out = status(core);
    }
    // A name stored in another encoding is shown with replacement characters, never refused.
    std::cout << out.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
    core.store.close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The save and everything beside it are the player's alone.
    ::umask(077);
    try {
        return run(argc, argv);
    } catch (const BadArguments& e) {
        std::fprintf(stderr, "quivera-house: %s (see --help)\n", e.message.c_str());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quivera-house: %s\n", e.what());
        return 1;
    }
}
