// A burst's particles on an OpenGL renderer (SDL's offscreen driver; Mesa's llvmpipe where there
// is no graphics card): 500 kisses and hearts of the flirting game's sheet at full size and half
// faded, as every cell's burst ends, over a full-screen picture at "@2x" (640 x 960). Arg 1 draws
// each frame as its visible box, arg 0 the whole frame; the pixels on screen are the same. Each
// iteration records, sends and waits for the renderer to finish; the counter is the screens of
// pixels sent.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/display/ImageSheet.h"
#include "engine/display/RenderContext.h"
#include "engine/display/TextureCache.h"

namespace {

constexpr int W = 640, H = 960;

void BM_BurstEndingOnOpenGL(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no offscreen video");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, W, H, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE)) {
        state.SkipWithError("no OpenGL renderer");
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_Texture* canvas =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, W, H);
    SDL_SetRenderTarget(renderer, canvas);
    const char* assets = std::getenv("QUIVERA_ASSET_DIR");
    const std::filesystem::path dir = assets ? assets : "assets";
    auto alive = std::make_shared<int>(0);
    {
        engine::TextureCache cache(renderer, alive, dir);
        engine::ImageSheetPtr sheet =
            engine::ImageSheet::load(cache, "sprites/wink_sheet.json", "sprites/wink_sheet@2x.png");
        engine::TexturePtr ground = cache.load("images/card_back@2x.png");
        if (!sheet || !sheet->texture()->ready() || !ground || !ground->ready()) {
            state.SkipWithError("the game's pictures are missing (set QUIVERA_ASSET_DIR)");
        } else {
            const bool visible = state.range(0) != 0;
            struct Particle {
                int frame;
                float x, y;
            };
            std::vector<Particle> burst;
            std::mt19937 rnd(7);
            std::uniform_real_distribution<float> px(0, 320), py(60, 440);
            const int frames[] = {sheet->frameIndex("kiss"), sheet->frameIndex("heart")};
            for (int i = 0; i < 500; ++i) burst.push_back({frames[i % 2], px(rnd), py(rnd)});
            double pixels = 0;
            for (auto _ : state) {
                engine::RenderContext rc(renderer, 2, 0, 0);
                rc.setViewport(W, H);
                const engine::Point all[4] = {{0, 0}, {0, 480}, {320, 480}, {320, 0}};
                rc.drawTexture(*ground, {0, 0, ground->pixelWidth, ground->pixelHeight}, all, {},
                               engine::BlendMode::Normal);
                for (const Particle& p : burst) {
                    const engine::Point q[4] = {
                        {p.x, p.y}, {p.x, p.y + 20}, {p.x + 20, p.y + 20}, {p.x + 20, p.y}};
                    const SDL_Rect shows = sheet->visiblePixelRect(p.frame);
                    rc.drawTexture(*sheet->texture(), sheet->pixelRect(p.frame), q, {1, 1, 1, 0.5f},
                                   engine::BlendMode::Normal, nullptr, nullptr,
                                   visible ? &shows : nullptr);
                }
                pixels = rc.replay(W, H).pixels;
                // Waits for the rasteriser: one pixel read back.
                SDL_Rect one{0, 0, 1, 1};
                Uint32 pixel = 0;
                SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
                benchmark::DoNotOptimize(pixel);
            }
            state.counters["screens"] = pixels / (double(W) * H);
        }
        sheet.reset();
    }
    SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_BurstEndingOnOpenGL)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
