// The benchmarks' game: the real Game on the headless engine, with the given data folder and
// wall clock, settled on the start screen.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Game.h"
#include "engine/testing/Harness.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeNativeAlert.h"

// Builds a harness from the folder and clock it is given, runs a Game on the harness's app with
// fake analytics and alerts, then starts it and advances 1000 before the caller gets control.
struct BenchSession {
    BenchSession(const std::filesystem::path& dir, int64_t now) {
        // The final 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::testing::HarnessOptions o;
        o.width = 640, o.height = 960;
        o.wallStartSec = now;
        o.dataDir = dir;
        if (const char* assets = std::getenv("QUIVERA_ASSET_DIR")) o.assetDir = assets;
        harness = std::make_unique<engine::testing::Harness>(o);
        quivera::PlatformServices s;
        s.analytics = std::make_unique<quivera::FakeAnalytics>();
        s.alert = std::make_unique<quivera::FakeNativeAlert>();
        s.settings = quivera::BuildSettings{};
        game = std::make_unique<quivera::Game>(harness->app(), std::move(s));
        game->start();
        harness->advance(1000);
    }
    ~BenchSession() {
        // The game goes first, because it was built on the app that the harness provides.
        game.reset();
        harness.reset();
    }

    std::unique_ptr<engine::testing::Harness> harness;
    std::unique_ptr<quivera::Game> game;
};
