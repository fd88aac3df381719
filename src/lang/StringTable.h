// A string table: a language code and its texts by key.
#pragma once

#include <string>
#include <unordered_map>

namespace quivera {

struct StringTable {
    std::string name;
    std::unordered_map<std::string, std::string> texts;
};

const StringTable& englishStrings();
const StringTable& italianStrings();

}  // namespace quivera
