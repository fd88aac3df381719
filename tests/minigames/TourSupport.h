// What the minigames' screenshot tours share: the two screen shapes, where the pictures go,
// and a fixture that builds the game on the shape under test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "minigames/MinigameFixture.h"

namespace quivera::testing {

struct Shape {
    int width, height;
    const char* suffix;
};
// CTest lists the shape by its size rather than its bytes.
inline void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

inline std::filesystem::path shotDir() {
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    std::filesystem::path dir = std::filesystem::path(build ? build : ".") / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

// A tour on one screen shape; `seed` keeps each tour's pictures the same from run to run.
template <uint64_t Seed>
class ShapeTour : public ::testing::TestWithParam<Shape> {
protected:
    GameHarnessOptions options() {
        GameHarnessOptions o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        o.seed = Seed;
        return o;
    }
    std::filesystem::path shot(const std::string& name) {
        return shotDir() / (name + "_" + GetParam().suffix + ".png");
    }
};

#define QUIVERA_INSTANTIATE_SHAPE_TOUR(Suite)                                        \
    INSTANTIATE_TEST_SUITE_P(                                                        \
        Shapes, Suite,                                                               \
        ::testing::Values(Shape{640, 960, "640x960"}, Shape{750, 1334, "750x1334"}), \
        [](const auto& info) { return std::string(info.param.suffix); })

}  // namespace quivera::testing
