// The screenshot tour: every screen and overlay of the game so far, drawn at the default window
// and on a tall phone, written to build/screenshots/ for people to look at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Journeys.h"
#include "engine/scene/SceneManager.h"
#include "screens/AlertScene.h"
#include "screens/SettingsScene.h"

namespace quivera::testing {
namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape SHAPES[] = {{"640x960", 640, 960}, {"750x1334", 750, 1334}};
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}

fs::path screenshotDir() {
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    fs::path dir = fs::path(build ? build : ".") / "screenshots";
    fs::create_directories(dir);
    return dir;
}

class ScreenshotTour : public ::testing::TestWithParam<Shape> {
protected:
    GameHarnessOptions options() const {
        GameHarnessOptions o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        return o;
    }
    // Lets every fade finish, then writes the picture and checks it is there.
    void shoot(GameHarness& g, const std::string& screen) {
        g.settle(1500);
        fs::path file = screenshotDir() / (screen + "_" + GetParam().name + ".png");
        ASSERT_TRUE(g.harness().screenshot(file)) << file;
        EXPECT_GT(fs::file_size(file), 1000u) << file;
    }
};

TEST_P(ScreenshotTour, StartScreenOnAFirstLaunch) {
    GameHarness g(options());
    shoot(g, "start_gioca");
}

TEST_P(ScreenshotTour, StartScreenWithAnEditionRunning) {
    GameHarness g(options());
    startEdition(g.game());
    g.relaunch();
    shoot(g, "start_continua");
}

TEST_P(ScreenshotTour, SettingsOverlay) {
    GameHarness g(options());
    g.settle();
    tapNamed(g, "settingsButton");
    shoot(g, "settings");
}

TEST_P(ScreenshotTour, CreditsOverlay) {
    GameHarness g(options());
    g.settle();
    tapNamed(g, "creditsButton");
    shoot(g, "credits");
}

TEST_P(ScreenshotTour, AlertOverlays) {
    GameHarness g(options());
    g.settle();
    LanguageManager& s = g.game().strings();
    AlertScene::show(g.game().navigator(), s.text("USER_NOMINATED_ALERTTITLE"),
                     s.text("USER_NOMINATED_ALERTMESSAGE"), 120);
    shoot(g, "alert_nominated");
    g.app().scenes().hideOverlay();
    AlertScene::show(g.game().navigator(), "Grazie!", std::nullopt);
    shoot(g, "alert_title_only");
}

// The settings also open above the house, from its top bar.
TEST_P(ScreenshotTour, SettingsOverTheHouse) {
    GameHarness g(options());
    startEdition(g.game());
    g.game().store().addHelpShown(sceneName(SceneId::Main));
    g.relaunch();
    g.settle();
    tapNamed(g, "playButton");
    g.settle(2000);
    ASSERT_EQ(g.app().scenes().currentSceneName(), sceneName(SceneId::Main));
    common::settingsAction(g.game().navigator());
    shoot(g, "settings_over_house");
}

// The device's own alerts as the desktop draws them: the Facebook question and the restart's.
TEST_P(ScreenshotTour, DeviceAlertsOfTheTitleScreen) {
    GameHarnessOptions o = options();
    o.desktopAlert = true;
    GameHarness g(o);
    g.game().store().grantFacebookAuth();
    g.settle();
    tapNamed(g, "facebookButton");
    shoot(g, "start_facebook_alert");
    g.pressKey("back");  // the back key closes the device's alert
    g.settle();
    tapNamed(g, "settingsButton");
    g.settle();
    tapText(g, SettingsScene::RESTART_LABEL);
    shoot(g, "settings_restart_alert");
}

// A save the game cannot reach (here a folder where data.db should be): the alert at start-up.
TEST_P(ScreenshotTour, SaveThatCannotBeOpened) {
    GameHarnessOptions o = options();
    o.desktopAlert = true;
    o.dataDir =
        fs::temp_directory_path() / ("quivera-tour-unreachable-" + std::string(GetParam().name) +
                                     "-" + std::to_string(::getpid()));
    fs::remove_all(o.dataDir);
    fs::create_directories(o.dataDir / "data.db");
    {
        GameHarness g(o);
        shoot(g, "start_save_unreachable");
    }
    fs::remove_all(o.dataDir);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenshotTour, ::testing::ValuesIn(SHAPES),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quivera::testing
