// The core's costs: a cold start that catches up ten days away, and one store write with the
// write-ahead journal against SQLite's default rollback journal.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "managers/HouseCore.h"

namespace fs = std::filesystem;
using quivera::HouseCore;

namespace {

constexpr int64_t T = 1'800'000'000;

std::string freshDir(const std::string& tag) {
    auto dir = fs::temp_directory_path() /
               ("quivera-bench-" + tag + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    return dir.string();
}

// An edition started at T with 19 housemates and one cold start at T; the next cold start, ten
// real days later, catches up the whole edition.
void BM_ColdStartAfterTenDaysAway(benchmark::State& state) {
    engine::setLogQuiet(true);
    const std::string seedDir = freshDir("seed");
    {
        HouseCore core(seedDir, T, 1);
        core.coldStart();
        core.startEdition("Giulia", "F");
        core.store.close();
        HouseCore again(seedDir, T, 1);
        again.coldStart();
        again.store.close();
    }
    const std::string runDir = freshDir("run");
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(runDir);
        fs::copy(seedDir, runDir, fs::copy_options::recursive);
        auto core = std::make_unique<HouseCore>(runDir, T + 10 * 86400, ++seed);
        state.ResumeTiming();

        core->coldStart();

        state.PauseTiming();
        if (core->store.countActiveOpponents() != 10) state.SkipWithError("catch-up incomplete");
        core.reset();
        state.ResumeTiming();
    }
    fs::remove_all(runDir);
    fs::remove_all(seedDir);
}
BENCHMARK(BM_ColdStartAfterTenDaysAway)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// One autocommit UPDATE of the player's energy; arg 1: WAL with synchronous NORMAL (the game's
// setting), arg 0: SQLite's default rollback journal with synchronous FULL.
void BM_StoreWrite(benchmark::State& state) {
    const bool wal = state.range(0) == 1;
    const std::string dir = freshDir(wal ? "wal" : "delete");
    quivera::SqliteDb db;
    db.open(dir + "/data.db");
    if (wal) {
        db.execRaw("PRAGMA journal_mode=WAL");
        db.execRaw("PRAGMA synchronous=NORMAL");
    } else {
        db.execRaw("PRAGMA journal_mode=DELETE");
        db.execRaw("PRAGMA synchronous=FULL");
    }
    db.exec(
        "CREATE TABLE QV_USER (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT UNIQUE, energy "
        "INTEGER)");
    db.exec("INSERT INTO QV_USER (name, energy) VALUES ('Giulia', 0)");
    int64_t energy = 0;
    for (auto _ : state) {
        energy = (energy + 100) % 600;
        db.exec("UPDATE QV_USER SET energy = ? WHERE name = ?", {energy, std::string("Giulia")});
    }
    db.close();
    fs::remove_all(dir);
}
BENCHMARK(BM_StoreWrite)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
