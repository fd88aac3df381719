/*
 * Plays the sample scene through in a 750 by 1334 window: its texts, strip and balls appear, its
 * button counts a tap, its physics settles and its picture is saved. A single test drives one
 * Harness, and its order matters. The counted tap adds a ball, so the later count is BALLS + 1,
 * and the eight seconds that follow give that ball time to stop.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "EngineFixtures.h"
#include "engine/samples/SampleScene.h"
#include "engine/testing/Harness.h"

using engine::samples::SampleScene;
using engine::testing::Harness;

namespace {
// Uses the build directory when the environment names one, otherwise the system's temporary
// directory.
std::filesystem::path screenshotDir() {
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    return std::filesystem::path(build ? build : std::filesystem::temp_directory_path().c_str()) /
           "screenshots";
}
}  // namespace

TEST(SampleScene, ShowsThePiecesTogetherAndAnswersATap) {
    Harness h({.width = 750, .height = 1334});
    h.scenes().registerScene<SampleScene>("SampleScene");
    h.scenes().gotoScene("SampleScene");
    auto* scene = static_cast<SampleScene*>(h.scenes().currentScene());
    ASSERT_TRUE(scene);
    h.advance(3000);

    ASSERT_NE(h.findText("QUIVERA"), nullptr);
    EXPECT_NE(h.findText("PROSEGUI"), nullptr);
    EXPECT_NE(h.find("strip"), nullptr);
    EXPECT_EQ(h.findAll("ball").size(), static_cast<size_t>(SampleScene::BALLS));

    h.tap(160, 238);
    EXPECT_EQ(scene->taps(), 1);
    EXPECT_NE(h.findText("TOCCHI: 1"), nullptr);
    h.tap(20, 238);  // beside the button
    EXPECT_EQ(scene->taps(), 1);

    // The balls, the dropped one too, come to rest inside their box.
    h.advance(8000);
    auto balls = h.findAll("ball");
    EXPECT_EQ(balls.size(), static_cast<size_t>(SampleScene::BALLS + 1));
    for (auto* b : balls) {
        // Height alone could catch a ball in mid-fall, so its speed must be near zero too.
        EXPECT_GT(b->y, 300);
        EXPECT_LT(b->y, 455);
        EXPECT_LT(scene->world()->body(b)->GetLinearVelocity().Length(), 0.05f);
    }

    auto file = screenshotDir() / "engine-sample.png";
    ASSERT_TRUE(h.screenshot(file));
    auto png = enginetest::readPng(file);
    EXPECT_EQ(png.width, 750);
    EXPECT_EQ(png.height, 1334);
}
