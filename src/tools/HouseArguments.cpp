/*
 * Turns the words after the program's name into one HouseArguments, or throws BadArguments at the
 * first thing it refuses. The leading options are read in a loop, the next word is the command,
 * and what follows is checked by that command's own rules. Numbers all pass through parseInteger;
 * the small helpers around it add the argument's name to the message and the range it must keep.
 */
#include "tools/HouseArguments.h"

#include "managers/MinigameResult.h"

namespace quivera {

const char* const HOUSE_USAGE =
    "usage: quivera-house --data-dir DIR [--now EPOCH] [--seed N] COMMAND [ARGS]\n"
    "commands: status | chart | diary | new-edition NAME M|F | refresh --at EPOCH [--at EPOCH ...]"
    " | play GAMEID SCORE | reset | remind [--icon PNG]";

namespace {
// Turns parseInteger's nullopt into a refusal naming the argument: "12x" as SCORE gives "SCORE
// must be a whole number, not '12x'".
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

// The sign is checked before the cast, since -1 would otherwise wrap round to the largest unsigned
// value.
uint64_t seedArg(const std::string& text) {
    int64_t n = integerArg("--seed", text);
    if (n < 0) throw BadArguments{"--seed must not be negative"};
    return uint64_t(n);
}
}  // namespace

std::optional<int64_t> parseInteger(const std::string& text) {
    if (text.empty()) return std::nullopt;
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used, 10);
        // stoll stops at the first character it cannot use: "12x" gives 12 with used at 2 against
        // a size of 3, so it is refused.
        if (used != text.size()) return std::nullopt;
        return v;
    } catch (...) {
        // stoll throws both for text without a number and for one too large for long long.
        return std::nullopt;
    }
}

HouseArguments parseHouseArguments(const std::vector<std::string>& args) {
    HouseArguments out;
    size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the option's value; the loop's own ++i then moves past it. The reference a
        // still names the option, so the message is about the right word.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw BadArguments{a + " needs a value"};
            return args[++i];
        };
        if (a == "--data-dir")
            out.dataDir = value();
        else if (a == "--now")
            out.now = timeArg("--now", value());
        else if (a == "--seed")
            out.seed = seedArg(value());
        else if (a == "--help" || a == "-h") {
            // Returns before the checks for --data-dir and a command, so neither is needed here.
            // Options standing earlier on the line have already been checked.
            out.help = true;
            return out;
        } else if (a == "--version") {
            out.version = true;
            return out;
        } else if (a.rfind("--", 0) == 0)
            throw BadArguments{"unknown option " + a};
        else
            break;
    }
    if (out.dataDir.empty()) throw BadArguments{"--data-dir is required"};
    if (i >= args.size()) throw BadArguments{"a command is required"};
    // The loop stopped at the first word without a leading "--", so the general options must come
    // before the command. In "status --now 5" the last two words land in rest and are refused.
    const std::string& command = args[i++];
    out.command = command;
    out.rest.assign(args.begin() + long(i), args.end());
    const std::vector<std::string>& rest = out.rest;

    if (command == "remind") {
        for (size_t k = 0; k < rest.size(); ++k) {
            if (rest[k] != "--icon" || k + 1 >= rest.size())
                throw BadArguments{"remind takes only --icon PNG"};
            out.icon = rest[++k];
        }
    } else if (command == "status" || command == "chart" || command == "diary" ||
               command == "reset") {
        if (!rest.empty()) throw BadArguments{command + " takes no arguments"};
    } else if (command == "new-edition") {
        if (rest.size() != 2) throw BadArguments{"new-edition needs NAME and M or F"};
        if (rest[0].empty()) throw BadArguments{"the name must not be empty"};
        if (rest[1] != "M" && rest[1] != "F") throw BadArguments{"the sex must be M or F"};
    } else if (command == "refresh") {
        for (size_t k = 0; k < rest.size(); ++k) {
            if (rest[k] != "--at" || k + 1 >= rest.size())
                throw BadArguments{"refresh takes --at EPOCH, one or more times"};
            // Times are kept in the order given, neither sorted nor stripped of repeats.
            out.refreshTimes.push_back(timeArg("--at", rest[++k]));
        }
        if (out.refreshTimes.empty()) throw BadArguments{"refresh needs at least one --at EPOCH"};
    } else if (command == "play") {
        if (rest.size() != 2) throw BadArguments{"play needs GAMEID and SCORE"};
        int64_t id = integerArg("GAMEID", rest[0]);
        if (id < 1 || id > 6) throw BadArguments{"GAMEID must be from 1 to 6"};
        out.gameId = int(id);
        out.score = integerArg("SCORE", rest[1]);
        if (out.score < 0 || double(out.score) > MAX_MINIGAME_SCORE)
            throw BadArguments{"SCORE must be from 0 to " +
                               std::to_string(int64_t(MAX_MINIGAME_SCORE))};
    } else {
        throw BadArguments{"unknown command " + command};
    }
    return out;
}

}  // namespace quivera
