// Pictures and shapes in a row that share a texture, a blend and a clip go out as one geometry
// call: which calls join and which do not, and that a joined frame has the pixels of the same
// calls sent one by one.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderTarget.h"
#include "engine/display/RenderContext.h"
#include "engine/display/Texture.h"

namespace {

using engine::BlendMode;
using engine::Color;
using engine::Point;
using engine::RenderContext;
using Batching = engine::RenderContext::Batching;

constexpr int W = 160, H = 120;

// A renderer drawing into a W x H picture of its own, with the pictures a test made on it.
class Target : public enginetest::RenderTarget {
public:
    ~Target() override { textures.clear(); }
    static std::unique_ptr<Target> software() { return RenderTarget::software<Target>(W, H); }
    static std::unique_ptr<Target> accelerated() { return RenderTarget::accelerated<Target>(W, H); }

    // A w x h picture: a colour ramp, see-through in its right quarter.
    const engine::Texture& picture(int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                    SDL_MapRGBA(s->format, Uint8(255 * x / w), Uint8(255 * y / h), 160,
                                x < 3 * w / 4 ? 255 : 90);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures.push_back(std::make_shared<engine::Texture>(t, w, h, 1.f, alive));
        return *textures.back();
    }

    // Draws what `record` records, sent as `mode` says, and returns the counts.
    engine::RenderCounts frame(Batching mode, const std::function<void(RenderContext&)>& record) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        RenderContext rc(renderer, 1, 0, 0);
        rc.setViewport(W, H);
        rc.setBatching(mode);
        record(rc);
        return rc.replay(W, H);
    }

    std::vector<Uint32> pixels() const {
        std::vector<Uint32> out(W * H);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), W * 4);
        return out;
    }

    std::shared_ptr<int> alive = std::make_shared<int>(0);
    std::vector<engine::TexturePtr> textures;
};

// The four corners of an upright box, turned by `degrees` about its centre.
std::vector<Point> quad(float x, float y, float w, float h, float degrees = 0) {
    const float cx = x + w / 2, cy = y + h / 2, a = degrees * 3.14159265f / 180;
    std::vector<Point> out;
    for (Point p : {Point{x, y}, Point{x, y + h}, Point{x + w, y + h}, Point{x + w, y}}) {
        const float dx = p.x - cx, dy = p.y - cy;
        out.push_back(degrees == 0 ? p
                                   : Point{cx + dx * std::cos(a) - dy * std::sin(a),
                                           cy + dx * std::sin(a) + dy * std::cos(a)});
    }
    return out;
}

void draw(RenderContext& rc, const engine::Texture& t, std::vector<Point> corners, Color tint = {},
          BlendMode blend = BlendMode::Normal) {
    rc.drawTexture(t, SDL_Rect{0, 0, t.pixelWidth, t.pixelHeight}, corners.data(), tint, blend);
}

TEST(Batching, CallsInARowJoinOnlyWhenTextureBlendAndClipAgree) {
    auto target = Target::software();
    const engine::Texture& a = target->picture(16, 16);
    const engine::Texture& b = target->picture(16, 16);
    const engine::Texture& tall = target->picture(16, 96);
    struct Case {
        const char* what;
        std::function<void(RenderContext&)> record;
        int calls;  // sent, joined
    };
    const Case cases[] = {
        {"three copies of one picture",
         [&](RenderContext& rc) {
             for (int i = 0; i < 3; ++i) draw(rc, a, quad(10 + 20.f * i, 10, 16, 16));
         },
         1},
        {"tints, opacities and a turned copy",
         [&](RenderContext& rc) {
             draw(rc, a, quad(10, 10, 16, 16), {1, 0.5f, 0.5f, 1});
             draw(rc, a, quad(30, 10, 24, 24, 30), {1, 1, 1, 0.4f});
             draw(rc, a, quad(60, 10, 8, 8));
         },
         1},
        {"two pictures taking turns",
         [&](RenderContext& rc) {
             for (int i = 0; i < 4; ++i) draw(rc, i % 2 ? b : a, quad(10 + 20.f * i, 10, 16, 16));
         },
         4},
        {"a picture added as light between two blended",
         [&](RenderContext& rc) {
             draw(rc, a, quad(10, 10, 16, 16));
             draw(rc, a, quad(30, 10, 16, 16), {}, BlendMode::Add);
             draw(rc, a, quad(50, 10, 16, 16));
         },
         3},
        {"a box between two copies",
         [&](RenderContext& rc) {
             draw(rc, a, quad(10, 10, 16, 16));
             rc.fillBox({30, 10, 40, 20}, {1, 0, 0, 1}, BlendMode::Normal);
             draw(rc, a, quad(50, 10, 16, 16));
         },
         3},
        {"one copy inside a clip, one outside it",
         [&](RenderContext& rc) {
             {
                 RenderContext::ClipScope clip(rc, {0, 0, 40, 40});
                 draw(rc, a, quad(10, 10, 16, 16));
             }
             draw(rc, a, quad(50, 10, 16, 16));
         },
         2},
        {"two copies under one clip",
         [&](RenderContext& rc) {
             RenderContext::ClipScope clip(rc, {0, 0, 100, 40});
             draw(rc, a, quad(10, 10, 16, 16));
             draw(rc, a, quad(50, 10, 16, 16));
         },
         1},
        {"plain shapes of one blend",
         [&](RenderContext& rc) {
             rc.fillConvex({{10, 60}, {30, 60}, {20, 80}}, {0, 1, 0, 1}, BlendMode::Normal);
             rc.fillConvex({{40, 60}, {60, 60}, {50, 80}}, {0, 0, 1, 0.5f}, BlendMode::Normal);
         },
         1},
        {"a plain shape after a picture",
         [&](RenderContext& rc) {
             draw(rc, a, quad(10, 10, 16, 16));
             rc.fillConvex({{40, 60}, {60, 60}, {50, 80}}, {0, 0, 1, 1}, BlendMode::Normal);
         },
         2},
        // A picture copied pixel for pixel with an opaque box over its top is sent cut to the
        // part that shows, a clip of its own.
        {"a copy cut by an opaque box over it",
         [&](RenderContext& rc) {
             draw(rc, tall, quad(0, 0, 16, 96));
             draw(rc, tall, quad(20, 80, 16, 16));
             rc.fillBox({0, 0, 70, 70}, {1, 0, 0, 1}, BlendMode::Normal);
         },
         3},
        {"the same under a see-through box",
         [&](RenderContext& rc) {
             draw(rc, tall, quad(0, 0, 16, 96));
             draw(rc, tall, quad(20, 80, 16, 16));
             rc.fillBox({0, 0, 70, 70}, {1, 0, 0, 0.9f}, BlendMode::Normal);
         },
         2},
        // A black veil over everything darkens the calls below it instead: still joined.
        {"copies darkened by a veil",
         [&](RenderContext& rc) {
             draw(rc, a, quad(10, 10, 16, 16));
             draw(rc, a, quad(30, 10, 16, 16));
             rc.fillBox({0, 0, W, H}, {0, 0, 0, 0.5f}, BlendMode::Normal);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(target->frame(Batching::On, c.record).drawCalls, c.calls);
    }
    // One by one, every call is its own (the box row aside).
    EXPECT_EQ(target->frame(Batching::Off, cases[0].record).drawCalls, 3);
    // The software renderer keeps its own copies unless told otherwise.
    EXPECT_EQ(target->frame(Batching::Auto, cases[0].record).drawCalls, 3);
}

// Every sort of call that can join, drawn over a backdrop: tints, opacities, turned and scaled
// pictures, calls hidden or cut by an opaque box, and either light added or a black veil over
// everything (which darkens the calls below it, and cannot darken added light).
void busyFrame(RenderContext& rc, const engine::Texture& pic, const engine::Texture& backdrop,
               bool veiled) {
    draw(rc, backdrop, quad(0, 0, W, H));
    for (int i = 0; i < 8; ++i)
        draw(rc, pic, quad(4 + 18.f * i, 6 + 3.f * i, 14 + 2.f * i, 12 + i, 17.f * i),
             {1.f - i / 10.f, 0.5f + i / 16.f, 1, 0.3f + i / 12.f});
    const BlendMode light = veiled ? BlendMode::Normal : BlendMode::Add;
    draw(rc, pic, quad(20, 60, 40, 40), {1, 1, 1, 0.7f}, light);
    draw(rc, pic, quad(70, 60, 32, 32), {0.2f, 0.9f, 0.4f, 1}, light);
    draw(rc, pic, quad(110, 60, 32, 48));
    draw(rc, pic, quad(120, 70, 16, 16));
    rc.fillBox({0, 100, W, H}, {0.1f, 0.2f, 0.3f, 1}, BlendMode::Normal);
    if (veiled) rc.fillBox({0, 0, W, H}, {0, 0, 0, 0.3f}, BlendMode::Normal);
}

void expectSamePixels(Target& target, bool veiled) {
    const engine::Texture& pic = target.picture(32, 32);
    const engine::Texture& backdrop = target.picture(64, 48);
    auto record = [&](RenderContext& rc) { busyFrame(rc, pic, backdrop, veiled); };
    const engine::RenderCounts alone = target.frame(Batching::Off, record);
    const std::vector<Uint32> apart = target.pixels();
    const engine::RenderCounts joined = target.frame(Batching::On, record);
    const std::vector<Uint32> together = target.pixels();
    ASSERT_LT(joined.drawCalls, alone.drawCalls - 5) << "the pictures were not joined";
    EXPECT_EQ(joined.hidden, alone.hidden);
    EXPECT_EQ(joined.pixels, alone.pixels);
    int worst = 0, differing = 0;
    for (size_t i = 0; i < apart.size(); ++i) {
        int most = 0;
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(
                most, std::abs(int((apart[i] >> shift) & 255) - int((together[i] >> shift) & 255)));
        worst = std::max(worst, most);
        differing += most > 0;
    }
    EXPECT_LE(worst, 1) << differing << " pixels differ";
}

TEST(Batching, AJoinedFrameHasThePixelsOfItsCallsSentOneByOne) {
    auto target = Target::accelerated();
    if (!target) GTEST_SKIP() << "no accelerated renderer on this machine";
    {
        SCOPED_TRACE("light added");
        expectSamePixels(*target, false);
    }
    SCOPED_TRACE("under a veil");
    expectSamePixels(*target, true);
}

}  // namespace
