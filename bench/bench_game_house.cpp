// What arriving in the house costs, headless at "@2x" (a 640 x 960 window) as on a phone: the
// will-enter after ten days away (the time simulation's catch-up, the counters, the diary and
// the strip of twenty tiles rebuilt), and the first arrival of a run, which also builds it; and
// the house and the activities shown again up to their first frame drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "BenchSession.h"
#include "Game.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Harness.h"
#include "managers/AvatarManager.h"

namespace {

namespace fs = std::filesystem;
constexpr int64_t T = 1767225600;
constexpr int64_t TEN_DAYS = 10 * 86400;

// A game on the headless engine with the given data folder, on the start screen.
struct Session : BenchSession {
    using BenchSession::BenchSession;
    void enterHouse() { game->scenes().gotoScene("MainScene"); }
    void leaveHouse() {
        game->scenes().gotoScene("StartScene");
        harness->advance(1000);
    }
    // A second of frames, its changes over, then one frame drawn.
    void settle() {
        harness->advance(1000);
        harness->display().draw(true);
    }
};

fs::path freshDir(const std::string& tag) {
    auto dir = fs::temp_directory_path() /
               ("quivera-bench-house-" + tag + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    return dir;
}

// An edition with every guest's pictures, its start at T, saved in a folder to copy.
fs::path seedEdition() {
    const fs::path dir = freshDir("seed");
    Session s(dir, T);
    quivera::Game& game = *s.game;
    game.time().resetGame();
    game.store().renameCurrentUser("Giulia", "F");
    game.time().maximizeEnergy();
    for (const quivera::TeamMember& m : game.rules().getTeamParameters("F", "Giulia"))
        game.store().addOpponent(m.name, m.gender, m.simpatia, m.popolarita, m.fascino);
    game.store().setSimpatia(80);
    game.store().setFascino(80);
    game.store().setPopolarita(80);
    game.store().setStartGame();
    game.store().addHelpShown("MainScene");
    auto save = [&](const quivera::AvatarPtr& a, bool isPlayer) {
        game.display().stage().insert(a);
        a->save(isPlayer);
        a->removeSelf();
    };
    save(game.avatars().createAvatar(std::nullopt, "F"), true);
    for (const quivera::Opponent& o : game.store().getOpponents())
        save(game.avatars().createAvatar(o.name, o.sex), false);
    return dir;
}

const fs::path& seed() {
    static const fs::path dir = seedEdition();
    return dir;
}

// A session on a fresh copy of the seed's data folder.
std::unique_ptr<Session> sessionOnCopy(const fs::path& run, int64_t now) {
    fs::remove_all(run);
    fs::copy(seed(), run, fs::copy_options::recursive);
    return std::make_unique<Session>(run, now);
}

// The house was shown, the player went away for ten days with the game open (the scene keeps
// its display), and comes back: the timed part is the scene change with its will-enter.
void BM_HouseWillEnterAfterTenDaysAway(benchmark::State& state) {
    engine::setLogQuiet(true);
    const fs::path run = freshDir("run");
    int catchUps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = sessionOnCopy(run, T + 60);
        s->enterHouse();
        s->harness->advance(1000);
        s->leaveHouse();
        s->harness->wallClock().advance(TEN_DAYS);
        state.ResumeTiming();

        s->enterHouse();

        state.PauseTiming();
        if (s->game->store().countActiveOpponents() == 10) ++catchUps;
        s.reset();
        state.ResumeTiming();
    }
    if (catchUps != int(state.iterations())) state.SkipWithError("the catch-up did not run");
    fs::remove_all(run);
}
BENCHMARK(BM_HouseWillEnterAfterTenDaysAway)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The same ten days caught up by the time simulation alone, to tell its share of the arrival.
void BM_RefreshAfterTenDaysAway(benchmark::State& state) {
    engine::setLogQuiet(true);
    const fs::path run = freshDir("refresh");
    for (auto _ : state) {
        state.PauseTiming();
        auto s = sessionOnCopy(run, T + 60);
        s->enterHouse();
        s->harness->advance(1000);
        s->leaveHouse();
        s->harness->wallClock().advance(TEN_DAYS);
        state.ResumeTiming();

        s->game->time().refresh();

        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    fs::remove_all(run);
}
BENCHMARK(BM_RefreshAfterTenDaysAway)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The first arrival of a run: the screen is built as well as entered. (A cold start has already
// caught up the time away, so this will-enter has little time to catch up.)
void BM_HouseFirstArrival(benchmark::State& state) {
    engine::setLogQuiet(true);
    const fs::path run = freshDir("first");
    for (auto _ : state) {
        state.PauseTiming();
        auto s = sessionOnCopy(run, T + TEN_DAYS);
        state.ResumeTiming();

        s->enterHouse();

        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    fs::remove_all(run);
}
BENCHMARK(BM_HouseFirstArrival)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Back to the house from another screen, up to its first frame drawn: the scene change and the
// frame (the software renderer draws). A picture let go of while away would show here.
void BM_HouseReturnToFirstFrame(benchmark::State& state) {
    engine::setLogQuiet(true);
    const fs::path run = freshDir("return");
    auto s = sessionOnCopy(run, T + 60);
    s->enterHouse();
    s->settle();
    for (auto _ : state) {
        state.PauseTiming();
        s->leaveHouse();
        s->harness->display().draw(true);
        state.ResumeTiming();

        s->enterHouse();
        s->harness->display().draw(true);

        state.PauseTiming();
        s->harness->advance(1000);
        state.ResumeTiming();
    }
    s.reset();
    fs::remove_all(run);
}
BENCHMARK(BM_HouseReturnToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Back to the house after a screen two steps away (the activities, then a minigame, here the
// settings), up to its first frame: the house's own pictures were let go meanwhile and are
// decoded again. Arg 1: prepared ahead (as the minigame's result screen does) and given 20
// frames; arg 0: decoded only when the house is asked for.
void BM_HouseBackFromTwoScreensAway(benchmark::State& state) {
    engine::setLogQuiet(true);
    const fs::path run = freshDir("away");
    auto s = sessionOnCopy(run, T + 60);
    s->game->store().addHelpShown("ActivitiesScene");
    s->enterHouse();
    s->settle();
    for (auto _ : state) {
        state.PauseTiming();
        s->game->scenes().gotoScene("ActivitiesScene");
        s->settle();
        s->game->scenes().gotoScene("SettingsScene");
        s->settle();
        if (state.range(0)) {
            s->game->scenes().prepare("MainScene");
            for (int i = 0; i < 20; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
                s->harness->advance(17);
            }
        }
        state.ResumeTiming();

        s->enterHouse();
        s->harness->display().draw(true);

        state.PauseTiming();
        s->harness->advance(1000);
        state.ResumeTiming();
    }
    s.reset();
    fs::remove_all(run);
}
BENCHMARK(BM_HouseBackFromTwoScreensAway)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The activities opened again from the house, up to their first frame drawn (a picture let go
// of while hidden would be decoded again here).
void BM_ActivitiesReopenToFirstFrame(benchmark::State& state) {
    engine::setLogQuiet(true);
    const fs::path run = freshDir("activities");
    auto s = sessionOnCopy(run, T + 60);
    s->game->store().addHelpShown("ActivitiesScene");
    s->enterHouse();
    s->harness->advance(1000);
    for (auto _ : state) {
        state.PauseTiming();
        s->game->scenes().gotoScene("ActivitiesScene");
        s->settle();
        s->enterHouse();
        s->settle();
        state.ResumeTiming();

        s->game->scenes().gotoScene("ActivitiesScene");
        s->harness->display().draw(true);

        state.PauseTiming();
        s->enterHouse();
        s->harness->advance(1000);
        state.ResumeTiming();
    }
    s.reset();
    fs::remove_all(run);
}
BENCHMARK(BM_ActivitiesReopenToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
