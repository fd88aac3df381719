/*
 * Draws shapes, images and text at scale 2, saves them as PNGs and checks single pixels of the
 * result. The Drawing fixture owns the folder and the Harness; its saved() writes an object and
 * loads the file back as a Picture, which answers questions about colours and ink. A point in the
 * saved object's own box is therefore two pixels in the file, counted from the box's top-left
 * corner.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "EngineFixtures.h"
#include "engine/testing/Harness.h"

using engine::testing::Harness;

namespace {
// The pixels of a saved object, read back from its PNG.
struct Picture {
    // Stays null when the file cannot be loaded, so a test checks it before calling at() or
    // inkCentreX(), which read it unchecked.
    SDL_Surface* s = nullptr;
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* raw = IMG_Load(file.c_str())) {
            // One known format of four bytes a pixel, whatever the PNG holds, is what lets at()
            // read pixels as Uint32.
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    // The Picture owns its surface, and freeing a null one does nothing.
    ~Picture() { SDL_FreeSurface(s); }
    SDL_Color at(int x, int y) const {
        SDL_Color c{0, 0, 0, 0};
        // The pitch is a row's length in bytes, padding included, so rows are stepped by pitch / 4
        // pixels and not by the width.
        Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // The mean column of the pixels with some ink, or -1.
    double inkCentreX() const {
        double sum = 0, n = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (at(x, y).a > 128) sum += x, ++n;
        return n ? sum / n : -1;
    }
};

class Drawing : public ::testing::Test {
protected:
    Picture saved(const engine::DisplayObject& obj, const char* name) {
        auto file = dir.path / name;
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. After a
        // failed save the test stops at its own check of the surface.
        EXPECT_TRUE(h.display().save(obj, file));
        return Picture(file);
    }
    // Declared before the Harness, so it is destroyed after it.
    enginetest::TempDir dir;
    Harness h{{.width = 640, .height = 960}};  // scale 2
};
}  // namespace

TEST_F(Drawing, RoundedStrokedRectangleHasRoundCornersAndAWholeStroke) {
    auto g = h.display().newGroup();
    auto r = h.display().newRoundedRect(g.get(), 100, 100, 100, 60, 12);
    r->setFillColor(1, 0, 0);
    // Half of the stroke lies outside the box: 2 points on each side, 100 + 4 by 60 + 4.
    r->strokeWidth = 4;
    r->setStrokeColor(1, 1, 1);
    Picture p = saved(*g, "rect.png");
    ASSERT_TRUE(p.s);
    // 104 x 64 points with the outer half of the stroke, at scale 2.
    EXPECT_EQ(p.s->w, 208);
    EXPECT_EQ(p.s->h, 128);
    EXPECT_EQ(p.at(1, 1).a, 0);  // the corner is cut away
    EXPECT_EQ(p.at(p.s->w - 2, p.s->h - 2).a, 0);
    // Along every straight side, the stroke is white all through its width.
    for (int d : {1, 3, 5, 7}) {
        SCOPED_TRACE(d);
        // The stroke is 8 pixels wide, 0 to 7 from the edge. Green tells its white from the red
        // fill, which has none.
        EXPECT_EQ(p.at(104, d).g, 255);               // top
        EXPECT_EQ(p.at(104, p.s->h - 1 - d).g, 255);  // bottom
        EXPECT_EQ(p.at(d, 64).g, 255);                // left
        EXPECT_EQ(p.at(p.s->w - 1 - d, 64).g, 255);   // right
    }
    SDL_Color mid = p.at(104, 64);
    EXPECT_EQ(mid.r, 255);
    EXPECT_EQ(mid.g, 0);
}

TEST_F(Drawing, TintOpacityAndAdditiveBlending) {
    auto g = h.display().newGroup();
    // An opaque black ground: what is blended over it can be read straight from the colour, with
    // alpha staying full.
    auto back = h.display().newRect(g.get(), 50, 10, 100, 20);
    back->setFillColor(0, 0, 0);
    auto red = h.display().newRect(g.get(), 25, 10, 50, 20);
    red->setFillColor(1, 0, 0);
    red->alpha = 0.5f;
    auto a = h.display().newRect(g.get(), 75, 10, 50, 20);
    a->setFillColor(1, 0, 0);
    auto b = h.display().newRect(g.get(), 75, 10, 50, 20);
    b->setFillColor(0, 1, 0);
    b->blendMode = engine::BlendMode::Add;
    Picture p = saved(*g, "blend.png");
    ASSERT_TRUE(p.s);
    // Pixel 50 is point 25, in the left half: red at half opacity over black gives about 128.
    SDL_Color half = p.at(50, 20);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.g, 0);
    SDL_Color sum = p.at(150, 20);
    EXPECT_EQ(sum.r, 255);
    // Normal blending would have left the green box alone, with no red.
    EXPECT_EQ(sum.g, 255);  // red plus green
}

TEST_F(Drawing, ImageTintAndCornerOffsetsTurnThePicture) {
    enginetest::writePng(dir.path / "white.png", 64, 64);
    auto img = h.display().newImageRect(nullptr, (dir.path / "white.png").string(), 100, 100);
    ASSERT_TRUE(img);
    img->x = 60, img->y = 60;
    img->setFillColor(0, 0, 1);
    // The right edge pulled halfway in, as a card half turned.
    img->path.x3 = -50;
    img->path.x4 = -50;
    auto g = h.display().newGroup();
    g->insert(img);
    auto frame = h.display().newRect(g.get(), 60, 60, 100, 100);  // keeps the saved size whole
    frame->setFillColor(0, 0, 0, 0);
    Picture p = saved(*g, "turned.png");
    ASSERT_TRUE(p.s);
    // The saved box is 100 points wide and the picture's right edge now stands at 50. Pixel 50 is
    // point 25, still on the picture; pixel 150 is point 75, past it, where nothing is drawn.
    SDL_Color left = p.at(50, 100), right = p.at(150, 100);
    EXPECT_EQ(left.b, 255);
    // The file is white, so the missing red shows that the fill colour multiplies the picture.
    EXPECT_EQ(left.r, 0);
    EXPECT_EQ(right.a, 0);
}

TEST_F(Drawing, TextFollowsItsAlignmentInsideItsWidth) {
    struct Case {
        engine::TextAlign align;
        double expectedCentre;  // in pixels of a 200-point box at scale 2
    };
    const Case cases[] = {{engine::TextAlign::Left, 0},
                          {engine::TextAlign::Center, 200},
                          {engine::TextAlign::Right, 400}};
    double centres[3];
    int i = 0;
    for (const auto& c : cases) {
        auto t = h.display().newText(nullptr, {.text = "OK",
                                               .x = 160,
                                               .y = 240,
                                               .width = 200,
                                               .font = "Orbitron-Bold",
                                               .fontSize = 20,
                                               .align = c.align});
        Picture p = saved(*t, "text.png");
        ASSERT_TRUE(p.s);
        // The saved size is the text's box of 200 points, not its ink, which is why the ink's
        // place tells the alignment.
        EXPECT_EQ(p.s->w, 400);
        centres[i++] = p.inkCentreX();
        t->removeSelf();
    }
    EXPECT_LT(centres[0], 100);
    EXPECT_NEAR(centres[1], 200, 6);
    EXPECT_GT(centres[2], 300);
    // Ink centred 30 pixels from the left edge when aligned left should be 30 from the right edge,
    // at 370, when aligned right; the two add up to the box's 400.
    EXPECT_NEAR(centres[0] + centres[2], 400, 12);  // mirror images of each other
}

TEST_F(Drawing, EmbossedTextHasALightEdgeBelowAndADarkOneAbove) {
    auto g = h.display().newGroup();
    auto back = h.display().newRect(g.get(), 160, 240, 200, 60);
    back->setFillColor(0.5f, 0.5f, 0.5f);
    auto t = h.display().newEmbossedText(
        g.get(), {.text = "I", .x = 160, .y = 240, .font = "Orbitron-Black", .fontSize = 30});
    t->setFillColor(0.5f, 0.5f, 0.5f);  // the face itself vanishes on the grey
    // The first colour is the light edge below the letter, the second the dark one above it.
    t->setEmbossColor({1, 1, 1, 1}, {0, 0, 0, 1});
    Picture p = saved(*g, "emboss.png");
    ASSERT_TRUE(p.s);
    // Down the middle column: the first non-grey pixel is dark (above), the last is light (below).
    int x = p.s->w / 2, firstY = -1, lastY = -1;
    for (int y = 0; y < p.s->h; ++y) {
        SDL_Color c = p.at(x, y);
        // Skips pixels within 40 levels of the grey ground, which leaves out the face and the
        // faintest blended edges.
        if (std::abs(c.r - 128) > 40) {
            if (firstY < 0) firstY = y;
            lastY = y;
        }
    }
    ASSERT_GE(firstY, 0);
    EXPECT_LT(p.at(x, firstY).r, 80);
    EXPECT_GT(p.at(x, lastY).r, 180);
}
