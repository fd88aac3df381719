// One frame of the house and of the two stores over it, headless at "@2x" (a 640 x 960 window)
// on the software renderer: the time to walk the tree and draw it, with what the frame sends
// (draw calls, calls dropped as outside the clip or under an opaque layer, pixels drawn in
// screens). A fresh edition arrives with the nomination notice up: the house with the notice is
// a case of its own, the others close it first, as the player does. QUIVERA_BENCH_DUMP=1 lists
// the calls that cover more than a tenth of the screen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "BenchEdition.h"
#include "BenchSession.h"
#include "Game.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Harness.h"
#include "managers/AvatarManager.h"

namespace {

namespace fs = std::filesystem;
constexpr int64_t T = 1767225600;

using Session = BenchSession;

// A fresh edition with every guest's pictures, in the house past its tutorial; the arrival's
// notice closed unless asked for.
std::unique_ptr<Session> houseSession(bool withNotice) {
    const fs::path dir = fs::temp_directory_path() /
                         ("quivera-bench-frame-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    auto s = std::make_unique<Session>(dir, T);
    quivera::Game& game = *s->game;
    quivera::bench::startEditionWithPictures(game, {"MainScene"});
    game.scenes().gotoScene("MainScene");
    s->harness->advance(2000);
    if (!withNotice && !game.scenes().overlayName().empty()) {
        game.scenes().hideOverlay();
        s->harness->advance(2000);
    }
    if (!game.scenes().overlayName().empty() != withNotice)
        std::fprintf(stderr, "bench_game_frame: the house %s an overlay (%s)\n",
                     withNotice ? "lacks" : "still shows", game.scenes().overlayName().c_str());
    return s;
}

void dump(const char* what, engine::Display& d) {
    if (!std::getenv("QUIVERA_BENCH_DUMP")) return;
    const auto& l = d.layout();
    double screen = double(l.pixelWidth) * l.pixelHeight;
    std::printf("%s: %zu calls\n", what, d.shownList().commands.size());
    for (const auto& c : d.shownList().commands) {
        double a = double(c.bounds.w) * c.bounds.h;
        if (a > 0.1 * screen)
            std::printf(
                "  kind %d texture %llu box %.0f,%.0f %.0fx%.0f alpha %d opaque %d cover "
                "%.0f,%.0f %.0fx%.0f clip %d\n",
                int(c.kind), (unsigned long long)c.textureId, c.bounds.x, c.bounds.y, c.bounds.w,
                c.bounds.h, c.color.a, c.opaque, c.cover.x, c.cover.y, c.cover.w, c.cover.h,
                c.clip);
    }
}

void frame(benchmark::State& state, const char* overlay, bool withNotice = false) {
    engine::setLogQuiet(true);
    auto s = houseSession(withNotice);
    if (overlay) {
        s->game->scenes().showOverlay(overlay, {.isModal = true});
        s->harness->advance(2000);
    }
    engine::Display& d = s->game->display();
    for (auto _ : state) d.draw(true);
    const auto& c = d.lastCounts();
    const auto& l = d.layout();
    state.counters["draw_calls"] = c.drawCalls;
    state.counters["recorded"] = c.commands;
    state.counters["culled"] = c.culled;
    state.counters["hidden"] = c.hidden;
    state.counters["screens"] = c.pixels / (double(l.pixelWidth) * l.pixelHeight);
    dump(overlay ? overlay : withNotice ? "MainScene with its notice" : "MainScene", d);
}

void BM_FrameHouse(benchmark::State& state) {
    frame(state, nullptr);
}
void BM_FrameHouseWithNotice(benchmark::State& state) {
    frame(state, nullptr, true);
}
void BM_FrameCoinStore(benchmark::State& state) {
    frame(state, "CoinStoreScene");
}
void BM_FrameEnergyStore(benchmark::State& state) {
    frame(state, "EnergyStoreScene");
}
BENCHMARK(BM_FrameHouse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameHouseWithNotice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameCoinStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameEnergyStore)->Unit(benchmark::kMillisecond);

}  // namespace
