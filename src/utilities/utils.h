// Small helpers shared by the core and the screens: the shared shuffle, text splitting, colour
// conversion, number formatting, UTF-8 names.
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

// The text with its first letter in upper case (by Unicode, as upperCase).
std::string firstToUpper(const std::string& text);

// --- UTF-8 text (names typed by the player). Bytes that are no valid UTF-8 are kept as they are.

// The text in capitals: ASCII, the accented Latin letters (Latin-1 and Latin Extended-A, with
// "ß" as "SS"), Greek and Cyrillic; every other character is kept.
std::string upperCase(const std::string& text);
// The number of characters (code points), not bytes.
size_t characterCount(const std::string& text);
// The first n characters.
std::string firstCharacters(const std::string& text, size_t n);
// The longest name the player may type. Fourteen of the widest capitals (W, M) still fit the
// house's 120-point name plate at the smallest size its fitting allows.
constexpr size_t MAX_NAME_CHARACTERS = 14;

// The text if it has at most maxCharacters characters, else its first maxCharacters - 1 followed
// by an ellipsis, so the result is never longer than maxCharacters.
std::string shortened(const std::string& text, size_t maxCharacters);
// A name as the screens show it: a longer one (stored before the limit, or given to the
// companion) is shortened to MAX_NAME_CHARACTERS.
inline std::string shownName(const std::string& name) {
    return shortened(name, MAX_NAME_CHARACTERS);
}

}  // namespace quivera::utils
