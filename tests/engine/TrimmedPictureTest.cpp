// A picture with wide transparent margins is stored as the box of its pixels that show (one
// transparent pixel around it): every way of drawing it puts exactly the pixels the whole
// picture puts, and the cache trims only where that holds and where it pays.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AssetTestSupport.h"
#include "EngineFixtures.h"
#include "RenderTarget.h"
#include "engine/display/ImageSheet.h"
#include "engine/display/RenderContext.h"
#include "engine/display/Texture.h"
#include "engine/display/TextureCache.h"

namespace {

using engine::BlendMode;
using engine::Color;
using engine::Point;
using engine::RenderContext;

constexpr int W = 160, H = 120;

// The picture: 48 x 36, showing only in x 12..31, y 8..25 (a ramp of colours and alphas, some
// fully opaque). Its hidden pixels carry a loud colour, so a filter that reached past the ring
// kept around the box would show it.
constexpr int PW = 48, PH = 36;
constexpr SDL_Rect SHOWN{12, 8, 20, 18};
constexpr SDL_Rect KEPT{11, 7, 22, 20};

SDL_Surface* makePicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, PW, PH, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < PH; ++y)
        for (int x = 0; x < PW; ++x) {
            const bool shown =
                x >= SHOWN.x && x < SHOWN.x + SHOWN.w && y >= SHOWN.y && y < SHOWN.y + SHOWN.h;
            const Uint8 a = !shown ? 0 : x < 22 ? 255 : Uint8(60 + 9 * (y - SHOWN.y));
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                shown ? SDL_MapRGBA(s->format, Uint8(x * 11), Uint8(y * 13), Uint8(x * y), a)
                      : SDL_MapRGBA(s->format, 250, 20, 200, 0);
        }
    return s;
}

// A renderer drawing into a W x H picture of its own, with the picture whole and trimmed.
struct Target : enginetest::RenderTarget {
    ~Target() override {
        whole.reset();
        trimmed.reset();
    }
    static std::unique_ptr<Target> software() { return RenderTarget::software<Target>(W, H); }
    static std::unique_ptr<Target> accelerated() { return RenderTarget::accelerated<Target>(W, H); }

    SDL_Texture* upload(SDL_Surface* s) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }
    // The picture twice: whole, and stored as its kept box.
    void makePictures() {
        SDL_Surface* s = makePicture();
        whole = std::make_shared<engine::Texture>(upload(s), PW, PH, 1.f, alive);
        SDL_Surface* part =
            SDL_CreateRGBSurfaceWithFormat(0, KEPT.w, KEPT.h, 32, s->format->format);
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect from = KEPT;
        SDL_BlitSurface(s, &from, part, nullptr);
        trimmed = std::make_shared<engine::Texture>(upload(part), PW, PH, 1.f, alive);
        trimmed->storedX = KEPT.x, trimmed->storedY = KEPT.y;
        trimmed->storedW = KEPT.w, trimmed->storedH = KEPT.h;
        // Both know the same opaque middle, in the whole picture's pixels.
        for (engine::Texture* t : {whole.get(), trimmed.get()})
            t->opaqueX = 13, t->opaqueY = 9, t->opaqueW = 8, t->opaqueH = 16;
        SDL_FreeSurface(part);
        SDL_FreeSurface(s);
    }

    // The pixels of one frame: a grey ground, then what `record` draws.
    std::vector<Uint32> frame(const std::function<void(RenderContext&)>& record,
                              size_t* commands = nullptr) {
        return RenderTarget::frame(W, H, {90, 100, 110, 255}, record, nullptr, commands);
    }

    std::shared_ptr<int> alive = std::make_shared<int>(0);
    engine::TexturePtr whole, trimmed;
};

// The corners of an upright box, turned by `degrees` about its centre.
std::vector<Point> quad(float x, float y, float w, float h, float degrees = 0) {
    const float cx = x + w / 2, cy = y + h / 2, a = degrees * 3.14159265f / 180;
    std::vector<Point> out;
    for (Point p : {Point{x, y}, Point{x, y + h}, Point{x + w, y + h}, Point{x + w, y}}) {
        const float dx = p.x - cx, dy = p.y - cy;
        out.push_back(
            {cx + dx * std::cos(a) - dy * std::sin(a), cy + dx * std::sin(a) + dy * std::cos(a)});
    }
    return out;
}

struct Draw {
    const char* what;
    SDL_Rect src;
    std::vector<Point> corners;
    Color tint = {};
    BlendMode blend = BlendMode::Normal;
    // Levels a channel may be off by: a trapezoid's triangles cut to the kept box interpolate
    // from other corners, which rounds a level differently here and there.
    int tolerance = 0;
};

const SDL_Rect ALL{0, 0, PW, PH};

// Where the software renderer puts the same pixels too: copies pixel for pixel.
const std::vector<Draw> UNSCALED = {
    {"the whole picture", ALL, quad(10, 12, PW, PH)},
    {"tinted and half see-through", ALL, quad(60, 40, PW, PH), {1, 0.4f, 0.7f, 0.5f}},
    {"added as light", ALL, quad(30, 50, PW, PH), {}, BlendMode::Add},
    {"a frame across the box's edge", {20, 0, 28, 20}, quad(5, 5, 28, 20)},
    {"a frame inside the box", {14, 10, 10, 9}, quad(90, 70, 10, 9)},
};

// Where only a graphics card's sampler gives the same texels either way.
const std::vector<Draw> TRANSFORMED = {
    {"at a fraction of a pixel", ALL, quad(10.37f, 12.61f, PW, PH)},
    {"scaled up", ALL, quad(3, 2, PW * 2.6f, PH * 2.9f)},
    {"scaled down", ALL, quad(40.2f, 30.7f, PW * 0.55f, PH * 0.7f)},
    {"turned", ALL, quad(40, 20, PW * 1.5f, PH * 1.5f, 30)},
    {"flipped",
     ALL,
     {{120, 10}, {120, 10 + PH * 2.f}, {120 - PW * 2.f, 10 + PH * 2.f}, {120 - PW * 2.f, 10}}},
    {"as a trapezoid", ALL, {{20, 10}, {10, 100}, {150, 110}, {130, 20}}, {}, BlendMode::Normal, 1},
    {"a scaled frame across the box's edge",
     {4, 12, 24, 20},
     quad(7.5f, 9.25f, 24 * 3.1f, 20 * 2.3f)},
    {"tinted, turned and scaled", ALL, quad(30, 30, PW * 1.7f, PH * 1.2f, -50), {0.3f, 1, 1, 0.8f}},
};

// The other way of drawing a Draw: by default the picture stored trimmed.
using Way = std::function<void(Target&, RenderContext&, const Draw&)>;

void drawStoredTrimmed(Target& t, RenderContext& rc, const Draw& d) {
    rc.drawTexture(*t.trimmed, d.src, d.corners.data(), d.tint, d.blend);
}

// The whole picture told where it shows: its shown box with the ring of one texel around it,
// as a sheet's visible box comes to the draw.
void drawWithVisibleBox(Target& t, RenderContext& rc, const Draw& d) {
    rc.drawTexture(*t.whole, d.src, d.corners.data(), d.tint, d.blend, nullptr, nullptr, &KEPT);
}

void expectSamePixels(Target& t, const std::vector<Draw>& draws,
                      const Way& other = drawStoredTrimmed) {
    for (const Draw& d : draws) {
        const std::vector<Uint32> whole = t.frame([&](RenderContext& rc) {
            rc.drawTexture(*t.whole, d.src, d.corners.data(), d.tint, d.blend);
        });
        const std::vector<Uint32> trimmed = t.frame([&](RenderContext& rc) { other(t, rc, d); });
        int differ = 0, first = -1;
        auto off = [](Uint32 a, Uint32 b) {
            int most = 0;
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
            return most;
        };
        for (size_t i = 0; i < whole.size(); ++i)
            if (off(whole[i], trimmed[i]) > d.tolerance) {
                ++differ;
                if (first < 0) first = static_cast<int>(i);
            }
        EXPECT_EQ(differ, 0) << d.what << ": first at " << first % W << "," << first / W << std::hex
                             << " " << (first >= 0 ? whole[first] : 0) << " "
                             << (first >= 0 ? trimmed[first] : 0);
        // It drew at all: the frame is not the bare ground.
        EXPECT_NE(whole, t.frame([](RenderContext&) {})) << d.what;
    }
}

TEST(TrimmedPicture, DrawsThePixelsOfTheWholePictureEveryWay) {
    auto t = Target::accelerated();
    if (!t) GTEST_SKIP() << "no OpenGL renderer on this machine";
    t->makePictures();
    expectSamePixels(*t, UNSCALED);
    expectSamePixels(*t, TRANSFORMED);
}

TEST(TrimmedPicture, AFrameDrawnAsItsVisibleBoxPutsThePixelsOfTheWholeFrameEveryWay) {
    auto t = Target::accelerated();
    if (!t) GTEST_SKIP() << "no OpenGL renderer on this machine";
    t->makePictures();
    expectSamePixels(*t, UNSCALED, drawWithVisibleBox);
    expectSamePixels(*t, TRANSFORMED, drawWithVisibleBox);
    // And it sends only that box.
    RenderContext rc(t->renderer, 1, 0, 0);
    const std::vector<Point> q = quad(10, 20, PW * 2, PH * 2);
    rc.drawTexture(*t->whole, ALL, q.data(), {}, BlendMode::Normal, nullptr, nullptr, &KEPT);
    ASSERT_EQ(rc.list().commands.size(), 1u);
    const SDL_FRect b = rc.list().commands[0].bounds;
    EXPECT_EQ((std::vector<float>{b.x, b.y, b.w, b.h}),
              (std::vector<float>{10 + KEPT.x * 2, 20 + KEPT.y * 2, KEPT.w * 2, KEPT.h * 2}));
}

// The game's own frames with see-through margins (the bursts' particles among them), as a burst
// draws them: scaled from a tenth up, between pixels, fading.
TEST(TrimmedPicture, EveryBuiltFrameDrawnAsItsVisibleBoxPutsTheSamePixelsOnOpenGL) {
    auto t = Target::accelerated();
    if (!t) GTEST_SKIP() << "no OpenGL renderer on this machine";
    const std::filesystem::path assets = assettest::assetDir();
    engine::TextureCache cache(t->renderer, t->alive, assets);
    int frames = 0;
    for (const auto& e : std::filesystem::directory_iterator(assets / "sprites")) {
        if (e.path().extension() != ".json") continue;
        const std::string name = e.path().stem().string();
        auto sheet = engine::ImageSheet::load(cache, "sprites/" + name + ".json",
                                              "sprites/" + name + "@2x.png");
        if (!sheet || !sheet->texture()->ready()) continue;
        for (int f = 1; f <= sheet->numFrames(); ++f) {
            const SDL_Rect shows = sheet->visiblePixelRect(f);
            if (shows.w == 0) continue;
            ++frames;
            const engine::SheetFrame& sf = *sheet->frame(f);
            // The frame's size in the picture, up to the target's.
            const float fit = std::min({1.f, (W - 8) / sf.width, (H - 8) / sf.height});
            for (float scale : {0.1f, 0.43f, 1.f * fit})
                for (float alpha : {1.f, 0.37f}) {
                    const std::vector<Point> q =
                        quad(3.3f, 2.6f, sf.width * scale, sf.height * scale);
                    auto draw = [&](const SDL_Rect* visible) {
                        return t->frame([&](RenderContext& rc) {
                            rc.drawTexture(*sheet->texture(), sheet->pixelRect(f), q.data(),
                                           {1, 1, 1, alpha}, BlendMode::Normal, nullptr, nullptr,
                                           visible);
                        });
                    };
                    const std::vector<Uint32> whole = draw(nullptr), part = draw(&shows);
                    // A level here and there: the cut quad's texel coordinates are worked out
                    // from other corners, which may round a filter weight the other way.
                    int differ = 0;
                    for (size_t i = 0; i < whole.size(); ++i)
                        for (int shift = 0; shift < 32; shift += 8)
                            differ += std::abs(int((whole[i] >> shift) & 255) -
                                               int((part[i] >> shift) & 255)) > 1;
                    EXPECT_EQ(differ, 0) << name << " " << sf.name << " at " << scale << " x, "
                                         << alpha << " opaque";
                }
        }
    }
    EXPECT_GT(frames, 0) << "no built frame has see-through margins";
}

TEST(TrimmedPicture, TheSoftwareRendererDrawsAFrameWholeWhateverItsVisibleBox) {
    auto t = Target::software();
    t->makePictures();
    expectSamePixels(*t, UNSCALED, drawWithVisibleBox);
    expectSamePixels(*t, TRANSFORMED, drawWithVisibleBox);
}

TEST(TrimmedPicture, ASheetFramesVisibleBoxComesToTheDrawRoundedOutwardsWithARing) {
    auto t = Target::software();
    t->makePictures();
    // A sheet of 80 x 18 points whose picture is twice that; each frame 20 x 12 points at 10, 4.
    auto texture = std::make_shared<engine::Texture>(nullptr, 160, 36, 2.f, t->alive);
    struct Case {
        const char* what;
        float x, y, w, h;  // the visible box, in points from the frame's corner (w 0: none)
        SDL_Rect want;     // in the picture's pixels
    };
    const Case cases[] = {
        {"none given", 0, 0, 0, 0, {0, 0, 0, 0}},
        {"on whole pixels", 2, 3, 5, 4, {23, 13, 12, 10}},
        {"on fractions of a pixel", 1.25f, 0.5f, 3.5f, 2.25f, {21, 8, 10, 7}},
        {"up to the frame's edges", 0, 0, 20, 11.5f, {20, 8, 40, 24}},
    };
    std::vector<engine::SheetFrame> frames;
    for (const Case& c : cases) {
        engine::SheetFrame f;
        f.name = c.what;
        f.x = 10, f.y = 4, f.width = 20, f.height = 12;
        f.visibleX = c.x, f.visibleY = c.y, f.visibleWidth = c.w, f.visibleHeight = c.h;
        frames.push_back(f);
    }
    engine::ImageSheet sheet(texture, frames, 80, 18);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const SDL_Rect got = sheet.visiblePixelRect(int(i) + 1);
        const SDL_Rect& want = cases[i].want;
        EXPECT_EQ((std::vector<int>{got.x, got.y, got.w, got.h}),
                  (std::vector<int>{want.x, want.y, want.w, want.h}))
            << cases[i].what;
    }
}

TEST(TrimmedPicture, ADrawWhoseOpacityRoundsToNothingIsNotSent) {
    auto t = Target::software();
    t->makePictures();
    const std::vector<Point> q = quad(10, 20, PW, PH);
    auto commands = [&](float alpha) {
        RenderContext rc(t->renderer, 1, 0, 0);
        rc.drawTexture(*t->whole, ALL, q.data(), {1, 1, 1, alpha}, BlendMode::Normal);
        return rc.list().commands.size();
    };
    EXPECT_EQ(commands(0.0019f), 0u);  // 0.48 of a level
    EXPECT_EQ(commands(0.0021f), 1u);  // 0.54: one level, which may show
}

TEST(TrimmedPicture, CopiesPixelForPixelOnTheSoftwareRenderer) {
    auto t = Target::software();
    t->makePictures();
    expectSamePixels(*t, UNSCALED);
}

TEST(TrimmedPicture, AFrameWhollyInTheMarginIsNotDrawnAndTheOpaqueMiddleStays) {
    auto t = Target::software();
    t->makePictures();
    size_t commands = 1;
    const Point corners[4] = {{0, 0}, {0, 6}, {40, 6}, {40, 0}};
    t->frame(
        [&](RenderContext& rc) {
            rc.drawTexture(*t->trimmed, {0, 0, 40, 6}, corners, {}, BlendMode::Normal);
        },
        &commands);
    EXPECT_EQ(commands, 0u);

    // The part hidden under the opaque middle is the same for both, at the same place.
    auto cover = [&](const engine::TexturePtr& tex) {
        RenderContext rc(t->renderer, 1, 0, 0);
        const std::vector<Point> q = quad(10, 20, PW * 2, PH * 2);
        rc.drawTexture(*tex, ALL, q.data(), {}, BlendMode::Normal);
        return rc.list().commands.at(0);
    };
    const auto whole = cover(t->whole), trimmed = cover(t->trimmed);
    EXPECT_GT(whole.cover.w, 0);
    EXPECT_EQ(trimmed.cover.x, whole.cover.x);
    EXPECT_EQ(trimmed.cover.y, whole.cover.y);
    EXPECT_EQ(trimmed.cover.w, whole.cover.w);
    EXPECT_EQ(trimmed.cover.h, whole.cover.h);
    // What it touches is the kept box only.
    EXPECT_FLOAT_EQ(trimmed.bounds.x, 10 + KEPT.x * 2);
    EXPECT_FLOAT_EQ(trimmed.bounds.w, KEPT.w * 2);
}

// Pictures loaded through the cache, with the renderer of the game's window.
TEST(TrimmedPicture, TheCacheTrimsWideMarginsOnlyAndOnlyForAGraphicsCard) {
    enginetest::TempDir dir;
    auto write = [&](const std::string& name, int w, int h, SDL_Rect shown) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, 0);
        if (shown.w > 0) SDL_FillRect(s, &shown, SDL_MapRGBA(s->format, 10, 200, 30, 255));
        IMG_SavePNG(s, (dir.path / name).c_str());
        SDL_FreeSurface(s);
    };
    write("figure.png", 400, 600, {150, 200, 60, 90});  // mostly margin
    write("card.png", 400, 600, {2, 3, 396, 595});      // margins too thin to pay
    write("empty.png", 300, 300, {0, 0, 0, 0});         // nothing shows
    write("edge.png", 400, 600, {0, 0, 100, 600});      // shown up to the picture's own edge

    struct Case {
        const char* file;
        SDL_Rect stored;  // on a graphics card
    };
    const Case cases[] = {
        {"figure.png", {149, 199, 62, 92}},
        {"card.png", {0, 0, 400, 600}},
        {"empty.png", {0, 0, 1, 1}},
        {"edge.png", {0, 0, 101, 600}},
    };
    for (bool accelerated : {true, false}) {
        auto t = accelerated ? Target::accelerated() : Target::software();
        if (!t) continue;
        auto alive = std::make_shared<int>(0);
        engine::TextureCache cache(t->renderer, alive, dir.path);
        for (const Case& c : cases) {
            engine::TexturePtr tex = cache.load(c.file);
            ASSERT_TRUE(tex && tex->ready()) << c.file;
            // The picture keeps its own size whatever it stores.
            EXPECT_GT(tex->pixelWidth, 100);
            const SDL_Rect s = tex->stored();
            const SDL_Rect want =
                accelerated ? c.stored : SDL_Rect{0, 0, tex->pixelWidth, tex->pixelHeight};
            EXPECT_EQ((std::vector<int>{s.x, s.y, s.w, s.h}),
                      (std::vector<int>{want.x, want.y, want.w, want.h}))
                << c.file << (accelerated ? " on a graphics card" : " in software");
            int tw = 0, th = 0;
            SDL_QueryTexture(tex->sdl, nullptr, nullptr, &tw, &th);
            EXPECT_EQ(tw, s.w) << c.file;
            EXPECT_EQ(th, s.h) << c.file;
        }
    }
}

}  // namespace

TEST(TrimmedPicture, ThePixelsCutToTheirBoxWhileDecodingDrawAsTheWholePicture) {
    auto t = Target::accelerated();
    if (!t) GTEST_SKIP() << "no offscreen OpenGL renderer";
    // Wide margins, so the cache trims it; no two shown pixels alike, so a box cut a pixel off
    // shows.
    constexpr int SIZE = 300;
    constexpr SDL_Rect SHOWS{20, 30, 40, 50};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 20, 200, 0));
    for (int y = SHOWS.y; y < SHOWS.y + SHOWS.h; ++y)
        for (int x = SHOWS.x; x < SHOWS.x + SHOWS.w; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(
                s->format, Uint8(x * 6), Uint8(y * 5), Uint8(x * y), Uint8(100 + x + y));
    enginetest::TempDir dir;
    IMG_SavePNG(s, (dir.path / "figure.png").c_str());
    auto whole = std::make_shared<engine::Texture>(t->upload(s), SIZE, SIZE, 1.f, t->alive);
    SDL_FreeSurface(s);

    engine::TextureCache cache(t->renderer, t->alive, dir.path);
    engine::TexturePtr loaded = cache.load("figure.png");
    ASSERT_TRUE(loaded && loaded->ready());
    const SDL_Rect kept = loaded->stored();
    EXPECT_EQ((std::vector<int>{kept.x, kept.y, kept.w, kept.h}),
              (std::vector<int>{SHOWS.x - 1, SHOWS.y - 1, SHOWS.w + 2, SHOWS.h + 2}));
    auto draw = [&](const engine::TexturePtr& tex) {
        return t->frame([&](RenderContext& rc) {
            const auto corners = quad(0, 0, SIZE, SIZE);
            rc.drawTexture(*tex, {0, 0, SIZE, SIZE}, corners.data(), {}, BlendMode::Normal);
        });
    };
    const std::vector<Uint32> got = draw(loaded), want = draw(whole);
    int differ = 0;
    for (size_t i = 0; i < want.size(); ++i) differ += got[i] != want[i];
    EXPECT_EQ(differ, 0);
    EXPECT_NE(want, t->frame([](RenderContext&) {})) << "it drew at all";
    whole.reset();
}
