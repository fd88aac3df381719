// Pictures of the desktop's login sheet for people to look at, over the start screen, at the
// default window and on a tall phone, written to build/screenshots/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/social/DesktopSocialClient.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

// The name becomes part of both the picture's file name and the test's name, so it must be unique
// and made of letters, digits or underscores.
struct Shape {
    const char* name;
    int width, height;
};
// GoogleTest finds this by argument lookup; without it a failing case would print the struct as
// raw bytes.
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}

class SocialScreenshots : public ::testing::TestWithParam<Shape> {};

TEST_P(SocialScreenshots, TheLoginSheetOverTheStartScreen) {
    quivera::testing::GameHarnessOptions o;
    o.width = GetParam().width, o.height = GetParam().height;
    o.desktopSocial = true;
    quivera::testing::GameHarness h(o);
    // The start screen must be up before the login is asked for, since it is the background of the
    // picture.
    h.settle(1500);
    h.game().facebook().postStartMsg();
    h.settle(300);
    ASSERT_NE(h.find(quivera::DesktopSocialClient::SHEET_NAME), nullptr);
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    // With the variable unset the folder is made under the current directory.
    fs::path dir = fs::path(build ? build : ".") / "screenshots";
    fs::create_directories(dir);
    fs::path file = dir / (std::string("social_login_sheet_") + GetParam().name + ".png");
    ASSERT_TRUE(h.harness().screenshot(file)) << file;
    // The size only rules out an empty or cut-off file; what the picture shows is left to the eye.
    EXPECT_GT(fs::file_size(file), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SocialScreenshots,
                         ::testing::Values(Shape{"640x960", 640, 960},
                                           Shape{"750x1334", 750, 1334}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
