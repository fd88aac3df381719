/*
 * Checks the helpers for splitting text, colours, number grouping, letter case, shortening and
 * shuffling, mostly through tables of input and expected output. The text cases mix accented,
 * non-Latin and broken UTF-8, because these helpers must work by character and still leave bad
 * bytes alone. The shuffle is checked against the random generator itself, since a seeded game
 * depends on how many draws it takes.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "utilities/utils.h"

using namespace quivera;

// An empty piece is dropped at either end but kept in the middle, so positions between two
// separators stay meaningful. Empty text gives no pieces at all, and a separator may be longer
// than one character.
TEST(Utils, SplitKeepsInnerEmptyPiecesOnly) {
    struct Case {
        std::string text, sep;
        std::vector<std::string> expected;
    } cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {",a,b", ",", {"a", "b"}},
        {"a,b,", ",", {"a", "b"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"", ",", {}},
        {"abc", ",", {"abc"}},
        {"1--2", "--", {"1", "2"}},
    };
    for (const auto& k : cases) EXPECT_EQ(utils::split(k.text, k.sep), k.expected) << k.text;
}

TEST(Utils, ColourConversionsAndTheirMessages) {
    auto rgb = utils::convertRGB(255, 0, 51);
    EXPECT_DOUBLE_EQ(rgb[0], 1.0);
    EXPECT_DOUBLE_EQ(rgb[2], 0.2);
    auto hex = utils::convertHexToRGB("#ff6a6a");
    EXPECT_DOUBLE_EQ(hex[0], 1.0);
    EXPECT_DOUBLE_EQ(hex[1], 106 / 255.0);
    try {
        utils::convertRGB(256, 0, 0);
        FAIL();
    } catch (const utils::ColourError& e) {
        EXPECT_STREQ(e.what(), "You must pass all 3 RGB values within a range of 0-255");
    }
    // In turn: no hash sign, five digits, letters that are not hex, seven digits, and nothing at
    // all.
    for (const char* bad : {"ff6a6a", "#ff6a6", "#gg0000", "#ff6a6a0", ""}) {
        try {
            utils::convertHexToRGB(bad);
            FAIL() << bad;
        } catch (const utils::ColourError& e) {
            EXPECT_STREQ(e.what(), "The hex value must be passed in the form of #XXXXXX");
        }
    }
}

// The default separator is a dot. The sign stays outside the grouping, and a number whose digits
// fill whole groups gets no separator in front.
TEST(Utils, CommaValueGroupsThousands) {
    struct Case {
        long long n;
        std::string expected;
    } cases[] = {{0, "0"},          {999, "999"},       {1500, "1.500"}, {1234567, "1.234.567"},
                 {-1500, "-1.500"}, {100000, "100.000"}};
    for (const auto& k : cases) EXPECT_EQ(utils::comma_value(k.n), k.expected);
    EXPECT_EQ(utils::comma_value(1234567, ","), "1,234,567");
}

TEST(Utils, FirstToUpperAndAndroidFontSize) {
    EXPECT_EQ(utils::firstToUpper("giulia"), "Giulia");
    EXPECT_EQ(utils::firstToUpper(""), "");
    EXPECT_DOUBLE_EQ(utils::getAndroidFontSize(23, std::nullopt, 0), 10 * 4.0 / 3.0);
    // 4.5 inch tall screen, 40 points cut at the top: (4.5 - 0.5) / 3.
    EXPECT_DOUBLE_EQ(utils::getAndroidFontSize(23, 4.5, -40), 10 * 4.0 / 3.0);
}

TEST(Utils, UpperCaseTurnsAccentedLettersAndKeepsWhatHasNoCapital) {
    struct Case {
        const char* text;
        const char* upper;
    };
    // The result can differ in length from the input: ß becomes two letters, and ı shrinks from
    // two bytes to one. The ÷ sign lies among the small accented letters in Unicode, so shifting
    // that whole range would wrongly turn it into ×.
    const Case cases[] = {
        {"niccolò", "NICCOLÒ"},
        {"élodie àèìòù ç ñ ÿ", "ÉLODIE ÀÈÌÒÙ Ç Ñ Ÿ"},
        {"łukasz ğ ő ž ı", "ŁUKASZ Ğ Ő Ž I"},
        {"straße", "STRASSE"},
        {"σοφία", "ΣΟΦΊΑ"},
        {"ирина ё", "ИРИНА Ё"},
        {"Già 100% ÷ ok! 日本", "GIÀ 100% ÷ OK! 日本"},
        // A broken sequence is kept byte for byte; the letters around it still change.
        {"a\xC3"
         "b\xFF"
         "c\xE2\x82",
         "A\xC3"
         "B\xFF"
         "C\xE2\x82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utils::upperCase(c.text), c.upper);
    }
    EXPECT_EQ(utils::firstToUpper("élodie"), "Élodie");
    EXPECT_EQ(utils::firstToUpper("\xFFx"), "\xFFx");
}

TEST(Utils, NamesAreCountedAndShortenedByCharacterNotByte) {
    EXPECT_EQ(utils::characterCount("niccolò"), 7u);
    EXPECT_EQ(utils::characterCount("日本"), 2u);
    EXPECT_EQ(utils::characterCount("a\xC3"), 2u) << "a stray byte counts as one";
    EXPECT_EQ(utils::firstCharacters("àèìòù", 3), "àèì");
    EXPECT_EQ(utils::firstCharacters("ab", 5), "ab");
    struct Case {
        const char* text;
        size_t max;
        const char* shown;
    };
    // The limit includes the ellipsis: Giuliana has eight characters and keeps five, so the result
    // is six long.
    const Case cases[] = {
        {"Giulia", 6, "Giulia"},
        {"Giuliana", 6, "Giuli…"},
        {"òòòòòòò", 6, "òòòòò…"},
        {"", 6, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utils::shortened(c.text, c.max), c.shown);
    }
    EXPECT_EQ(utils::characterCount(utils::shortened(std::string(10000, 'x'), 16)), 16u);
}

TEST(Utils, ShuffleDrawsFromTheEndAndReplaysWithTheSeed) {
    std::vector<int> a = {1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    engine::Random r1(11), r2(11);
    utils::shuffle(a, r1);
    utils::shuffle(b, r2);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Length n takes exactly n - 1 draws.
    engine::Random r3(11), r4(11);
    std::vector<int> c = {1, 2, 3};
    utils::shuffle(c, r3);
    // For three elements the ranges shrink from 3 to 2 and the last element left needs no draw. If
    // both generators then give the same next value, the shuffle used exactly these two draws; one
    // more or fewer would shift everything drawn later from the same seed.
    r4.random(1, 3);
    r4.random(1, 2);
    EXPECT_EQ(r3.next(), r4.next());
    std::vector<int> empty;
    utils::shuffle(empty, r3);
}
