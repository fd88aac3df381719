// The companion's command line, read without touching any file: the options, the command and
// its arguments, checked so that a bad line is refused before the save is opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quivera {

// A command line the companion refuses; the message says why, in one line.
struct BadArguments {
    std::string message;
};

struct HouseArguments {
    bool help = false;     // --help: print the usage and do nothing else
    bool version = false;  // --version: print the version and do nothing else
    std::string dataDir;
    std::optional<int64_t> now;
    std::optional<uint64_t> seed;
    std::string command;
    std::vector<std::string> rest;      // the command's own arguments
    std::vector<int64_t> refreshTimes;  // refresh: every --at
    int gameId = 0;                     // play
    int64_t score = 0;                  // play
    std::optional<std::string> icon;    // remind --icon PNG
};

extern const char* const HOUSE_USAGE;

// A whole number of the text, nothing else; nullopt for anything more, less or out of range.
std::optional<int64_t> parseInteger(const std::string& text);
// args are the words after the program's name. Throws BadArguments.
HouseArguments parseHouseArguments(const std::vector<std::string>& args);

}  // namespace quivera
