#include "utilities/utils.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace quivera::utils {

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        if (!text.empty()) pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    if (text.compare(0, separator.size(), separator) == 0) start = separator.size();
    while (start <= text.size()) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            if (start < text.size()) pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    return pieces;
}

std::array<double, 3> convertRGB(int r, int g, int b) {
    for (int v : {r, g, b})
        if (v < 0 || v > 255)
            throw ColourError("You must pass all 3 RGB values within a range of 0-255");
    return {r / 255.0, g / 255.0, b / 255.0};
}

std::array<double, 3> convertHexToRGB(const std::string& hex) {
    bool ok = hex.size() == 7 && hex[0] == '#';
    for (size_t i = 1; ok && i < 7; ++i) ok = std::isxdigit(static_cast<unsigned char>(hex[i]));
    if (!ok) throw ColourError("The hex value must be passed in the form of #XXXXXX");
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i)
        out[size_t(i)] = std::strtol(hex.substr(size_t(1 + 2 * i), 2).c_str(), nullptr, 16) / 255.0;
    return out;
}

double getAndroidFontSize(double size, std::optional<double> displayHeightInches,
                          double screenOriginY) {
    double factor = 4.0 / 3.0;
    if (displayHeightInches) {
        double missingInches = -2.0 * screenOriginY / 160.0;
        factor = (*displayHeightInches - missingInches) / 3.0;
    }
    return std::floor(size / 2.3) * factor;
}

std::string comma_value(long long n, const std::string& separator) {
    bool negative = n < 0;
    // Via unsigned so the most negative number keeps its digits.
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    std::string digits = std::to_string(magnitude);
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (count > 0 && count % 3 == 0) out.insert(0, separator);
        out.insert(out.begin(), *it);
        ++count;
    }
    return negative ? "-" + out : out;
}

std::string firstToUpper(const std::string& text) {
    if (text.empty()) return text;
    std::string out = text;
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

}  // namespace quivera::utils
