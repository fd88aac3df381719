// What a housemate's pictures cost: one save of a composed figure (full figure and face), and
// the whole step of the team build (compose a random figure, save it, let it go), headless at
// "@2x" (a 640 x 960 window) as on a phone, and at "@4x".
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/Display.h"
#include "engine/testing/Harness.h"
#include "managers/AvatarManager.h"

namespace {

namespace fs = std::filesystem;

struct Bench {
    explicit Bench(int width, int height) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::testing::HarnessOptions o;
        o.width = width;
        o.height = height;
        if (const char* assets = std::getenv("QUIVERA_ASSET_DIR")) o.assetDir = assets;
        harness = std::make_unique<engine::testing::Harness>(o);
        docs = harness->app().device().documentsDirectory();
        avatars = std::make_unique<quivera::AvatarManager>(harness->display(),
                                                           harness->app().random(), docs);
    }
    std::unique_ptr<engine::testing::Harness> harness;
    fs::path docs;
    std::unique_ptr<quivera::AvatarManager> avatars;
};

void placeLikeTheTeamScreen(engine::Display& display, quivera::Avatar& figure) {
    figure.x = 160;
    figure.y = 210;
    display.stage().insert(1, figure.shared_from_this());
}

void BM_SaveOneFigure(benchmark::State& state) {
    Bench b(int(state.range(0)), int(state.range(1)));
    auto figure = b.avatars->createAvatar(std::string("Bench"), "F");
    placeLikeTheTeamScreen(b.harness->display(), *figure);
    for (auto _ : state) {
        if (!figure->save(false)) state.SkipWithError("the pictures could not be written");
    }
    state.counters["loadedImages"] = figure->loadedImages();
}
BENCHMARK(BM_SaveOneFigure)->Args({640, 960})->Args({1280, 1920})->Unit(benchmark::kMillisecond);

// One step of the team build: compose, save, release.
void BM_BuildOneHousemate(benchmark::State& state) {
    Bench b(640, 960);
    int i = 0;
    for (auto _ : state) {
        const int n = i++;
        auto figure = b.avatars->createAvatar("Bench" + std::to_string(n % 19), n % 2 ? "F" : "M");
        placeLikeTheTeamScreen(b.harness->display(), *figure);
        if (!figure->save(false)) state.SkipWithError("the pictures could not be written");
        figure->removeSelf();
    }
}
BENCHMARK(BM_BuildOneHousemate)->Unit(benchmark::kMillisecond);

}  // namespace
