// Splits a fuzz input into command-line words at each NUL byte, as argv would hold them.
#pragma once

#include <string>
#include <vector>

#include "FuzzTarget.h"

inline std::vector<std::string> fuzzWords(const uint8_t* data, size_t size) {
    std::vector<std::string> words(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\0')
            words.emplace_back();
        else
            words.back().push_back(static_cast<char>(data[i]));
    }
    if (words.back().empty()) words.pop_back();
    return words;
}
