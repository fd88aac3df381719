// Advertising: when a splash page, a banner or an interstitial is asked of the plug-in, what the
// handler of adsEvent does in its order, the music held off by an advertisement with sound, and
// nothing at all without a plug-in or before init.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game.h"
#include "engine/scene/SceneManager.h"
#include "managers/AdsManager.h"
#include "managers/SceneId.h"
#include "support/GameHarness.h"
#include "support/fakes/FakeAdPlugin.h"

namespace quivera::testing {
namespace {

using Calls = std::vector<std::string>;

// Drives the advertising manager against a fake plug-in that records the names of the calls it
// receives, so a test can compare the whole list or count one name. Tests come at it from two
// sides: they call the manager's request methods directly, or they report an event through the
// fake and look at what the game asks for in return. Start-up makes a splash request of its own,
// so where an exact list or counter matters, it is cleared first.
GameHarnessOptions withFakeAds(int width = 640, int height = 960) {
    GameHarnessOptions o;
    o.ads = GameHarnessOptions::Ads::Fake;
    o.width = width;
    o.height = height;
    return o;
}

// Gives a test somewhere to be that is not the start screen. The scene is only registered here;
// the caller still has to go to it and settle.
void addPlainScene(Game& game) {
    game.scenes().registerScene("Elsewhere", [] { return std::make_unique<engine::Scene>(); });
}

TEST(AdsManager, FirstLaunchOnAnAppleDeviceShowsNoSplashTwiceThenTheBanner) {
    // The banner is 50 high and sits at the bottom of a content area 320 wide. 640x960 scales to
    // 320x480, so y is 480 - 50 = 430; 750x1334 scales to 320x569.17, so y is 519.17.
    for (auto [w, h, bannerY] : {std::tuple{640, 960, 430.f}, std::tuple{750, 1334, 519.17f}}) {
        SCOPED_TRACE(w);
        GameHarness g(withFakeAds(w, h));
        AdsManager& ads = g.game().adsManager();
        ASSERT_TRUE(ads.isLoaded);
        ASSERT_TRUE(g.game().application().isFirstLaunch);
        EXPECT_EQ(ads.splashCounter, 1) << "start-up asked once";
        ads.showSplashPage();
        EXPECT_TRUE(g.ads().calls.empty());
        ads.showSplashPage();  // the third, on the start screen
        // Comparing the whole list shows that the banner came in place of a splash page, not along
        // with one.
        ASSERT_EQ(g.ads().calls, Calls{"showBanner"});
        EXPECT_NEAR(g.ads().banners[0].x, 0, 1e-3);
        EXPECT_NEAR(g.ads().banners[0].y, bannerY, 0.1f);
        EXPECT_EQ(g.ads().banners[0].width, 320);
        EXPECT_EQ(g.ads().banners[0].height, 50);
        ads.showSplashPage();
        EXPECT_EQ(g.ads().count("showSplashPage"), 1) << "from the fourth on";
    }
}

// Four requests on an Apple first launch give nothing, nothing, a banner and then one splash page,
// hence the 1. In the other two cases all four requests reach the plug-in.
TEST(AdsManager, WhoGetsASplashPage) {
    struct Case {
        const char* what;
        bool firstLaunch, android;
        int splashesOfFourRequests;
    } cases[] = {
        {"Apple, first launch", true, false, 1},
        {"Android, first launch: every time", true, true, 4},
        {"Apple, a later launch", false, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness g(withFakeAds());
        AdsManager& ads = g.game().adsManager();
        g.game().application().isFirstLaunch = c.firstLaunch;
        g.game().application().isAndroid = c.android;
        // Start-up ran before the flags above were set and has already counted one request.
        // Without this reset the four below would be numbers two to five, and the Apple first
        // launch would show two splash pages.
        ads.splashCounter = 0;
        g.ads().calls.clear();
        for (int i = 0; i < 4; ++i) ads.showSplashPage();
        EXPECT_EQ(g.ads().count("showSplashPage"), c.splashesOfFourRequests);
        // The counter goes up on each request, whether or not a splash page comes of it.
        EXPECT_EQ(ads.splashCounter, 4);
    }
}

TEST(AdsManager, TheBannerOnlyOnTheStartScreenUnlessForced) {
    GameHarness g(withFakeAds());
    addPlainScene(g.game());
    AdsManager& ads = g.game().adsManager();
    ads.showBanner();
    EXPECT_EQ(g.ads().count("showBanner"), 1);
    g.game().scenes().gotoScene("Elsewhere");
    g.settle();
    ads.showBanner();
    // An explicit false means the same as no argument: away from the start screen neither reaches
    // the plug-in, so the count stays at 1.
    ads.showBanner(false);
    EXPECT_EQ(g.ads().count("showBanner"), 1);
    ads.showBanner(true);
    EXPECT_EQ(g.ads().count("showBanner"), 2);
    // An iPad has its own place for it.
    g.game().application().isIPAD = true;
    ads.showBanner(true);
    // The place is fixed rather than worked out from the harness's 640x960: 904 + 120 = 1024, the
    // bottom of a 768x1024 screen.
    EXPECT_EQ(g.ads().banners.back(), (FakeAdPlugin::Banner{0, 904, 768, 120}));
    // Switched off: nothing but the removal.
    ads.enabled = false;
    g.ads().calls.clear();
    ads.showBanner(true);
    ads.showInterstitial();
    ads.showSplashPage();
    // Removal still goes through while advertising is off, so a banner already up can be taken
    // down.
    ads.removeAllBanner();
    EXPECT_EQ(g.ads().calls, Calls{"removeAllBanner"});
}

// The expected lists are exact, so order and absence both count. An empty list means that the
// event must cause no plug-in call at all.
TEST(AdsManager, TheHandlersStepsInOrder) {
    struct Case {
        const char* what;
        bool android;
        const char* type;
        const char* mpt;
        Calls calls;
    } cases[] = {
        {"a splash page closed on an Apple device",
         false,
         "onClose",
         "qv-splash-iphone",
         {"showBanner", "removeSplash", "removeInterstitial"}},
        {"a splash page that never came, on Android",
         true,
         "failToReceiveAd",
         "qv-splash-android-phone",
         {"showBanner", "removeAllBanner"}},
        {"an interstitial hidden",
         false,
         "didHide",
         "qv-interstitial-iphone",
         {"removeAllBanner", "removeInterstitial"}},
        {"an advertisement of no known placement",
         false,
         "closedByNoAdv",
         "elsewhere",
         {"removeInterstitial"}},
        {"a splash page that is not finished", false, "didShow", "qv-splash-iphone", {}},
        {"the sound coming back", false, "soundOn", "qv-interstitial-iphone", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness g(withFakeAds());
        g.game().application().isAndroid = c.android;
        // Drops whatever start-up asked for, leaving only the handler's own calls to compare.
        g.ads().calls.clear();
        g.ads().report(c.type, c.mpt);
        EXPECT_EQ(g.ads().calls, c.calls);
    }
}

TEST(AdsManager, SoundOffHoldsTheMusicOffAcrossSceneChangesUntilSoundOn) {
    GameHarness g(withFakeAds());
    Game& game = g.game();
    addPlainScene(game);
    g.settle();
    ASSERT_TRUE(game.mixer().isChannelPlaying(1)) << "the start screen's theme";
    g.ads().report("soundOff", "qv-interstitial-iphone");
    g.settle(100);
    EXPECT_FALSE(game.mixer().isChannelPlaying(1));
    EXPECT_TRUE(game.sound().waitForEvent);
    // Entering the start screen is what would bring its theme back, so it is entered twice, each
    // time from another scene, while the hold is on.
    for (const char* scene :
         {"Elsewhere", sceneName(SceneId::Start), "Elsewhere", sceneName(SceneId::Start)}) {
        game.scenes().gotoScene(scene);
        g.settle();
        EXPECT_FALSE(game.mixer().isChannelPlaying(1)) << scene;
    }
    g.ads().report("soundOn", "qv-interstitial-iphone");
    g.settle(100);
    EXPECT_FALSE(game.sound().waitForEvent);
    // The loop ended on the start screen, so the theme returns there without another scene change.
    EXPECT_TRUE(game.mixer().isChannelPlaying(1));
}

TEST(AdsManager, ASecondFailToInitStartsNothing) {
    GameHarnessOptions o = withFakeAds();
    o.fakeGameService = true;
    o.start = false;  // the leaderboards not yet started, as on a phone before the splash
    GameHarness g(o);
    Game& game = g.game();
    // This tests whether the optional holds a value, not what the value is: it is empty until the
    // leaderboards are started, and may hold false afterwards.
    ASSERT_FALSE(game.gameNetwork()._isAndroid);
    g.ads().report("failToInit");
    EXPECT_EQ(g.gameService().initCount, 1);
    EXPECT_TRUE(game.gameNetwork()._isAndroid.has_value());
    EXPECT_EQ(game.gameNetwork().persistencyManager, &game.store());
    g.ads().report("failToInit");
    // The closing of a splash page is another event that could start the leaderboards; after the
    // first start it must leave the count at 1.
    g.ads().report("onClose", "qv-splash-iphone");
    EXPECT_EQ(g.gameService().initCount, 1);
}

TEST(AdsManager, WithoutThePlugInOrBeforeInitEveryRequestIsSilent) {
    {
        GameHarness g;  // no plug-in in this build
        AdsManager& ads = g.game().adsManager();
        EXPECT_FALSE(ads.isLoaded);
        ads.showSplashPage();
        ads.showBanner(true);
        ads.showInterstitial();
        ads.removeAllBanner();
        // Without a plug-in a request is not even counted, neither start-up's nor the one above.
        EXPECT_EQ(ads.splashCounter, 0);
    }
    GameHarnessOptions o = withFakeAds();
    o.start = false;
    GameHarness g(o);
    AdsManager& ads = g.game().adsManager();
    // Loaded only says that the plug-in is there. Init has not run yet, which is why the requests
    // below must still come to nothing.
    EXPECT_TRUE(ads.isLoaded);
    ads.showSplashPage();
    ads.showBanner(true);
    ads.showInterstitial();
    ads.removeAllBanner();
    EXPECT_TRUE(g.ads().calls.empty());
    EXPECT_EQ(g.ads().initCount, 0);
}

}  // namespace
}  // namespace quivera::testing
