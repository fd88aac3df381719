// Fashion's heaviest moments, headless at "@2x" (a 640 x 960 window): one physics step of the
// heap as it stands after level 15 (51 tokens and more), and a whole frame of the game with
// that heap (timers, tweens, the per-frame check, the step and the draw).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "BenchSession.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "minigames/FashionGame.h"

namespace {

namespace fs = std::filesystem;

struct Play {
    Play() {
        engine::setLogQuiet(true);
        dir = fs::temp_directory_path() /
              ("quivera-bench-fashion-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        session = std::make_unique<BenchSession>(dir, 1767225600);
        quivera::Game* game = session->game.get();
        engine::testing::Harness* harness = session->harness.get();
        fashion = std::make_unique<quivera::FashionGame>(game->minigameServices());
        auto canvas = fashion->init(1);
        canvas->y = quivera::Minigame::BOARD_TOP;
        harness->stage().insert(canvas);
        fashion->start();
        harness->advance(600);
        // Levels 1 to 15 won with matching taps: the heap at its largest.
        while (fashion->levelId() <= 15 && fashion->status() != quivera::MinigameStatus::Over) {
            if (fashion->status() == quivera::MinigameStatus::Running && fashion->request()) {
                for (const auto& t : fashion->heap())
                    if (quivera::FashionGame::matches(*t, *fashion->request())) {
                        fashion->tapToken(t);
                        break;
                    }
            }
            harness->advance(50);
        }
        harness->advance(4000);  // level 16's token in, the heap at rest
        // The player's pause keeps the physics running and stops the clock, so the measure
        // cannot run out of time.
        fashion->pause();
    }
    ~Play() {
        fashion.reset();
        session.reset();
        fs::remove_all(dir);
    }
    engine::testing::Harness& harness() { return *session->harness; }
    fs::path dir;
    std::unique_ptr<BenchSession> session;
    std::unique_ptr<quivera::FashionGame> fashion;
};

Play& play() {
    static Play p;
    return p;
}

void BM_FashionPhysicsStepHeapAfterLevel15(benchmark::State& state) {
    Play& p = play();
    for (auto _ : state) p.fashion->world()->step();
    state.counters["tokens"] = static_cast<double>(p.fashion->heap().size());
}
BENCHMARK(BM_FashionPhysicsStepHeapAfterLevel15)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FashionWholeFrameAt2x(benchmark::State& state) {
    Play& p = play();
    engine::App& app = p.harness().app();
    app.draw();
    for (auto _ : state) {
        p.harness().advance(16);
        app.draw();
    }
    state.counters["tokens"] = static_cast<double>(p.fashion->heap().size());
    if (p.fashion->status() == quivera::MinigameStatus::Over)
        state.SkipWithError("the play ended during the measure");
}
BENCHMARK(BM_FashionWholeFrameAt2x)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same frame drawn whole every time, as when the heap moves (the heap at rest above shows
// nothing new, so its frames are skipped): the draw the window pays while tokens fall.
void BM_FashionWholeFrameDrawnAt2x(benchmark::State& state) {
    Play& p = play();
    engine::Display& d = p.harness().app().display();
    for (auto _ : state) {
        p.harness().advance(16);
        d.draw(true);
    }
    const auto& l = d.layout();
    state.counters["draw_calls"] = d.lastCounts().drawCalls;
    state.counters["screens"] = d.lastCounts().pixels / (double(l.pixelWidth) * l.pixelHeight);
    if (p.fashion->status() == quivera::MinigameStatus::Over)
        state.SkipWithError("the play ended during the measure");
}
BENCHMARK(BM_FashionWholeFrameDrawnAt2x)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The frame's update alone (timers, tweens, the check and the physics), to tell its share.
void BM_FashionFrameUpdateOnly(benchmark::State& state) {
    Play& p = play();
    for (auto _ : state) p.harness().advance(16);
}
BENCHMARK(BM_FashionFrameUpdateOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
