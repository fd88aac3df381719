// A picture under a grid of opaque tiles (a backdrop under cards) is sent as the pieces around
// them: on a graphics card a scaled picture too, one call whose corners carry the whole quad's
// texels, so every pixel that shows is the one the whole picture puts there.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "EngineFixtures.h"
#include "RenderTarget.h"
#include "engine/display/RenderContext.h"
#include "engine/display/Texture.h"

namespace {

using engine::BlendMode;
using engine::Color;
using engine::Point;
using engine::RenderContext;

constexpr int W = 480, H = 320;
// Six columns and four rows of tiles 68 pixels wide, 10 apart: 33 pieces around them, more
// than a few strips can take.
constexpr int TILE = 68, GAP = 10, COLUMNS = 6, ROWS = 4;

struct Target : enginetest::RenderTarget {
    ~Target() override { backdrop.reset(), tile.reset(); }
    static std::unique_ptr<Target> accelerated() { return RenderTarget::accelerated<Target>(W, H); }
    static std::unique_ptr<Target> software() { return RenderTarget::software<Target>(W, H); }

    engine::TexturePtr picture(int w, int h, const std::function<SDL_Color(int, int)>& at) {
        SDL_Surface* s = enginetest::surfaceOf(w, h, at);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_FreeSurface(s);
        return std::make_shared<engine::Texture>(t, w, h, 1.f, alive);
    }
    void makePictures() {
        // A backdrop whose every texel differs from its neighbours, so a piece sampled from the
        // wrong place shows.
        backdrop = picture(97, 71, [](int x, int y) {
            return SDL_Color{Uint8(x * 7 + y), Uint8(y * 11 + x * 3), Uint8((x * y) % 251), 255};
        });
        backdrop->opaque = true;
        tile = picture(8, 8, [](int, int) { return SDL_Color{250, 250, 30, 255}; });
    }

    // The pixels of one frame on black and what was sent for them.
    std::vector<Uint32> frame(const std::function<void(RenderContext&)>& record,
                              engine::RenderCounts* counts) {
        return RenderTarget::frame(W, H, {0, 0, 0, 255}, record, counts);
    }

    std::shared_ptr<int> alive = std::make_shared<int>(0);
    engine::TexturePtr backdrop, tile;
};

std::vector<Point> box(float x, float y, float w, float h) {
    return {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
}

struct Backdrop {
    const char* what;
    float x, y, w, h;
    Color tint;
};

const Backdrop BACKDROPS[] = {
    {"scaled up, between pixels", -3.4f, -2.7f, W + 6.1f, H + 5.3f, {}},
    {"scaled, its edges inside the screen", 5.25f, 4.5f, W - 10.7f, H - 7.1f, {}},
    {"tinted and see-through", 0, 0, W, H, {1, 0.6f, 0.8f, 0.7f}},
};

// The backdrop and the grid over it; `known` says whether the tiles' texture is known opaque.
void drawScene(Target& t, RenderContext& rc, const Backdrop& b, bool known) {
    t.tile->opaque = known;
    const std::vector<Point> q = box(b.x, b.y, b.w, b.h);
    rc.drawTexture(*t.backdrop, {0, 0, 97, 71}, q.data(), b.tint, BlendMode::Normal);
    for (int row = 0; row < ROWS; ++row)
        for (int col = 0; col < COLUMNS; ++col) {
            const std::vector<Point> tq =
                box(GAP + col * (TILE + GAP) + 0.5f, GAP + row * (TILE + GAP), TILE, TILE);
            rc.drawTexture(*t.tile, {0, 0, 8, 8}, tq.data(), {}, BlendMode::Normal);
        }
}

int levelsApart(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return most;
}

TEST(CoveredPieces, AScaledPictureUnderAGridOfOpaqueTilesIsSentAroundThemOnOpenGL) {
    auto t = Target::accelerated();
    if (!t) GTEST_SKIP() << "no OpenGL renderer on this machine";
    t->makePictures();
    // Each tile's pixels a pixel in from its edges (it lies between pixels across).
    const double hiddenPerTile = double(TILE - 3) * (TILE - 2);
    for (const Backdrop& b : BACKDROPS) {
        engine::RenderCounts cut, whole;
        const std::vector<Uint32> pieces =
            t->frame([&](RenderContext& rc) { drawScene(*t, rc, b, true); }, &cut);
        const std::vector<Uint32> one =
            t->frame([&](RenderContext& rc) { drawScene(*t, rc, b, false); }, &whole);
        int differ = 0, first = -1;
        // A level here and there: the pieces' texel coordinates are worked out at their own
        // corners, which may round a filter weight the other way.
        for (size_t i = 0; i < one.size(); ++i)
            if (levelsApart(one[i], pieces[i]) > 1) {
                ++differ;
                if (first < 0) first = static_cast<int>(i);
            }
        EXPECT_EQ(differ, 0) << b.what << ": first at " << first % W << "," << first / W;
        // Every tile's middle was left out of the backdrop.
        EXPECT_NEAR(whole.pixels - cut.pixels, COLUMNS * ROWS * hiddenPerTile,
                    COLUMNS * ROWS * 2 * TILE)
            << b.what;
        EXPECT_EQ(cut.drawCalls, whole.drawCalls) << b.what << ": the pieces go in one call";
        // The backdrop shows in the gaps: the frame is not just the tiles on black.
        EXPECT_NE(pieces[(GAP + TILE + GAP / 2) * W + W / 2] & 0xffffff, 0u) << b.what;
    }
}

TEST(CoveredPieces, TheSoftwareRendererSendsAScaledPictureWhole) {
    auto t = Target::software();
    t->makePictures();
    engine::RenderCounts cut, whole;
    const std::vector<Uint32> pieces =
        t->frame([&](RenderContext& rc) { drawScene(*t, rc, BACKDROPS[0], true); }, &cut);
    const std::vector<Uint32> one =
        t->frame([&](RenderContext& rc) { drawScene(*t, rc, BACKDROPS[0], false); }, &whole);
    EXPECT_EQ(pieces, one);
    EXPECT_EQ(cut.pixels, whole.pixels);
}

}  // namespace
