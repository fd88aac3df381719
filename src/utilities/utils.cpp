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

namespace {
// One character of UTF-8 at `at`: its code point and its length in bytes. A byte that starts no
// valid sequence is a character of its own, with `valid` false, so it is kept as it is.
struct Utf8Char {
    char32_t code;
    size_t length;
    bool valid;
};

Utf8Char decodeAt(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1, true};
    // The lead byte gives the length, its payload bits and the smallest value of that length.
    struct Form {
        unsigned char mask, bits;
        size_t length;
        char32_t least;
    };
    constexpr Form FORMS[] = {
        {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& f : FORMS)
        if ((lead & f.mask) == f.bits) form = &f;
    if (!form) return {lead, 1, false};
    const size_t length = form->length;
    const char32_t least = form->least;
    char32_t code = lead & static_cast<unsigned char>(~form->mask);
    if (at + length > text.size()) return {lead, 1, false};
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {lead, 1, false};
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Over-long forms, surrogates and values past Unicode's end are not characters.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {lead, 1, false};
    return {code, length, true};
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The capital of one character; itself when it has none (or none in the ranges we cover).
char32_t upperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c == 0xB5) return 0x39C;                               // micro sign: Greek mu
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ, not ÷
    if (c == 0xFF) return 0x178;                               // ÿ
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return 'I';  // dotless i
        if (c == 0x17F) return 'S';  // long s
        if (c == 0x130 || c == 0x138 || c == 0x149) return c;
        // Pairs start on even code points, except between Ĺ and ň and between Ź and ž.
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool lower = oddPairs ? (c % 2 == 0) : (c % 2 == 1);
        return lower ? c - 1 : c;
    }
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

// Appends the capital form of one character; "ß" has two letters.
void appendUpper(std::string& out, char32_t c) {
    if (c == 0xDF) {
        out += "SS";
        return;
    }
    appendUtf8(out, upperOf(c));
}
}  // namespace

std::string firstToUpper(const std::string& text) {
    if (text.empty()) return text;
    const Utf8Char first = decodeAt(text, 0);
    if (!first.valid) return text;
    std::string out;
    appendUpper(out, first.code);
    return out + text.substr(first.length);
}

std::string upperCase(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const Utf8Char c = decodeAt(text, at);
        if (c.valid)
            appendUpper(out, c.code);
        else
            out += text[at];
        at += c.length;
    }
    return out;
}

size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) at += decodeAt(text, at).length;
    return count;
}

std::string firstCharacters(const std::string& text, size_t n) {
    size_t at = 0;
    for (size_t count = 0; count < n && at < text.size(); ++count) at += decodeAt(text, at).length;
    return text.substr(0, at);
}

std::string shortened(const std::string& text, size_t maxCharacters) {
    if (characterCount(text) <= maxCharacters) return text;
    if (maxCharacters == 0) return "";
    return firstCharacters(text, maxCharacters - 1) + "\u2026";
}

}  // namespace quivera::utils
