// Small helpers shared by the core and the screens: the shared shuffle, text splitting, colour
// conversion, number formatting.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace quivera::utils {

// For i from the length down to 2, draw j from 1 to i and swap the elements at i and j (1-based).
// The order of the draws is part of the game's replayable randomness.
template <typename T>
void shuffle(std::vector<T>& list, engine::Random& random) {
    for (size_t i = list.size(); i >= 2; --i) {
        auto j = static_cast<size_t>(random.random(1, static_cast<int64_t>(i)));
        std::swap(list[i - 1], list[j - 1]);
    }
}

// A shallow copy of a map.
template <typename K, typename V>
std::map<K, V> copy(const std::map<K, V>& source) {
    return std::map<K, V>(source);
}

// The pieces between separators: no empty piece for a separator at the very start or end, an
// empty piece for two separators in a row. The separator is literal text.
std::vector<std::string> split(const std::string& text, const std::string& separator);

// Raised for colour values outside what the helpers accept, with the message a caller can show.
class ColourError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Red, green and blue from 0 to 255 as fractions; throws ColourError outside the range.
std::array<double, 3> convertRGB(int r, int g, int b);
// "#RRGGBB" as three fractions; throws ColourError for any other form.
std::array<double, 3> convertHexToRGB(const std::string& hex);

// A font size scaled for Android screens. displayHeightInches is absent when the platform does
// not report it; screenOriginY is the top edge of the visible screen in content coordinates.
double getAndroidFontSize(double size, std::optional<double> displayHeightInches,
                          double screenOriginY);

// 1500 -> "1.500"; the sign is kept.
std::string comma_value(long long n, const std::string& separator = ".");

// The text with its first letter in upper case.
std::string firstToUpper(const std::string& text);

}  // namespace quivera::utils
