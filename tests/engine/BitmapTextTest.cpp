// Bitmap-font text: the charset from its descriptor, glyph layout (advances, offsets, spacing,
// wrapping, alignment, scale, unknown characters) and the per-character effects.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Tweens.h"
#include "engine/text/BitmapText.h"
#include "engine/text/Charset.h"
#include "engine/text/TextEffects.h"

using engine::BitmapText;
using engine::BitmapTextOptions;
using engine::Charset;
using engine::TextAlign;

namespace {

// A tiny font: a space, "A", "B" and "!" in a 64 x 32 picture, one kerning pair.
nlohmann::json fixtureDescriptor() {
    // The expectations below are worked out from these numbers, so changing one here shifts
    // positions and widths in several tests. The advances give "AB" its width of 12 + 9 = 21, and
    // the line height of 20 sets the distance between lines.
    return nlohmann::json::parse(R"({
      "info": {"face": "Fixture", "file": "fonts/fixture.png", "size": 20},
      "common": {"lineHeight": 20, "base": 15, "scaleW": 64, "scaleH": 32, "pages": 1},
      "chars": [
        {"id": 32, "x": 0, "y": 0, "width": 0, "height": 0, "xoffset": 0, "yoffset": 0,
         "xadvance": 5, "letter": "space"},
        {"id": 65, "x": 0, "y": 0, "width": 10, "height": 12, "xoffset": 1, "yoffset": 3,
         "xadvance": 12, "letter": "A"},
        {"id": 66, "x": 12, "y": 0, "width": 8, "height": 12, "xoffset": 0, "yoffset": 3,
         "xadvance": 9, "letter": "B"},
        {"id": 33, "x": 22, "y": 0, "width": 3, "height": 12, "xoffset": 1, "yoffset": 3,
         "xadvance": 4, "letter": "!"}
      ],
      "kerning": [{"first": 65, "second": 66, "amount": -2}]
    })");
}

std::shared_ptr<Charset> fixtureCharset() {
    std::string error;
    // EXPECT is used because ASSERT macros can only return from a void function. If parsing fails,
    // the null charset still reaches the caller.
    auto cs = Charset::fromJson(fixtureDescriptor(), nullptr, &error);
    EXPECT_TRUE(cs) << error;
    return cs;
}

// Top-left anchoring makes positions easy to read: x is the pen, y the line top.
std::shared_ptr<BitmapText> topLeftText(std::shared_ptr<Charset> cs, BitmapTextOptions o) {
    auto t = std::make_shared<BitmapText>(cs, o);
    // A text is laid out around a centred anchor when built, so the glyphs take up the new anchor
    // only through relayout().
    t->anchorX = t->anchorY = 0;
    t->relayout();
    return t;
}

}  // namespace

TEST(Charset, ReadsGlyphsAdvancesAndTheSpace) {
    auto cs = fixtureCharset();
    ASSERT_TRUE(cs);
    // The space counts as a glyph although it has no picture, hence four glyphs here but three
    // frames in the sheet below.
    EXPECT_EQ(cs->glyphCount(), 4u);
    EXPECT_FLOAT_EQ(cs->lineHeight(), 20);
    EXPECT_FLOAT_EQ(cs->spaceAdvance(), 5);
    ASSERT_TRUE(cs->glyph('B'));
    EXPECT_FLOAT_EQ(cs->glyph('B')->xadvance, 9);
    EXPECT_FLOAT_EQ(cs->glyph('B')->yoffset, 3);
    EXPECT_EQ(cs->glyph(' ')->frame, 0) << "a glyph of no size has no picture";
    EXPECT_EQ(cs->sheet()->numFrames(), 3);
    // The glyph holds only a frame number; the rectangle in the picture is looked up through the
    // sheet.
    const auto* frameB = cs->sheet()->frame(cs->glyph('B')->frame);
    EXPECT_FLOAT_EQ(frameB->x, 12);
    EXPECT_FLOAT_EQ(frameB->width, 8);
    // A missing character gives null, and a lower-case letter does not fall back to its capital.
    EXPECT_FALSE(cs->glyph('a'));
    // The pair is kept and can be asked for, but the layout does not use it: "AB" stays 21 wide,
    // not 19.
    EXPECT_FLOAT_EQ(cs->kerning('A', 'B'), -2);
}

TEST(Charset, RefusesADescriptorItCannotLayOut) {
    struct Case {
        const char* json;
        const char* why;
    };
    for (const Case& c : {
             Case{R"([1, 2])", "not an object"},
             Case{R"({"chars": []})", "no common"},
             Case{R"({"common": {"lineHeight": 20}})", "no chars"},
             Case{R"({"common": {"lineHeight": 0}, "chars": [{"id": 65}]})", "no line height"},
             Case{R"({"common": {"lineHeight": 20}, "chars": [{"x": 1}]})", "no glyph with an id"},
         }) {
        // A fresh string for each case, so a message left by an earlier refusal cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(Charset::fromJson(nlohmann::json::parse(c.json), nullptr, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

TEST(BitmapText, PlacesGlyphsByAdvanceOffsetsSpacingAndSpace) {
    auto cs = fixtureCharset();
    struct Case {
        const char* text;
        float spacing;
        std::vector<float> xs;  // centre of each glyph
        float width;
    };
    // Spacing goes between characters, the space included, and not after the last. "A B" with
    // spacing 2 puts B's pen at 12 + 2 + 5 + 2 = 21 and its centre at 25; the width is 21 + 9 =
    // 30. The last text is split into pieces because A and B are hex digits and would otherwise be
    // read as part of the \x escapes before them.
    for (const Case& c : {
             // A: pen 0 + xoffset 1 + half of 10; B: pen 12 + 0 + half of 8 (kerning not applied).
             Case{"AB", 0, {6, 16}, 21},
             Case{"AB", 3, {6, 19}, 24},
             Case{"A B", 0, {6, 21}, 26},
             Case{"A B", 2, {6, 25}, 30},
             // Unknown characters take no room: lower case, accents, a stray byte.
             Case{"AxB", 0, {6, 16}, 21},
             Case{"a\xC3\xA0"
                  "A\xFF"
                  "B",
                  0,
                  {6, 16},
                  21},
         }) {
        auto t =
            topLeftText(cs, {.text = c.text, .align = TextAlign::Left, .letterSpacing = c.spacing});
        // Must stop the test on a mismatch, since the loop below indexes xs by glyph number.
        // Spaces and unknown characters make no glyph object.
        ASSERT_EQ(t->numGlyphs(), static_cast<int>(c.xs.size())) << c.text;
        for (int i = 1; i <= t->numGlyphs(); ++i) {
            EXPECT_FLOAT_EQ(t->glyphAt(i)->x, c.xs[i - 1]) << c.text << " glyph " << i;
            EXPECT_FLOAT_EQ(t->glyphAt(i)->y, 9) << "yoffset 3 + half of 12";
        }
        EXPECT_FLOAT_EQ(t->blockWidth(), c.width) << c.text;
    }
}

TEST(BitmapText, WrapsByWordsAndAlignsEachLine) {
    auto cs = fixtureCharset();
    // "AB" is 21 wide, "AB AB" 47, "AB AB AB" 73: a width of 50 takes two words a line.
    struct Case {
        TextAlign align;
        float secondLineFirstX;  // centre of the first glyph of "AB" on line 2
    };
    // Lines are aligned within the wrap width, not within the longest line. The second line is 21
    // wide, so it starts at (50 - 21) / 2 = 14.5 when centred and at 50 - 21 = 29 when
    // right-aligned; the 6 is A's centre from its pen.
    for (const Case& c : {Case{TextAlign::Left, 6}, Case{TextAlign::Center, 14.5f + 6},
                          Case{TextAlign::Right, 29 + 6}}) {
        auto t = topLeftText(cs, {.text = "AB AB AB", .align = c.align, .wrapWidth = 50});
        ASSERT_EQ(t->lines().size(), 2u);
        // The space at which the line breaks belongs to neither line.
        EXPECT_EQ(t->lines()[0], U"AB AB");
        EXPECT_EQ(t->lines()[1], U"AB");
        ASSERT_EQ(t->numGlyphs(), 6);
        EXPECT_FLOAT_EQ(t->glyphAt(5)->x, c.secondLineFirstX);
        EXPECT_FLOAT_EQ(t->glyphAt(5)->y, 20 + 9) << "one line height down";
        EXPECT_FLOAT_EQ(t->blockHeight(), 40);
    }
    // A line break is kept; a word wider than the wrap width stays whole on its line.
    auto t = topLeftText(cs, {.text = "A\nABABAB", .wrapWidth = 30});
    ASSERT_EQ(t->lines().size(), 2u);
    EXPECT_EQ(t->lines()[1], U"ABABAB");
}

TEST(BitmapText, IsCentredOnItsPositionByDefault) {
    auto cs = fixtureCharset();
    auto t = std::make_shared<BitmapText>(cs, BitmapTextOptions{.text = "AB", .x = 160, .y = 240});
    EXPECT_FLOAT_EQ(t->x, 160);
    EXPECT_FLOAT_EQ(t->y, 240);
    // The 21 x 20 block around the origin: A's centre at -10.5 + 6, the line top at -10.
    EXPECT_FLOAT_EQ(t->glyphAt(1)->x, -4.5f);
    // Line top -10, plus yoffset 3, plus half of 12. Glyph places are relative to the text's own x
    // and y.
    EXPECT_FLOAT_EQ(t->glyphAt(1)->y, -1);
}

TEST(BitmapText, ScalesWithTheCharsetAndItsOwnScale) {
    auto cs = fixtureCharset();
    // The charset's scale applies to sizes, offsets, advances and line height alike: a 10 x 12 "A"
    // becomes 6 x 7.2.
    cs->setScale(0.6f);
    auto t = topLeftText(cs, {.text = "AB", .align = TextAlign::Left});
    EXPECT_FLOAT_EQ(t->glyphAt(1)->width(), 6);
    EXPECT_FLOAT_EQ(t->glyphAt(1)->height(), 7.2f);
    EXPECT_FLOAT_EQ(t->glyphAt(2)->x, (12 + 4) * 0.6f);
    EXPECT_FLOAT_EQ(t->blockHeight(), 12);

    // The text's own scale multiplies the charset's: 2 x 0.6 = 1.2.
    auto big = topLeftText(cs, {.text = "AB", .align = TextAlign::Left, .scale = 2});
    EXPECT_FLOAT_EQ(big->glyphAt(2)->x, (12 + 4) * 1.2f);
    EXPECT_FLOAT_EQ(big->glyphAt(1)->width(), 12);
}

TEST(BitmapText, EachCharacterIsItsOwnTintedObject) {
    auto cs = fixtureCharset();
    auto t = topLeftText(cs, {.text = "A!", .color = {1, 0.2f, 0.3f, 1}});
    ASSERT_EQ(t->numChildren(), 2);
    EXPECT_EQ(t->child(1), t->glyphAt(1).get());
    EXPECT_FLOAT_EQ(t->glyphAt(2)->fillColor.g, 0.2f);
    EXPECT_EQ(t->textContent(), "A!");
    t->setText("B");
    EXPECT_EQ(t->numChildren(), 1) << "old characters leave with the old text";
}

TEST(BitmapText, AnUnknownCharsetGivesAnEmptyTextNotANullOne) {
    engine::CharsetLibrary library;
    library.add("qv", fixtureCharset());
    EXPECT_TRUE(library.scale("qv", 0.6f));
    EXPECT_FALSE(library.scale("nope", 0.6f));
    auto ok = BitmapText::create(library, "qv", {.text = "AB"});
    EXPECT_EQ(ok->numGlyphs(), 2);
    // The library's scale of 0.6 times the text's default of 1.
    EXPECT_FLOAT_EQ(ok->effectiveScale(), 0.6f);
    auto missing = BitmapText::create(library, "nope", {.text = "AB"});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->numGlyphs(), 0);
}

TEST(TextEffects, LettersComeInOneAfterAnotherAndLeaveInReverse) {
    engine::ManualFrameClock clock;
    engine::Tweens tweens(clock);
    auto t = topLeftText(fixtureCharset(), {.text = "AB!"});
    int inDone = 0, outDone = 0;
    // Growing in from four times the size, transparent, 150 ms apart, as the start effect does.
    engine::animateIn(
        tweens, *t,
        {.perCharMs = 150, .timeMs = 350, .scale = 4, .alpha = 0, .onComplete = [&] { ++inDone; }});
    // Letter n starts 150 ms after the one before and runs for 350 ms: A from 0 to 350, B from 150
    // to 500, "!" from 300 to 650. The start state is set by the call itself, so it can be checked
    // before any update.
    auto a = t->glyphAt(1), b = t->glyphAt(2), bang = t->glyphAt(3);
    EXPECT_FALSE(a->isVisible);
    EXPECT_FLOAT_EQ(a->xScale, 4);
    clock.advance(100);
    tweens.update();
    EXPECT_TRUE(a->isVisible);
    EXPECT_GT(a->xScale, 1);
    EXPECT_LT(a->xScale, 4);
    EXPECT_FALSE(b->isVisible) << "the second letter waits its 150 ms";
    clock.advance(300);  // 400 ms: A arrived, B halfway, ! just started
    tweens.update();
    EXPECT_FLOAT_EQ(a->xScale, 1);
    EXPECT_FLOAT_EQ(a->alpha, 1);
    EXPECT_TRUE(b->isVisible);
    EXPECT_LT(b->alpha, 1);
    // The callback belongs to the whole text, so A's arrival alone does not fire it.
    EXPECT_EQ(inDone, 0);
    clock.advance(300);  // 700 ms: all in (the last started at 300 and took 350)
    tweens.update();
    EXPECT_EQ(inDone, 1);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FLOAT_EQ(t->glyphAt(i)->x, t->homeOf(i).x);
        EXPECT_FLOAT_EQ(t->glyphAt(i)->xScale, 1);
    }

    // Rising 200 points and fading, from the right.
    engine::animateOut(tweens, *t,
                       {.perCharMs = 50,
                        .timeMs = 200,
                        .order = engine::CharOrder::RightToLeft,
                        .alpha = 0,
                        .dy = -200,
                        .onComplete = [&] { ++outDone; }});
    // From the right, "!" starts at 0, B at 50 and A at 100, each taking 200 ms. At 100 A is only
    // due to start and has not moved; the last exit ends at 300, before the next check at 400.
    clock.advance(100);
    tweens.update();
    EXPECT_LT(bang->y, t->homeOf(3).y) << "the last letter leaves first";
    EXPECT_FLOAT_EQ(a->y, t->homeOf(1).y) << "the first waits 100 ms";
    clock.advance(300);
    tweens.update();
    EXPECT_EQ(outDone, 1);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(t->glyphAt(i)->isVisible) << "hidden after its exit";
        // The shift is relative to each letter's home, and the home itself does not move with the
        // animation.
        EXPECT_FLOAT_EQ(t->glyphAt(i)->y, t->homeOf(i).y - 200);
    }
}

TEST(TextEffects, AnEmptyTextCompletesAtOnce) {
    engine::ManualFrameClock clock;
    engine::Tweens tweens(clock);
    // The text is not an empty string, but none of its letters are in the charset, so there are no
    // glyphs to animate.
    auto t = topLeftText(fixtureCharset(), {.text = "abc"});
    bool done = false;
    // The callback runs inside the call, with no clock advance or update, so code waiting on it is
    // not left hanging when there is nothing to animate.
    EXPECT_TRUE(engine::animateIn(tweens, *t, {.onComplete = [&] { done = true; }}).empty());
    EXPECT_TRUE(done);
}
