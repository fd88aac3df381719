// Pictures are checked when loaded and decoded off the main thread; the first draw makes the
// texture. A picture decoded that way draws exactly the pixels of its file, a damaged one is
// caught (at load when its chunks are cut, at its first draw when its pixels are), and a
// picture's opaque middle hides what lies under it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "engine/app/App.h"
#include "engine/display/Display.h"
#include "engine/display/TextureCache.h"
#include "engine/testing/Harness.h"

namespace fs = std::filesystem;
using engine::testing::Harness;

namespace {

// A picture whose every pixel differs from its neighbours, opaque, so a pixel taken from the
// wrong place or a channel swapped shows.
void writePattern(const fs::path& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, Uint8(x * 7), Uint8(y * 11), Uint8((x * y) % 256), 255);
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

std::string readFile(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeFile(const fs::path& f, const std::string& bytes) {
    std::ofstream(f, std::ios::binary) << bytes;
}

class PictureDecode : public ::testing::Test {
protected:
    PictureDecode() {
        // At 1x, so a picture at its natural size lands pixel for pixel.
        h = std::make_unique<Harness>(
            engine::testing::HarnessOptions{.width = 320, .height = 480, .assetDir = assets.path});
    }
    engine::Display& display() { return h->display(); }

    enginetest::TempDir assets;
    std::unique_ptr<Harness> h;
};

TEST_F(PictureDecode, APictureDecodedInTheBackgroundDrawsThePixelsOfItsFile) {
    writePattern(assets.path / "pattern.png", 36, 30);
    auto image = display().newImage(nullptr, "pattern.png", 0, 0);
    ASSERT_TRUE(image);
    image->anchorX = image->anchorY = 0;
    // Its size is known before its pixels.
    EXPECT_EQ(image->texture()->pixelWidth, 36);
    EXPECT_EQ(image->texture()->pixelHeight, 30);
    EXPECT_TRUE(image->texture()->isDecoding());
    display().draw(true);
    EXPECT_FALSE(image->texture()->isDecoding());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 36; ++x) {
            auto p = display().pixelOnScreen(x, y);
            ASSERT_TRUE(p);
            ASSERT_EQ((std::vector<int>{p->r, p->g, p->b}),
                      (std::vector<int>{(x * 7) % 256, (y * 11) % 256, (x * y) % 256}))
                << "at " << x << "," << y;
        }
}

TEST_F(PictureDecode, PicturesLetGoBeforeTheyAreDrawnAreNeverMissed) {
    for (int i = 0; i < 12; ++i)
        enginetest::writePng(assets.path / ("p" + std::to_string(i) + ".png"), 64, 64);
    for (int i = 0; i < 12; ++i)
        display().newImage(nullptr, "p" + std::to_string(i) + ".png", 0, 0);
    display().stage().removeAll();  // before any was decoded, most likely
    auto kept = display().newImage(nullptr, "p3.png", 160, 240);
    ASSERT_TRUE(kept);
    display().draw(true);
    EXPECT_EQ(display().pixelOnScreen(160, 240)->g, 255);
    EXPECT_TRUE(display().textures().unreadable().empty());
}

TEST_F(PictureDecode, DamagedPicturesAreReportedOnceWithTheirPath) {
    writePattern(assets.path / "good.png", 40, 40);
    const std::string good = readFile(assets.path / "good.png");
    const size_t idat = good.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        bool refusedAtLoad;  // else loaded, then found out at its first draw
    };
    const Case cases[] = {
        {"cut short", [&] { return good.substr(0, good.size() / 2); }, true},
        {"not a picture", [] { return std::string("just words, no picture"); }, true},
        {"empty", [] { return std::string(); }, true},
        {"scrambled pixels",
         [&] {
             std::string b = good;
             for (size_t i = idat + 4; i < idat + 24; ++i) b[i] = char(0xab);
             return b;
         },
         false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.what) + ".png";
        writeFile(assets.path / name, c.bytes());
        auto image = display().newImage(nullptr, name, 160, 240);
        EXPECT_EQ(image == nullptr, c.refusedAtLoad) << c.what;
        display().draw(true);  // a damaged picture draws nothing and the frame goes on
        display().draw(true);
        const auto& bad = display().textures().unreadable();
        EXPECT_EQ(
            std::count_if(bad.begin(), bad.end(),
                          [&](const std::string& p) { return p.find(name) != std::string::npos; }),
            1)
            << c.what;
        if (image) image->removeSelf();
    }
    EXPECT_EQ(display().textures().unreadable().size(), std::size(cases));
}

// A picture stored far larger than it is drawn (a saved face shown on a small tile) holds
// pixels at the size it is drawn; one drawn near its size keeps all of its own.
TEST_F(PictureDecode, APictureStoredFarLargerThanItIsDrawnIsDecodedAtThatSize) {
    // Four quarters of four colours, so a picture shrunk askew or flipped shows.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Color quarter[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    for (int q = 0; q < 4; ++q) {
        SDL_Rect r{q % 2 * 200, q / 2 * 150, 200, 150};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, quarter[q].r, quarter[q].g, quarter[q].b, 255));
    }
    IMG_SavePNG(s, (assets.path / "face.png").c_str());
    SDL_FreeSurface(s);

    struct Case {
        float w, h;          // drawn, in points (1 pixel each here)
        int pixelW, pixelH;  // held
    };
    const Case cases[] = {
        {100, 75, 100, 75},    // a quarter of its size: shrunk
        {64, 64, 86, 64},      // another shape: shrunk to cover it, keeping its own
        {250, 150, 400, 300},  // not twice as large one way: kept whole
        {400, 300, 400, 300},
    };
    for (const Case& c : cases) {
        auto image = display().newImageRect(nullptr, "face.png", c.w, c.h);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->texture()->pixelWidth, c.pixelW) << c.w << "x" << c.h;
        EXPECT_EQ(image->texture()->pixelHeight, c.pixelH) << c.w << "x" << c.h;
        // Its size in points stays that of the file.
        EXPECT_NEAR(image->texture()->contentWidth(), 400, 4) << c.w << "x" << c.h;
        image->anchorX = image->anchorY = 0;
        display().draw(true);
        for (int q = 0; q < 4; ++q) {
            const int x = int(c.w * (q % 2 ? 0.75f : 0.25f)),
                      y = int(c.h * (q / 2 ? 0.75f : 0.25f));
            auto p = display().pixelOnScreen(x, y);
            ASSERT_TRUE(p);
            EXPECT_EQ((std::vector<int>{p->r, p->g, p->b}),
                      (std::vector<int>{quarter[q].r, quarter[q].g, quarter[q].b}))
                << c.w << "x" << c.h << " quarter " << q;
        }
        image->removeSelf();
    }
    // Images drawn at one size share one picture; another size has its own.
    auto a = display().newImageRect(nullptr, "face.png", 100, 75);
    auto b = display().newImageRect(nullptr, "face.png", 100, 75);
    auto whole = display().newImage(nullptr, "face.png", 0, 0);
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_NE(a->texture(), whole->texture());
    EXPECT_EQ(whole->texture()->pixelWidth, 400);
}

// The first screen's pictures are loaded before the renderer exists (the window opening is the
// slowest step of a start), at the scale the window opens at.
TEST(FirstPictures, AreDecodedBeforeTheRendererAndSharedWithTheScreenThatShowsThem) {
    enginetest::TempDir assets;
    enginetest::writePng(assets.path / "first.png", 18, 15, 255, 0, 0);
    writePattern(assets.path / "first@2x.png", 36, 30);
    enginetest::writePng(assets.path / "unused.png", 8, 8);
    Harness h(engine::testing::HarnessOptions{
        .width = 640,
        .height = 960,
        .assetDir = assets.path,
        .firstPictures = {"first.png", "unused.png", "missing.png"}});
    engine::Display& d = h.display();
    EXPECT_EQ(d.firstPicturesHeld(), 2u);
    EXPECT_EQ(d.textures().unreadable().size(), 1u);
    auto image = d.newImage(nullptr, "first.png", 0, 0);
    ASSERT_TRUE(image);
    // The screen's picture is the one already loaded, not a second copy.
    EXPECT_EQ(d.textures().liveCount(), 2u);
    image->anchorX = image->anchorY = 0;
    d.draw(true);
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 36; x += 5) {
            auto p = d.pixelOnScreen(x, y);
            ASSERT_TRUE(p);
            ASSERT_EQ((std::vector<int>{p->r, p->g, p->b}),
                      (std::vector<int>{(x * 7) % 256, (y * 11) % 256, (x * y) % 256}))
                << "at " << x << "," << y;
        }
    d.releaseFirstPictures();
    EXPECT_EQ(d.textures().liveCount(), 1u);
}

TEST(FirstPictures, AreLetGoOnceTheFirstFrameIsShown) {
    enginetest::TempDir assets;
    enginetest::writePng(assets.path / "unused.png", 8, 8);
    engine::AppOptions o;
    o.headless = true;
    o.frameStatsSec = 0.05;
    o.assetDir = assets.path;
    o.firstPictures = {"unused.png"};
    engine::App app(o);
    EXPECT_EQ(app.display().firstPicturesHeld(), 1u);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(app.run(), 0);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(app.display().firstPicturesHeld(), 0u);
    EXPECT_EQ(app.display().textures().liveCount(), 0u);
}

// Culling at 2x: a layer under pictures that are opaque only in their middle.
class OpaqueMiddle : public ::testing::Test {
protected:
    OpaqueMiddle() {
        // 64 x 64 red, its top row half see-through (the soft edge of a drawn room).
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_Rect top{0, 0, 64, 1};
        SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 128));
        IMG_SavePNG(s, (assets.path / "room.png").c_str());
        SDL_FreeSurface(s);
        h = std::make_unique<Harness>(engine::testing::HarnessOptions{.assetDir = assets.path});
    }
    engine::Display& display() { return h->display(); }
    double screens() {
        const auto& l = display().layout();
        return display().lastCounts().pixels / (double(l.pixelWidth) * l.pixelHeight);
    }

    enginetest::TempDir assets;
    std::unique_ptr<Harness> h;
};

TEST_F(OpaqueMiddle, ALayerUnderAPictureWithASoftEdgeIsCutToWhatShows) {
    auto& d = display();
    d.newRect(nullptr, 160, 240, 320, 480)->setFillColor(1, 1, 1);  // the host's ground
    auto room = d.newImageRect(nullptr, "room.png", 320, 240);      // the top half
    room->x = 160, room->y = 120;
    d.newRect(nullptr, 160, 360, 320, 240)->setFillColor(0, 0, 1);  // the floor
    d.draw(true);
    const auto& c = d.lastCounts();
    EXPECT_EQ(c.hidden, 0);
    EXPECT_EQ(c.trimmed, 1) << "the ground is cut to the strip under the soft edge";
    // The room, the floor, a thin strip of ground, and the copy to the window.
    EXPECT_LT(screens(), 2.1);
    // The soft edge still shows the ground through it; below it the room and the floor.
    auto edge = d.pixelOnScreen(320, 1), middle = d.pixelOnScreen(320, 240),
         floor = d.pixelOnScreen(320, 700);
    EXPECT_EQ(edge->r, 255);
    EXPECT_GT(edge->g, 100) << "white ground under a half see-through red";
    EXPECT_EQ((std::vector<int>{middle->r, middle->g, middle->b}), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ((std::vector<int>{floor->r, floor->g, floor->b}), (std::vector<int>{0, 0, 255}));
}

TEST_F(OpaqueMiddle, WhatTheMiddleHidesIsNotDrawnAndWhatItDoesNotIs) {
    auto& d = display();
    // Under the middle: hidden. Half under the soft top edge: drawn.
    auto under = d.newRect(nullptr, 160, 120, 100, 100);
    under->setFillColor(0, 1, 0);
    auto peeking = d.newRect(nullptr, 160, 0, 100, 6);
    peeking->setFillColor(0, 1, 0);
    auto room = d.newImageRect(nullptr, "room.png", 320, 240);
    room->x = 160, room->y = 120;
    d.draw(true);
    EXPECT_EQ(d.lastCounts().hidden, 1);
    EXPECT_GT(d.pixelOnScreen(320, 1)->g, 50) << "the green box shows through the soft edge";
    EXPECT_EQ(d.pixelOnScreen(320, 240)->g, 0);

    // Tinted or see-through, the picture hides nothing.
    room->alpha = 0.99f;
    d.draw(true);
    EXPECT_EQ(d.lastCounts().hidden, 0);
}

// A figure whose middle row is nearly all clear (a gap at the waist) still hides what lies under
// its largest opaque part, the whole top half, and nothing beside or below it.
TEST_F(OpaqueMiddle, APictureHidesWhatLiesUnderItsLargestOpaqueBoxWhereverItIs) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect waist{0, 32, 64, 1}, legs{0, 33, 20, 31}, notch{28, 32, 8, 1};
    SDL_FillRect(s, &waist, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_FillRect(s, &notch, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &legs, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    IMG_SavePNG(s, (assets.path / "figure.png").c_str());
    SDL_FreeSurface(s);

    auto& d = display();
    // 192 points square at 2x: each of its pixels is 3 points, its top half the top 96.
    auto chest = d.newRect(nullptr, 96, 40, 80, 20);
    chest->setFillColor(0, 1, 0);
    auto hip = d.newRect(nullptr, 20, 140, 20, 20);  // beside the legs, where it is clear
    hip->setFillColor(0, 1, 0);
    auto figure = d.newImageRect(nullptr, "figure.png", 192, 192);
    figure->x = 96, figure->y = 96;
    d.draw(true);
    EXPECT_EQ(d.lastCounts().hidden, 1) << "the box under the top half is not sent";
    EXPECT_GT(d.pixelOnScreen(40, 280)->g, 200) << "the box beside the legs shows";
    EXPECT_EQ(d.pixelOnScreen(192, 80)->g, 0);
}

// A box cut to the part that shows draws every pixel of that part as it did whole, its edges
// between pixels included.
TEST_F(OpaqueMiddle, ACutLayerDrawsTheSamePixelsWhereItShows) {
    auto& d = display();
    auto box = d.newRect(nullptr, 100.25f, 100, 99.6f, 200);  // edges between pixels at 2x
    box->setFillColor(0, 1, 0);
    auto wall = d.newRect(nullptr, 160, 50, 320, 100);  // over the box's top half
    wall->setFillColor(0, 0, 1);
    wall->isVisible = false;
    d.draw(true);
    auto showing = [&] {
        std::vector<int> g;  // below the wall, where the box shows, and the box's edges
        for (int y = 200; y < 404; ++y)
            for (int x = 95; x < 305; ++x) g.push_back(d.pixelOnScreen(x, y)->g);
        return g;
    };
    const std::vector<int> whole = showing();
    wall->isVisible = true;
    d.draw(true);
    ASSERT_EQ(d.lastCounts().trimmed, 1);
    EXPECT_TRUE(showing() == whole);
}

}  // namespace
