// The tour of the desktop services' own screens: the leaderboards (empty, and with the scores of
// several editions), the house promotion's splash page and interstitials, and the start screen
// with its banner, at the default window and on a tall phone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Journeys.h"
#include "engine/scene/SceneManager.h"
#include "platform/ads/HousePromotionPlugin.h"
#include "platform/gameservice/DesktopGameService.h"

namespace quivera::testing {
namespace {

namespace fs = std::filesystem;

// The name goes into both the picture file names and the test names, so it must be unique and hold
// nothing but letters, digits and underscores.
struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape SHAPES[] = {{"640x960", 640, 960}, {"750x1334", 750, 1334}};
// GoogleTest finds this by argument-dependent lookup and prints "640x960" for a parameter; without
// it a failure would show the struct's raw bytes.
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.name;
}

class PromotionTour : public ::testing::TestWithParam<Shape> {
protected:
    GameHarnessOptions options(bool house = false) const {
        GameHarnessOptions o;
        o.width = GetParam().width;
        o.height = GetParam().height;
        if (house) o.ads = GameHarnessOptions::Ads::House;
        return o;
    }
    // Settling comes first, so that what is moving has time to finish before the picture is taken.
    // The shape's name is part of the file name, as in promo_splash_750x1334.png, which keeps one
    // shape's run from overwriting the other's. Without QUIVERA_BUILD_DIR the folder is made under
    // the working directory.
    void shoot(GameHarness& g, const std::string& screen, uint64_t settleMs = 1500) {
        g.settle(settleMs);
        const char* build = std::getenv("QUIVERA_BUILD_DIR");
        fs::path dir = fs::path(build ? build : ".") / "screenshots";
        fs::create_directories(dir);
        fs::path file = dir / (screen + "_" + GetParam().name + ".png");
        ASSERT_TRUE(g.harness().screenshot(file)) << file;
        EXPECT_GT(fs::file_size(file), 1000u) << file;
    }
};

TEST_P(PromotionTour, EmptyLeaderboard) {
    GameHarness g(options());
    g.game().gameNetwork().showLeaderboard();
    shoot(g, "leaderboard_empty");
}

TEST_P(PromotionTour, LeaderboardWithSeveralEditions) {
    GameHarness g(options());
    Game& game = g.game();
    // Casting to a reference throws std::bad_cast if the game holds another kind of service, so
    // the test cannot go on with a null pointer.
    auto& file = dynamic_cast<DesktopGameService&>(game.gameService()).file();
    const std::string fashion = "it.quivera.leaderboards.fashion";
    struct Past {
        const char* name;
        int64_t edition;
        int scores[3];
    } past[] = {{"Marco", 1735689600, {14200, 9100, 17650}},
                {"Sofia", 1748736000, {19800, 12050, 6400}},
                {"Luca", 1756684800, {11300, 15900, 0}}};
    // A zero pads the fixed array and is skipped: Luca gets two scores, so eight are added in all.
    for (const Past& p : past)
        for (int s : p.scores)
            if (s) file.add({0, fashion, p.name, s, p.edition + 3600, p.edition});
    startEdition(game, "Giulia");
    for (int s : {13400, 16750, 8200}) game.gameNetwork().setMinigameScore(4, s);
    game.gameNetwork().showLeaderboard(4);
    shoot(g, "leaderboard_scores");
}

TEST_P(PromotionTour, SplashPage) {
    GameHarness g(options(true));
    g.relaunch();  // a later launch: the splash comes at start
    shoot(g, "promo_splash");
}

TEST_P(PromotionTour, Interstitials) {
    GameHarness g(options(true));
    for (const char* name : {"promo_interstitial_coins", "promo_interstitial_camera"}) {
        // The call takes no argument, so the names only label the pictures and must follow the
        // order in which the interstitials come.
        g.game().adsManager().showInterstitial();
        shoot(g, name);
        g.pressKey("back");
        g.settle(100);
    }
}

TEST_P(PromotionTour, StartScreenWithItsBanner) {
    GameHarness g(options(true));
    g.relaunch();
    g.advance(HousePromotionPlugin::SPLASH_MS + 100);
    // Checked before the picture, so a missing banner ends the test without saving a misleading
    // one.
    ASSERT_TRUE(g.find(HousePromotionPlugin::BANNER_NAME));
    shoot(g, "start_banner");
}

INSTANTIATE_TEST_SUITE_P(Shapes, PromotionTour, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quivera::testing
