// The cost of one frame on the software renderer: update (timers, tweens, per-frame callbacks)
// and draw of a tree of 300 tinted images and 40 texts at pixel scale 2; the cost of reading
// a large picture with a soft edge, from its file to a texture with its opaque box found; and
// a big change and a small one after it (whichever way the big one goes, the kept frame must
// then be up to date), with the pixels of the larger of the two frames.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "engine/app/App.h"
#include "engine/display/Transition.h"

namespace {

SDL_Surface* solid(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 230, 230, 230, 255));
    return s;
}

struct Scene {
    explicit Scene(engine::App& app) {
        engine::Display& d = app.display();
        SDL_Surface* s = solid(64);
        texture = d.textures().fromSurface(s, 2);
        SDL_FreeSurface(s);
        engine::Random& rnd = app.random();
        // Five groups of sixty, as a screen nests its panels.
        for (int g = 0; g < 5; ++g) {
            auto group = d.newGroup();
            for (int i = 0; i < 60; ++i) {
                float size = 24 + static_cast<float>(rnd.random(0, 24));
                auto img = std::make_shared<engine::Image>(texture, size, size);
                img->x = static_cast<float>(rnd.random(0, 320));
                img->y = static_cast<float>(rnd.random(0, 480));
                img->fillColor = {static_cast<float>(rnd.random()),
                                  static_cast<float>(rnd.random()),
                                  static_cast<float>(rnd.random()), 1};
                if (i % 10 == 0) img->rotation = 30;  // a few turned ones take the geometry path
                group->insert(img);
                images.push_back(img);
            }
        }
        const char* fonts[] = {"Orbitron-Bold", "Orbitron-Medium", engine::fonts::SYSTEM_BOLD};
        for (int i = 0; i < 40; ++i) {
            auto t = d.newText(nullptr, {.text = "GIORNO " + std::to_string(i + 1),
                                         .x = static_cast<float>(40 + (i % 4) * 80),
                                         .y = static_cast<float>(20 + (i / 4) * 46),
                                         .font = fonts[i % 3],
                                         .fontSize = static_cast<float>(11 + i % 6)});
            texts.push_back(t);
        }
        // Something for the update to do: a tween per image and a per-frame callback.
        for (auto& img : images)
            engine::transition::to(app.tweens(), img, {.time = 100000, .x = img->x + 50});
        app.enterFrame().add([this](const engine::FrameEvent& e) {
            texts[e.frame % texts.size()]->alpha = 0.5f + 0.5f * static_cast<float>(e.frame % 2);
        });
    }
    engine::TexturePtr texture;
    std::vector<engine::ImagePtr> images;
    std::vector<engine::TextPtr> texts;
};

void BM_Frame300ImagesAnd40Texts(benchmark::State& state) {
    engine::AppOptions o;
    o.headless = true;
    o.manualClocks = true;
    o.seed = 7;
    engine::App app(o);
    Scene scene(app);
    app.draw();  // texts rasterised once, as after a screen's first frame
    uint64_t t = 0;
    for (auto _ : state) {
        t += 16;
        app.manualFrameClock()->set(t);
        app.update();
        app.draw();
    }
}
BENCHMARK(BM_Frame300ImagesAnd40Texts)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Three see-through layers over the whole screen, a see-through band over a little more than
// half of it and a dot, after a few small changes. Timed: the band's change, which costs more
// through the kept frame than the whole frame does, and the dot's change after it.
void BM_BigChangeThenASmallOne(benchmark::State& state) {
    engine::AppOptions o;
    o.headless = true;
    o.manualClocks = true;
    engine::App app(o);
    engine::Display& d = app.display();
    SDL_Surface* s = solid(64);
    engine::TexturePtr texture = d.textures().fromSurface(s, 2);
    SDL_FreeSurface(s);
    for (int i = 0; i < 3; ++i) {
        auto layer = std::make_shared<engine::Image>(texture, 320, 480);
        layer->x = 160, layer->y = 240, layer->alpha = 0.5f;
        d.stage().insert(layer);
    }
    auto band = d.newRect(nullptr, 160, 130, 320, 260);
    auto dot = d.newRect(nullptr, 10, 470, 4, 4);
    d.draw();
    const double screen = double(d.layout().pixelWidth) * d.layout().pixelHeight;
    double peak = 0;
    int n = 0;
    for (auto _ : state) {
        band->setFillColor(float(n % 2), 1, 0, 0.5f);
        d.draw();
        const double big = d.lastCounts().pixels;
        dot->setFillColor(float(n % 2), 0, 1);
        d.draw();
        peak = std::max({peak, big, d.lastCounts().pixels});
        // Small changes for a while, as between a belt's dishes.
        for (int k = 0; k < 3; ++k) dot->x = float(8 + (n + k) % 4), d.draw();
        ++n;
    }
    state.counters["peak_screens"] = peak / screen;
}
BENCHMARK(BM_BigChangeThenASmallOne)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A background at @4x (1520 x 2272), opaque but for a soft rounded border and a see-through
// window in it, with noise so that the file is as large as a drawn one.
void BM_DecodeLargePictureWithASoftEdge(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() /
                         ("quivera-bench-decode-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const int w = 1520, h = 2272;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    std::mt19937 rnd(7);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            const bool window = x > 400 && x < 1100 && y > 300 && y < 700;
            const Uint8 a = window ? 120 : edge < 24 ? Uint8(edge * 10) : 255;
            const Uint8 v = Uint8(100 + rnd() % 40);
            row[x] = SDL_MapRGBA(s->format, v, Uint8(v / 2), 200, a);
        }
    }
    const std::string file = (dir / "wide_bg.png").string();
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);

    engine::AppOptions o;
    o.headless = true;
    o.manualClocks = true;
    o.assetDir = dir;
    engine::App app(o);
    for (auto _ : state) {
        engine::TexturePtr t = app.display().textures().load("wide_bg.png");
        benchmark::DoNotOptimize(t && t->ready());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_DecodeLargePictureWithASoftEdge)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
