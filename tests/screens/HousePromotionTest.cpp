// The desktop's house-promotion plug-in on the real start screen: the splash page closing on a
// tap or by itself and leaving the banner, the interstitial's jingle taking the music and giving
// it back, and the banner never taking a touch outside itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/scene/SceneManager.h"
#include "managers/SceneId.h"
#include "platform/ads/HousePromotionPlugin.h"
#include "support/GameHarness.h"

namespace quivera::testing {
namespace {

namespace fs = std::filesystem;

using Plugin = HousePromotionPlugin;

void tapCentre(GameHarness& g, engine::DisplayObject* obj) {
    ASSERT_NE(obj, nullptr);
    engine::Bounds b = obj->contentBounds();
    g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

class HousePromotion : public ::testing::Test {
protected:
    HousePromotion() {
        GameHarnessOptions o;
        o.ads = GameHarnessOptions::Ads::House;
        g = std::make_unique<GameHarness>(o);
        g->relaunch();
        g->settle(300);
    }
    Game& game() { return g->game(); }
    std::unique_ptr<GameHarness> g;
};

TEST_F(HousePromotion, TheSplashTakesTheTapThatClosesItThenTheBannerComes) {
    ASSERT_TRUE(game().adsManager().isLoaded);
    ASSERT_TRUE(g->find(Plugin::SPLASH_NAME));
    EXPECT_FALSE(g->find(Plugin::BANNER_NAME));
    // A tap on the play button's place closes the splash and does nothing else.
    tapCentre(*g, g->find("playButton"));
    g->settle();
    EXPECT_FALSE(g->find(Plugin::SPLASH_NAME));
    EXPECT_EQ(game().scenes().currentSceneName(), sceneName(SceneId::Start));
    EXPECT_EQ(g->analytics().count("gioca"), 0);
    EXPECT_TRUE(g->find(Plugin::BANNER_NAME)) << "the banner follows the splash";
    // The leaderboards started long before (the desktop is a simulator), and still are.
    EXPECT_TRUE(game().gameNetwork().QV_MINIGAME_LEADERBOARD_IDS);
}

TEST_F(HousePromotion, TheSplashClosesByItselfAfterFiveSeconds) {
    ASSERT_TRUE(g->find(Plugin::SPLASH_NAME));
    g->advance(Plugin::SPLASH_MS - 400);
    EXPECT_TRUE(g->find(Plugin::SPLASH_NAME));
    g->advance(200);
    EXPECT_FALSE(g->find(Plugin::SPLASH_NAME));
}

TEST_F(HousePromotion, TheBannerTakesNoTouchOutsideItselfAndLeavesWithTheStartScreen) {
    g->advance(Plugin::SPLASH_MS + 100);
    engine::DisplayObject* banner = g->find(Plugin::BANNER_NAME);
    ASSERT_TRUE(banner);
    engine::Bounds b = banner->contentBounds();
    EXPECT_NEAR(b.yMax,
                g->game().display().screenOriginY() + g->game().display().actualContentHeight(),
                0.5f);
    EXPECT_NEAR(b.yMax - b.yMin, 50, 0.5f);
    // The row of buttons sits above it.
    engine::Bounds row = g->find("leaderboardsButton")->contentBounds();
    EXPECT_LE(row.yMax, b.yMin);
    // Something of the game's reaching under the banner: a tap on the banner stays there, one
    // just above it reaches the game.
    int probed = 0;
    auto probe = game().display().newRect(nullptr, 160, b.yMin, 320, 40);  // below the system layer
    probe->setFillColor(0, 0, 0, 0.01f);
    probe->onTap = [&probed](const engine::TapEvent&) { return ++probed, true; };
    g->tap(b.xMax - 10, b.yMin + 5);
    EXPECT_EQ(probed, 0);
    g->tap(b.xMax - 10, b.yMin - 5);
    EXPECT_EQ(probed, 1);
    probe->removeSelf();
    // The leaderboards button just above works as ever.
    tapCentre(*g, g->find("leaderboardsButton"));
    EXPECT_EQ(g->analytics().count("openLeaderboards"), 1);
    game().gameService().closeLeaderboards();
    tapCentre(*g, g->find("playButton"));
    g->settle();
    EXPECT_EQ(game().scenes().currentSceneName(), sceneName(SceneId::AvatarCreator));
    EXPECT_FALSE(g->find(Plugin::BANNER_NAME));
}

TEST_F(HousePromotion, TheInterstitialsJingleHoldsTheMusicUntilItIsOver) {
    g->advance(Plugin::SPLASH_MS + 100);
    ASSERT_TRUE(game().mixer().isChannelPlaying(1));
    game().adsManager().showInterstitial();
    ASSERT_TRUE(g->find(Plugin::INTERSTITIAL_NAME));
    g->advance(100);
    EXPECT_TRUE(game().sound().waitForEvent);
    EXPECT_FALSE(game().mixer().isChannelPlaying(1));
    // The jingle ends (about two seconds): the music comes back, the page stays.
    g->advance(3000);
    EXPECT_FALSE(game().sound().waitForEvent);
    EXPECT_TRUE(game().mixer().isChannelPlaying(1));
    EXPECT_TRUE(g->find(Plugin::INTERSTITIAL_NAME));
    tapCentre(*g, g->find(Plugin::INTERSTITIAL_CLOSE));
    EXPECT_FALSE(g->find(Plugin::INTERSTITIAL_NAME));
    EXPECT_FALSE(g->find(Plugin::BANNER_NAME)) << "a finished interstitial takes the banners";
}

TEST_F(HousePromotion, ClosingTheInterstitialEarlyGivesTheSoundBackAtOnce) {
    g->advance(Plugin::SPLASH_MS + 100);
    game().adsManager().showInterstitial();
    g->advance(100);
    ASSERT_TRUE(game().sound().waitForEvent);
    g->pressKey("back");
    g->advance(100);
    EXPECT_FALSE(g->find(Plugin::INTERSTITIAL_NAME));
    EXPECT_FALSE(game().sound().waitForEvent);
    EXPECT_TRUE(g->alert().shown.empty()) << "the back key closed the page, not the game";
    // The next one (the camera) closes with a tap anywhere on it too.
    game().adsManager().showInterstitial();
    ASSERT_TRUE(g->find(Plugin::INTERSTITIAL_NAME));
    g->tap(160, 300);
    EXPECT_FALSE(g->find(Plugin::INTERSTITIAL_NAME));
    EXPECT_FALSE(game().sound().waitForEvent);
}

TEST(HousePromotionWithoutPages, ItFailsToInitAndEveryRequestReportsNoAdvertisement) {
    GameHarness g;
    Game& game = g.game();
    std::vector<std::string> types;
    engine::Subscription sub = game.events().subscribe<AdsEvent>(
        [&types](const AdsEvent& e) { types.push_back(e.type + " " + e.mpt); });
    const fs::path empty = g.dataDir() / "no-assets";
    fs::create_directories(empty);
    Plugin plugin(game.display(), game.app().timers(), game.events(), game.mixer(), empty,
                  {"splash-id", "interstitial-id"});
    std::string said;
    plugin.init([&said](const std::string& m) { said = m; });
    plugin.showSplashPage();
    plugin.showInterstitial();
    plugin.showBanner(0, 430, 320, 50);
    EXPECT_EQ(types, (std::vector<std::string>{"failToInit ", "failToReceiveAd splash-id",
                                               "failToReceiveAd interstitial-id"}));
    EXPECT_FALSE(plugin.isSplashShowing());
    EXPECT_EQ(plugin.bannerCount(), 0);
    EXPECT_FALSE(said.empty());
}

}  // namespace
}  // namespace quivera::testing
