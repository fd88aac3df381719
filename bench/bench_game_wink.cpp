// A whole frame of the flirting game at "@2x" (a 640 x 960 window) on its largest board, with
// every cell bursting into kisses and hearts at once, once a second: update (timers, tweens,
// cells, panel, particles) and draw.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "Game.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "minigames/WinkGame.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeNativeAlert.h"

namespace {

namespace fs = std::filesystem;

void BM_WinkFrameEveryCellBursting(benchmark::State& state) {
    engine::setLogQuiet(true);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path dir = fs::temp_directory_path() /
                         ("quivera-bench-wink-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    engine::testing::HarnessOptions o;
    o.width = 640, o.height = 960;
    o.dataDir = dir;
    if (const char* assets = std::getenv("QUIVERA_ASSET_DIR")) o.assetDir = assets;
    auto harness = std::make_unique<engine::testing::Harness>(o);
    quivera::PlatformServices s;
    s.analytics = std::make_unique<quivera::FakeAnalytics>();
    s.alert = std::make_unique<quivera::FakeNativeAlert>();
    s.settings = quivera::BuildSettings{};
    auto game = std::make_unique<quivera::Game>(harness->app(), std::move(s));
    game->start();
    harness->advance(1000);

    auto wink = std::make_unique<quivera::WinkGame>(game->minigameServices());
    engine::GroupPtr canvas = wink->init(static_cast<int>(quivera::WinkLevels::LEVELS.size()));
    canvas->y = 80;
    game->display().stage().insert(canvas);
    wink->start();
    harness->advance(quivera::WinkGame::START_DELAY_MS + 100);
    if (wink->status() != quivera::MinigameStatus::Running) {
        state.SkipWithError("the game did not start");
        return;
    }
    engine::App& app = harness->app();
    app.draw();
    size_t peak = 0;
    int frame = 0;
    for (auto _ : state) {
        if (state.range(0) && frame++ % 60 == 0) {
            for (quivera::WinkLib::Cell* c : wink->cells()) {
                c->setSymbol(quivera::WinkLevels::WINK);
                wink->onCellTap(*c);
            }
        }
        harness->frames(1);
        app.draw();
        peak = std::max(peak, wink->particleCount());
    }
    state.counters["peakParticles"] = static_cast<double>(peak);
    wink->close();
    canvas->removeSelf();
    wink.reset();
    game.reset();
    harness.reset();
    fs::remove_all(dir);
}
// Arg 0: the same board with no burst, to tell the particles' share of the frame.
BENCHMARK(BM_WinkFrameEveryCellBursting)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
