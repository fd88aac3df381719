// A fresh game core in a temporary data folder, on manual clocks and a seeded generator.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "managers/HouseCore.h"

namespace quivera::testing {

inline std::string makeTempDir() {
    static std::mt19937_64 names{std::random_device{}()};
    auto dir = std::filesystem::temp_directory_path() / ("quivera-test-" + std::to_string(names()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

class CoreTest : public ::testing::Test {
protected:
    static constexpr int64_t T0 = 1'700'000'000;

    void SetUp() override {
        engine::setLogQuiet(true);
        m_dir = makeTempDir();
        start(T0);
    }
    void TearDown() override {
        core.reset();
        std::filesystem::remove_all(m_dir);
    }

    // A cold start of the game at wall-clock time t, on the same data folder.
    HouseCore& start(int64_t t, uint64_t seed = 1) {
        core.reset();
        core = std::make_unique<HouseCore>(m_dir, t, seed);
        core->coldStart();
        return *core;
    }

    HouseCore& c() { return *core; }
    PersistentDataManager& store() { return core->store; }
    TimeManager& time() { return core->time; }
    const std::string& dir() const { return m_dir; }

    std::unique_ptr<HouseCore> core;

private:
    std::string m_dir;
};

}  // namespace quivera::testing
