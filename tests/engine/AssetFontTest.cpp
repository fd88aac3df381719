// The title font "qv": descriptor metrics as the game expects them, the 41 glyphs placed on the
// page and sitting on the baseline, the kerning pairs, and the pages at their sizes with every
// glyph inside its rectangle.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "AssetTestSupport.h"

namespace fs = std::filesystem;
using assettest::assetDir;
using assettest::pngSize;
using assettest::PngSize;

namespace {

// Checks the built title font from both sides: its JSON descriptor against fixed metrics, glyphs
// and kerning, and its PNG pages against the glyph rectangles in that descriptor. Each test loads
// the descriptor afresh, so they share no state and can run in any order. A descriptor that can't
// be opened comes back as a null value, which the is_object and is_array checks catch before
// fields are read, while malformed JSON throws. The page tests scale the descriptor's units to
// each PNG's pixels.
nlohmann::json descriptor(const char* name) {
    std::ifstream in(assetDir() / "fonts" / name);
    nlohmann::json j;
    if (in) in >> j;
    return j;
}

// The literal holds 15 characters, starting with the space, and the loop adds 26 capitals, which
// gives the 41 glyphs the tests expect.
std::string glyphSet() {
    std::string s = " !'+0123456789?";
    for (char c = 'A'; c <= 'Z'; ++c) s += c;
    return s;
}

}  // namespace

TEST(AssetFont, DescriptorCarriesTheFixedMetrics) {
    const auto d = descriptor("qv_font_new.json");
    // The value is const, and indexing a const JSON value needs the key to be there, so a missing
    // file has to stop the test here.
    ASSERT_TRUE(d.is_object()) << "fonts/qv_font_new.json missing";
    // A list made up of pairs that start with a string becomes a JSON object, while padding stays
    // an array of four numbers. The loop looks up just these keys, so further keys in the
    // descriptor don't fail the test.
    const nlohmann::json info = {{"face", "Orbitron-Black"},
                                 {"file", "fonts/qv_font_new.png"},
                                 {"size", 100},
                                 {"bold", 0},
                                 {"italic", 0},
                                 {"charset", ""},
                                 {"unicode", 0},
                                 {"stretchH", 100},
                                 {"smooth", 1},
                                 {"aa", 1},
                                 {"padding", {0, 0, 0, 0}},
                                 {"spacing", 2},
                                 {"charsCount", 41},
                                 {"kerningsCounts", 35},
                                 {"lineHeight", 101}};
    for (const auto& [key, value] : info.items())
        EXPECT_EQ(d["info"][key], value) << "info." << key;
    const nlohmann::json common = {{"lineHeight", 101}, {"base", 75}, {"scaleW", 1024},
                                   {"scaleH", 512},     {"pages", 1}, {"packed", 0}};
    for (const auto& [key, value] : common.items())
        EXPECT_EQ(d["common"][key], value) << "common." << key;
}

TEST(AssetFont, HasExactlyTheFortyOneGlyphsPlacedApartOnThePage) {
    const auto d = descriptor("qv_font_new.json");
    ASSERT_TRUE(d["chars"].is_array());
    // A set hides repeated ids, so equal sets alone would accept a glyph listed twice; the size
    // check of 41 below rules that out.
    std::set<int> ids;
    for (const auto& c : d["chars"]) ids.insert(c["id"].get<int>());
    std::set<int> wanted;
    for (char c : glyphSet()) wanted.insert(c);
    EXPECT_EQ(ids, wanted);
    ASSERT_EQ(d["chars"].size(), 41u);

    const auto& chars = d["chars"];
    for (size_t i = 0; i < chars.size(); ++i) {
        const auto& c = chars[i];
        const int id = c["id"];
        SCOPED_TRACE(std::string(1, char(id)));
        EXPECT_EQ(c["letter"], id == ' ' ? std::string("space") : std::string(1, char(id)));
        EXPECT_EQ(c["page"], 0);
        EXPECT_EQ(c["chnl"], 0);
        EXPECT_GT(c["xadvance"].get<int>(), 0);
        const int x = c["x"], y = c["y"], w = c["width"], h = c["height"];
        // The space has no area, so it leaves before the placement checks, which demand a width
        // and height above zero.
        if (id == ' ') {
            EXPECT_EQ(w * h, 0) << "the space draws nothing";
            continue;
        }
        // The limits are the page's scaleW and scaleH. A glyph may end exactly on the edge: x 1000
        // with width 24 passes.
        EXPECT_TRUE(w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= 1024 && y + h <= 512);
        // Starting at i + 1 compares each pair once.
        for (size_t j = i + 1; j < chars.size(); ++j) {
            const auto& o = chars[j];
            // An entry without width covers no pixels, so it can't overlap; this skips a space
            // that comes later in the list.
            if (o["width"] == 0) continue;
            // Two rectangles are apart when one ends at or before the start of the other on either
            // axis. Touching counts as apart: x 0 with width 10 beside x 10.
            const bool apart =
                x + w <= o["x"].get<int>() || o["x"].get<int>() + o["width"].get<int>() <= x ||
                y + h <= o["y"].get<int>() || o["y"].get<int>() + o["height"].get<int>() <= y;
            EXPECT_TRUE(apart) << "overlaps '" << char(o["id"].get<int>()) << "'";
        }
    }
}

TEST(AssetFont, CapitalsAndDigitsStandOnTheBaselineBelowTheLineTop) {
    const auto d = descriptor("qv_font_new.json");
    const int base = d["common"]["base"];
    for (const auto& c : d["chars"]) {
        const char ch = char(c["id"].get<int>());
        // Punctuation and the space may float or hang, so just letters and digits are held to the
        // baseline. The cast matters because isalnum is undefined for negative values other than
        // EOF.
        if (!std::isalnum(static_cast<unsigned char>(ch))) continue;
        // yoffset counts down from the top of the line, so a glyph with yoffset 5 and height 70
        // ends at 75, the base. The tolerance of one accepts 74 to 76.
        const int top = c["yoffset"], bottom = top + c["height"].get<int>();
        EXPECT_GE(top, 0) << ch;
        EXPECT_NEAR(bottom, base, 1) << ch << " does not sit on the baseline";
        EXPECT_LE(bottom, d["common"]["lineHeight"].get<int>()) << ch;
    }
}

TEST(AssetFont, KerningHasThirtyFivePairsAmongTheGlyphs) {
    const auto d = descriptor("qv_font_new.json");
    ASSERT_EQ(d["kerning"].size(), 35u);
    // Pairs are ordered, so A then V and V then A are different entries; insert reports false when
    // the same order comes twice.
    std::set<std::pair<int, int>> seen;
    std::map<std::pair<char, char>, int> amount;
    const std::string set = glyphSet();
    for (const auto& k : d["kerning"]) {
        const int a = k["first"], b = k["second"];
        EXPECT_NE(set.find(char(a)), std::string::npos) << a;
        EXPECT_NE(set.find(char(b)), std::string::npos) << b;
        EXPECT_TRUE(seen.insert({a, b}).second) << "pair listed twice: " << char(a) << char(b);
        amount[{char(a), char(b)}] = k["amount"];
    }
    // Looking up an absent pair in the map creates it with 0, so a missing pair fails here as 0
    // against the expected amount.
    EXPECT_EQ(amount[std::pair('L', 'V')], -20);
    EXPECT_EQ(amount[std::pair('F', 'J')], -19);
    EXPECT_EQ(amount[std::pair('L', 'Y')], -17);
}

TEST(AssetFont, TheBlueTwinDiffersOnlyInItsImage) {
    auto white = descriptor("qv_font_new.json"), blue = descriptor("qv_font.json");
    ASSERT_TRUE(blue.is_object()) << "fonts/qv_font.json missing";
    EXPECT_EQ(blue["info"]["file"], "fonts/qv_font_blue.png");
    // Once the image name has been checked it is made equal, so comparing the whole documents
    // exposes any other difference.
    blue["info"]["file"] = white["info"]["file"];
    EXPECT_EQ(blue, white);
}

// The pages are drawn at the size the game shows them (5/8 of the 1x, 2x and 4x sizes): the
// page's width at that size, stopping below its last row of glyphs.
constexpr double DRAWN = 0.625;
// File suffix and scale. Times DRAWN, a 1024 unit page becomes 640, 1280 and 2560 pixels wide.
const std::pair<const char*, double> PAGES[] = {{"", 1}, {"@2x", 2}, {"@4x", 4}};

TEST(AssetFont, PagesHaveTheirSizes) {
    const auto d = descriptor("qv_font_new.json");
    // The lowest glyph edge in descriptor units. The expected page height comes from this and not
    // from scaleH, as the pages stop below their last row.
    int bottom = 0;
    for (const auto& c : d["chars"])
        bottom = std::max(bottom, c["y"].get<int>() + c["height"].get<int>());
    for (const char* page : {"qv_font_new", "qv_font_blue"})
        for (auto [suffix, scale] : PAGES) {
            // With a bottom of 300, the @2x page has k = 1.25 and its height must lie between 375
            // and 387.5.
            const double k = scale * DRAWN;
            const PngSize size =
                pngSize(assetDir() / "fonts" / (std::string(page) + suffix + ".png"));
            EXPECT_EQ(size.width, std::lround(1024 * k)) << page << suffix;
            EXPECT_GE(size.height, bottom * k) << page << suffix << ": a glyph is cut";
            EXPECT_LE(size.height, (bottom + 10) * k) << page << suffix << ": empty rows kept";
        }
}

// The game cuts each glyph out of the page by its rectangle in the descriptor, scaled to the
// page and rounded to whole pixels: a glyph drawn beyond it would lose an edge on screen.
TEST(AssetFont, EveryGlyphIsDrawnInsideItsRectangleAtEveryScale) {
    const auto d = descriptor("qv_font_new.json");
    ASSERT_TRUE(d.is_object());
    for (auto [suffix, scale] : PAGES) {
        const fs::path file = assetDir() / "fonts" / (std::string("qv_font_new") + suffix + ".png");
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << file;
        // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which the
        // alpha read below relies on. The conversion makes a new surface, so the loaded one can be
        // freed at once.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        // Taken from the real page width, for instance 640 / 1024 = 0.625, so the rectangles
        // follow the image as it was built.
        const double k = double(s->w) / d["common"]["scaleW"].get<double>();
        // One flag per pixel, row after row without padding, so it is indexed by width and not by
        // the surface's pitch.
        std::vector<bool> inside(size_t(s->w) * s->h, false);
        for (const auto& c : d["chars"]) {
            // Position and size are rounded separately, which can differ from rounding the far
            // edge. At 0.625, x 2 with width 2 gives start 1 and width 1, so just column 1 is
            // covered, though the far edge at 4 would round to 3.
            const long x = std::lround(c["x"].get<int>() * k),
                       y = std::lround(c["y"].get<int>() * k);
            const long w = std::lround(c["width"].get<int>() * k);
            const long h = std::lround(c["height"].get<int>() * k);
            // Clamped to the surface, because a rectangle reaching past the page would write
            // outside the mask.
            for (long py = y; py < std::min<long>(y + h, s->h); ++py)
                for (long px = x; px < std::min<long>(x + w, s->w); ++px)
                    inside[size_t(py) * s->w + px] = true;
        }
        int inked = 0, outside = 0;
        for (int py = 0; py < s->h; ++py)
            for (int px = 0; px < s->w; ++px) {
                const uint8_t a = static_cast<uint8_t*>(s->pixels)[py * s->pitch + px * 4 + 3];
                // Even the faintest alpha counts as ink, so the soft edges of a glyph must lie
                // inside its rectangle too.
                if (a == 0) continue;
                ++inked;
                if (!inside[size_t(py) * s->w + px]) ++outside;
            }
        SDL_FreeSurface(s);
        // A fully transparent page has no ink outside the rectangles either, so it has to be ruled
        // out here.
        EXPECT_GT(inked, 0) << suffix;
        EXPECT_EQ(outside, 0) << suffix << ": pixels of ink outside the glyphs' rectangles";
    }
}

TEST(AssetFont, TheTrueTypeFontsAreThereUnderTheirStableNames) {
    for (const char* f : {"Orbitron_400Regular.ttf", "Orbitron_500Medium.ttf",
                          "Orbitron_700Bold.ttf", "Orbitron_900Black.ttf", "DejaVuSans.ttf",
                          "DejaVuSans-Bold.ttf", "DejaVuSans-ExtraLight.ttf"}) {
        const auto bytes = assettest::readBytes(assetDir() / "fonts" / f);
        // Four bytes must exist before they are compared. The expected string is built with an
        // explicit length because it begins with a zero byte, which would otherwise end it at
        // once.
        ASSERT_GE(bytes.size(), 4u) << f;
        // TrueType outlines start with version 1.0
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), std::string("\0\1\0\0", 4)) << f;
    }
}
