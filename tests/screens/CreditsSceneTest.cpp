// The credits overlay: what it shows, the apps page, and closing.
#include <gtest/gtest.h>

#include "e2e/Journeys.h"
#include "engine/scene/SceneManager.h"
#include "screens/CreditsScene.h"

namespace quivera::testing {
namespace {

TEST(CreditsScene, ShowsTheGameItsMakersAndLogsCredits) {
    GameHarness g;
    g.settle();
    // Goes through the start screen's own button instead of calling the action, so the button's
    // link to the overlay is tested too.
    tapNamed(g, "creditsButton");
    g.settle();
    EXPECT_TRUE(g.findText("Credits"));
    EXPECT_TRUE(g.findText(CreditsScene::TEXT));
    EXPECT_TRUE(g.find("creditsLogos"));
    EXPECT_TRUE(g.findText("LE NOSTRE APP"));
    // Nothing is cleared beforehand, so the count also shows that the start itself does not log
    // "credits".
    EXPECT_EQ(g.analytics().count("credits"), 1);
}

TEST(CreditsScene, AppsPageOpensAndTheOverlayStays) {
    GameHarnessOptions o;
    // The link has to be in the settings before the game is built from them.
    o.settings.appsPageLink = "https://apps.example/quivera";
    GameHarness g(o);
    g.settle();
    common::creditsAction(g.game().navigator());
    g.settle();
    // Opening the overlay logs an event as well; without clearing, the list below would hold more
    // than the tap's own.
    g.analytics().clear();
    tapNamed(g, "appsButton");
    g.settle();
    EXPECT_EQ(g.links().opened, std::vector<std::string>{"https://apps.example/quivera"});
    EXPECT_EQ(g.analytics().names(), std::vector<std::string>{"openLeNostreApp"});
    EXPECT_EQ(g.app().scenes().overlayName(), sceneName(SceneId::Credits));
    EXPECT_TRUE(g.findText(CreditsScene::TEXT));
}

// With no address the button can open nothing: drawn disabled. One that fails says so.
TEST(CreditsScene, TheAppsButtonIsEnabledOnlyWithALinkAndAFailedOneTellsThePlayer) {
    for (const char* link : {"", "https://apps.example/quivera"}) {
        SCOPED_TRACE(link);
        // A new game for each link, since the settings are handed over when it is built.
        GameHarnessOptions o;
        o.settings.appsPageLink = link;
        GameHarness g(o);
        g.settle();
        common::creditsAction(g.game().navigator());
        g.settle();
        // find gives a general object, and the enabled state needs the button type. A wrong type
        // gives null too, so the assertion covers both.
        auto* apps = dynamic_cast<engine::Button*>(g.find("appsButton"));
        ASSERT_NE(apps, nullptr);
        const bool set = *link != 0;
        EXPECT_EQ(apps->isEnabled(), set);
        EXPECT_FLOAT_EQ(apps->alpha, set ? 1.f : 0.5f);
        // A disabled button has nothing to open, so only the case with a link goes on to the
        // failing tap.
        if (!set) continue;
        // Makes the next link fail to open, which has to bring up an alert.
        g.links().fail = true;
        tapNamed(g, "appsButton");
        g.settle();
        ASSERT_TRUE(g.alert().isShowing());
        EXPECT_EQ(g.alert().shown.back().message, common::LINK_FAILED_MESSAGE);
    }
}

TEST(CreditsScene, CloseAndOkHideIt) {
    for (const char* button : {"closeButton", "confirmButton"}) {
        SCOPED_TRACE(button);
        // Each button gets its own game, because the first press already closes the overlay.
        GameHarness g;
        g.settle();
        common::creditsAction(g.game().navigator());
        g.settle();
        tapNamed(g, button);
        g.settle();
        EXPECT_EQ(g.app().scenes().overlay(), nullptr);
    }
}

// Touches meant for the start screen below go nowhere while the credits show.
TEST(CreditsScene, IsModal) {
    GameHarness g;
    g.settle();
    // The places are measured while the start screen is uncovered, so the taps later land exactly
    // where its buttons stand.
    engine::Bounds play = g.find("settingsButton")->contentBounds();
    engine::Bounds fb = g.find("facebookButton")->contentBounds();
    common::creditsAction(g.game().navigator());
    g.settle();
    // After this, any event in the list could only come from the two taps.
    g.analytics().clear();
    g.tap((play.xMin + play.xMax) / 2, (play.yMin + play.yMax) / 2);
    g.tap((fb.xMin + fb.xMax) / 2, (fb.yMin + fb.yMax) / 2);
    g.settle();
    EXPECT_TRUE(g.analytics().events.empty());
    EXPECT_FALSE(g.alert().isShowing()) << "the Facebook question came up";
    EXPECT_EQ(g.app().scenes().overlayName(), sceneName(SceneId::Credits));
}

}  // namespace
}  // namespace quivera::testing
