// The game core on its own, wired as a cold start wires it: store, rules, strings and time on
// the given clocks. The companion, the benchmarks and the core tests run on it; the game's
// ApplicationManager does the same steps among its services.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Events.h"
#include "engine/core/Random.h"
#include "engine/core/Timers.h"
#include "managers/ApplicationRecord.h"
#include "managers/GameManager.h"
#include "managers/LanguageManager.h"
#include "managers/PersistentDataManager.h"
#include "managers/TimeManager.h"

namespace quivera {

struct HouseCore {
    HouseCore(std::string dataDir, int64_t nowSec, uint64_t seed);

    // The start-up steps that touch the core, in their order: the store, the player "user" with
    // 50 coins on a first launch, the string tables, the time simulation.
    void coldStart();
    // What the avatar creator and the team screen do to the store when an edition begins.
    void startEdition(const std::string& name, const std::string& sex);

    engine::ManualWallClock wallClock;
    engine::ManualFrameClock frameClock;
    engine::Timers timers{frameClock};
    engine::EventBus bus;
    engine::Random random;
    ApplicationRecord app;
    LanguageManager strings;
    GameManager rules{random};
    PersistentDataManager store;
    TimeManager time{store, rules, strings, random, timers, bus, wallClock};
};

}  // namespace quivera
