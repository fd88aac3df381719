// quivera-house: runs the game core on a data folder without a display, so that testers and
// tools can drive an edition's calendar. Each invocation is one cold start at --now.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "managers/HouseCore.h"
#include "managers/MinigameResult.h"
#include "platform/notifications/ReminderDelivery.h"
#include "tools/HouseArguments.h"

#ifndef QUIVERA_VERSION
// Has to be a string literal, quotes included, because the --version line joins it to the
// program's name at compile time.
#define QUIVERA_VERSION "unknown"
#endif

using nlohmann::json;
using quivera::HouseCore;

namespace {

#ifndef QUIVERA_DEFAULT_ICON
#define QUIVERA_DEFAULT_ICON ""
#endif

// An installed companion shows the installed game's logo (<prefix>/share/quivera beside its
// own bin/ or games/), else the build's.
std::string defaultIcon() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The overloads taking ec report a failure there instead of throwing, so a system without this
    // link falls through to the build's icon.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path icon =
            (exe.parent_path() / ".." / "share" / "quivera" / "images" / "qv_applogo@2x.png")
                .lexically_normal();
        if (fs::is_regular_file(icon, ec)) return icon.string();
    }
    return QUIVERA_DEFAULT_ICON;
}

// Called after the command has done its work, so new-edition, refresh, play and reset print the
// state they leave behind. A missing name or sex becomes an empty string, which keeps both keys
// present and of one type.
json status(HouseCore& core) {
    auto& s = core.store;
    // Before the first edition and after a reset there is no calendar: day 0, not the days since
    // 1970.
    const bool edition = s.getStartGameTime() != 0;
    return json{
        {"virtualDay", edition ? core.time.getVirtualDay() : 0},
        {"isLastDay", edition && core.time.isLastDay()},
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

// The order is the position in the list getChart returns, counted from 1. Scores are not compared
// here, so housemates with equal scores still get different numbers.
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
    // Made an array from the start, so that a diary without entries prints as [] and not as null.
    json out = json::array();
    for (const auto& e : core.store.getDiarioEntries())
        out.push_back(json{{"testo", e.testo},
                           {"giorno", e.giorno},
                           {"name", e.name},
                           {"isplayerentry", e.isplayerentry}});
    return out;
}

// Returns the exit code. Help, version and remind leave before a HouseCore is built; the other
// commands share one path: cold start, check that the save is open, run the command, print one
// line of JSON, close. Refusals leave as exceptions, which main turns into codes.
int run(int argc, char** argv) {
    // The arguments are checked before any file is touched.
    const quivera::HouseArguments parsed =
        quivera::parseHouseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::puts(quivera::HOUSE_USAGE);
        return 0;
    }
    if (parsed.version) {
        std::puts("quivera-house " QUIVERA_VERSION);
        return 0;
    }
    const std::string& dataDir = parsed.dataDir;
    const std::optional<int64_t>& now = parsed.now;
    const std::optional<uint64_t>& seed = parsed.seed;
    const std::string& command = parsed.command;
    const std::vector<std::string>& rest = parsed.rest;
    const std::vector<int64_t>& refreshTimes = parsed.refreshTimes;

    // Whole seconds since 1970, the unit --now is compared and stored in; the system clock is used
    // only when --now was not given.
    int64_t startAt = now.value_or(std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    // The reminders due now go to the desktop, and the save file is left alone.
    if (command == "remind") {
        // The argument of value_or is worked out first, so defaultIcon looks for the logo even
        // when --icon was given, and its answer is then dropped.
        std::string icon = parsed.icon.value_or(defaultIcon());
        quivera::ReminderFile file(dataDir);
        quivera::LibnotifyNotifier notifier(icon);
        quivera::DeliveryReport r = quivera::deliverDueReminders(file, startAt, notifier);
        std::cout
            << json{{"shown", r.shown}, {"failed", r.failed}, {"gameInFront", r.gameInFront}}.dump()
            << "\n";
        // One failed reminder is enough for exit code 1, even if others were shown; the counts
        // have been printed by then.
        return r.failed ? 1 : 0;
    }

    // Without --seed the start time is the seed, so repeating a run with the same --now repeats
    // the seed too. On the system clock, only an explicit --seed does that.
    HouseCore core(dataDir, startAt, seed.value_or(uint64_t(startAt)));
    core.coldStart();
    // Must stay ahead of the commands, which all read or change the store. The message goes to
    // stderr, so a tool reading stdout gets JSON or nothing.
    if (!core.store.isOpen()) {
        const char* what = core.store.saveProblem() == quivera::SaveProblem::CannotWrite
                               ? "cannot write"
                               : "cannot open";
        std::fprintf(stderr, "quivera-house: %s the save file in %s; it is left as it is\n", what,
                     dataDir.c_str());
        return 1;
    }
    // Only the opened save can tell whether an edition is running, so this cannot be checked with
    // the other arguments. It still counts as a bad command line and ends with exit code 2.
    if (command == "play" && core.store.getStartGameTime() == 0)
        throw quivera::BadArguments{"no edition is running: start one with new-edition"};

    json out;
    if (command == "status")
        out = status(core);
    else if (command == "chart")
        out = chart(core);
    else if (command == "diary")
        out = diary(core);
    else if (command == "new-edition") {
        // The parser has made sure that rest holds exactly a name that is not empty and M or F.
        core.startEdition(rest[0], rest[1]);
        out = status(core);
    } else if (command == "refresh") {
        // Moves the clock first and refreshes after, once per --at. Each refresh starts from what
        // the one before left, so the order on the command line can change the result.
        for (int64_t t : refreshTimes) {
            core.wallClock.set(t);
            core.time.refresh();
        }
        out = status(core);
    } else if (command == "play") {
        // The pointer is used without a test, relying on the parser having limited GAMEID to 1 to
        // 6.
        const auto* game = core.rules.minigame(parsed.gameId);
        quivera::applyMinigameResult(*game, double(parsed.score), core.store, core.time,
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

// The mask counts only for files created after it is set, so it comes before run: with 077, a file
// asked for with mode 0666 is made 0600.
int main(int argc, char** argv) {
    // The save and everything beside it are the player's alone.
    ::umask(077);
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
