// The title screen: its label, where its buttons lead, the Facebook question and the links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "e2e/Journeys.h"
#include "engine/scene/SceneManager.h"
#include "engine/widget/Button.h"
#include "screens/StartScene.h"

namespace quivera::testing {
namespace {

// A missing button, or an object of that name that is no button, gives a text no label can match.
// The comparison then fails with a readable message instead of a crash on a null pointer.
std::string playLabel(GameHarness& g) {
    auto* b = dynamic_cast<engine::Button*>(g.find("playButton"));
    return b ? b->getLabel() : "<no play button>";
}

TEST(StartScene, FirstLaunchOffersGiocaAndLogsHome) {
    GameHarness g;
    g.settle();
    EXPECT_EQ(g.app().scenes().currentSceneName(), sceneName(SceneId::Start));
    EXPECT_EQ(playLabel(g), "Gioca");
    EXPECT_EQ(g.analytics().count("home"), 1);
    EXPECT_EQ(g.game().sound().activeMusic, SoundManager::MENU_MUSIC);
    // An unset flag counts as not playing, so the music must have been started for this to pass.
    EXPECT_TRUE(g.game().sound().isMusicPlaying.value_or(false));
}

// Gathers the texture paths of everything visible below an object. A hidden object ends the walk
// at once, children included, so a picture inside a hidden group does not count as shown. An image
// without a texture adds nothing.
void collectPictures(const engine::DisplayObject& obj, std::set<std::string>& out) {
    if (!obj.isVisible) return;
    if (auto* image = dynamic_cast<const engine::Image*>(&obj); image && image->texture())
        out.insert(image->texture()->path);
    // Children are numbered from 1, so the loop has to include numChildren itself.
    if (auto* group = dynamic_cast<const engine::Group*>(&obj))
        for (int i = 1; i <= group->numChildren(); ++i) collectPictures(*group->child(i), out);
}

// The pictures decoded while the window opens are the title's own: a stale list would decode
// for nothing and leave the title to wait for its pictures.
TEST(StartScene, ThePicturesDecodedFirstAreTheOnesTheTitleShows) {
    GameHarness g;
    g.settle();
    std::set<std::string> shown;
    collectPictures(g.app().display().stage(), shown);
    // Checked in one direction only: each listed picture must be on the screen, but a picture on
    // the screen may be missing from the list. Resolving turns the listed name into the path the
    // textures carry, so the two can be compared.
    for (const std::string& path : Game::firstPictures())
        EXPECT_TRUE(shown.count(g.app().display().textures().resolve(path).string())) << path;
}

// The roof's neon breathes slowly in steps while the title shows, and stops when it goes.
TEST(StartScene, TheNeonGlowsGentlyAndStopsWhenTheScreenGoes) {
    GameHarness g;
    g.settle();
    engine::DisplayObject* neon = g.find("logoNeon");
    ASSERT_NE(neon, nullptr);
    // Fetched while the title is up and kept, because its timers are counted again after another
    // scene has taken its place.
    auto* start = g.app().scenes().getScene(sceneName(SceneId::Start));
    ASSERT_NE(start, nullptr);
    std::vector<float> seen;
    // Fifty samples 100 ms apart cover five seconds of the glow.
    for (int i = 0; i < 50; ++i) {  // more than one whole breath
        seen.push_back(neon->alpha);
        g.advance(100);
    }
    const auto [low, high] = std::minmax_element(seen.begin(), seen.end());
    EXPECT_GT(*high - *low, 0.3f) << "it breathes";
    // Starts at 1 because each sample is compared with the one before it. The range above proves
    // that the glow moves; this bound proves that it never jumps from one end to the other.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_LT(std::abs(seen[i] - seen[i - 1]), 0.15f) << "gently, step " << i;
    // Between two steps nothing changes, so those frames present nothing.
    const float held = neon->alpha;
    // About one frame at 60 a second, which is shorter than a step of the glow.
    g.advance(16);
    EXPECT_EQ(neon->alpha, held);

    // Without this check the zero below would also pass for a title that never started a timer.
    EXPECT_GT(start->scope().timers().pendingCount(), 0u);
    g.app().scenes().gotoScene(sceneName(SceneId::AvatarCreator));
    g.settle();
    // A timer left running would go on changing a neon nobody sees.
    EXPECT_EQ(start->scope().timers().pendingCount(), 0u);
}

TEST(StartScene, RunningEditionOffersContinuaOnTheNextStart) {
    GameHarness g;
    // The edition has to be stored, since the new label is read only after the relaunch.
    startEdition(g.game());
    g.relaunch();
    g.settle();
    EXPECT_EQ(playLabel(g), "Continua");
}

// Both buttons log the event of the edition state; a next screen missing from the build leaves
// the player on the title screen instead of failing.
TEST(StartScene, PlayLogsGiocaOrContinuaAndSurvivesAMissingScene) {
    for (bool running : {false, true}) {
        for (const char* button : {"playButton", "playArrow"}) {
            SCOPED_TRACE(::testing::Message() << button << " running " << running);
            GameHarness g;
            // Started before the game settles, so the title is built with the edition already
            // running.
            if (running) startEdition(g.game());
            g.settle();
            // Drops what the launch itself logged, such as the home event, so that the first event
            // left comes from the tap.
            g.analytics().clear();
            tapNamed(g, button);
            g.settle();
            // Fatal, because front on an empty list is undefined.
            ASSERT_FALSE(g.analytics().events.empty());
            EXPECT_EQ(g.analytics().events.front().name, running ? "continua" : "gioca");
            const char* next =
                running ? sceneName(SceneId::Main) : sceneName(SceneId::AvatarCreator);
            // The place is checked only when the next scene does not exist. Where an existing
            // scene leads is the business of the next test.
            if (!g.app().scenes().isRegistered(next)) {
                EXPECT_EQ(g.app().scenes().currentSceneName(), sceneName(SceneId::Start));
            }
        }
    }
}

TEST(StartScene, PlayGoesToTheSceneOfTheEditionState) {
    // The scene manager builds a scene only when it is first visited, so the stand-ins count
    // their visits into the test's own counters.
    struct Recorder : engine::Scene {
        // The counter is shared between the test and the scene's factory, so it can be read
        // whatever has become of the scene object.
        explicit Recorder(std::shared_ptr<int> entered) : entered(std::move(entered)) {}
        void enter(const engine::Params&) override { ++*entered; }
        std::shared_ptr<int> entered;
    };
    for (bool running : {false, true}) {
        GameHarness g;
        g.settle();
        auto creator = std::make_shared<int>(0), house = std::make_shared<int>(0);
        g.app().scenes().registerScene(sceneName(SceneId::AvatarCreator),
                                       [creator] { return std::make_unique<Recorder>(creator); });
        g.app().scenes().registerScene(sceneName(SceneId::Main),
                                       [house] { return std::make_unique<Recorder>(house); });
        // Started with the title already on the screen, so the tap has to read the edition's state
        // at that moment and not the one the title was built with.
        if (running) startEdition(g.game());
        tapNamed(g, "playButton");
        g.settle();
        EXPECT_EQ(g.app().scenes().currentSceneName(),
                  running ? sceneName(SceneId::Main) : sceneName(SceneId::AvatarCreator));
        EXPECT_EQ(*(running ? house : creator), 1);
        // The other scene must not be entered even in passing, which the name of the current scene
        // alone would not reveal.
        EXPECT_EQ(*(running ? creator : house), 0);
    }
}

// One round of the question. An Ok without authorisation starts the post but grants nothing by
// itself, a refusal withdraws an authorisation already given, and a dismissal changes nothing and
// logs nothing.
struct FacebookCase {
    bool authorizedBefore;
    int answer;  // 1 "No, grazie.", 2 "Ok", 0 dismissed
    const char* message;
    std::vector<std::string> events;
    bool authorizedAfter;
};

TEST(StartScene, FacebookQuestionAndItsAnswers) {
    const std::vector<FacebookCase> cases = {
        {false, 2, StartScene::FACEBOOK_ASK, {"facebookAuth", "facebookStartPost"}, false},
        {true, 2, StartScene::FACEBOOK_CONFIRM, {"facebookAuth"}, true},
        {true, 1, StartScene::FACEBOOK_CONFIRM, {"facebookAuth"}, false},
        {false, 1, StartScene::FACEBOOK_ASK, {"facebookAuth"}, false},
        {true, 0, StartScene::FACEBOOK_CONFIRM, {}, true},
    };
    for (const FacebookCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "authorized " << c.authorizedBefore << ", answer " << c.answer);
        GameHarness g;
        g.settle();
        // Granted before the tap, because the text of the question depends on it: asking for
        // permission the first time, confirming afterwards.
        if (c.authorizedBefore) g.game().store().grantFacebookAuth();
        g.analytics().clear();
        tapNamed(g, "facebookButton");
        ASSERT_TRUE(g.alert().isShowing());
        const auto& shown = g.alert().shown.back();
        EXPECT_EQ(shown.title, "Post su Facebook?");
        EXPECT_EQ(shown.message, c.message);
        EXPECT_EQ(shown.buttons, (std::vector<std::string>{"No, grazie.", "Ok"}));
        g.alert().press(c.answer);
        EXPECT_EQ(g.analytics().names(), c.events);
        // A dismissed question leaves the list empty, so there is no first event to read a value
        // from.
        if (!c.events.empty()) {
            EXPECT_EQ(g.analytics().events.front().params.at("value"),
                      c.answer == 2 ? "yes" : "no");
        }
        EXPECT_EQ(g.game().store().isFacebookAuthorized(), c.authorizedAfter);
    }
}

// On Android the store page is opened even when a scheme is set; elsewhere the scheme comes first
// and the page is used only when it is empty.
struct ConnectCase {
    bool android;
    std::string scheme;
    std::vector<std::string> opened;
};

TEST(StartScene, CompanionAppOpensItsSchemeOrFallsBackToTheStorePage) {
    const std::vector<ConnectCase> cases = {
        {false, "qvconnect://home", {"qvconnect://home"}},
        {false, "", {"https://apple.example/connect"}},
        {true, "qvconnect://home", {"https://play.example/connect"}},
    };
    for (const ConnectCase& c : cases) {
        GameHarnessOptions o;
        o.settings.companionAppScheme = c.scheme;
        o.settings.companionAppApplePage = "https://apple.example/connect";
        o.settings.companionAppAndroidPage = "https://play.example/connect";
        GameHarness g(o);
        g.settle();
        // Changed after the title was built, yet the button still answers, because every row gives
        // both platforms an address. Only the choice made at the tap is tested here.
        g.game().application().isAndroid = c.android;
        g.analytics().clear();
        tapNamed(g, "connectButton");
        EXPECT_EQ(g.links().opened, c.opened) << "android " << c.android << " scheme " << c.scheme;
        EXPECT_EQ(g.analytics().names(), std::vector<std::string>{"openConnect"});
    }
}

// Each platform looks only at its own addresses. An Android page does nothing for the button
// elsewhere, and on Android neither the scheme nor the Apple page is enough to enable it.
struct CompanionLinksCase {
    bool android;
    const char *scheme, *applePage, *androidPage;
    bool enabled;
};

// The button is drawn disabled when this platform has no address to open, enabled with one.
TEST(StartScene, CompanionAppButtonIsEnabledOnlyWithALinkForThisPlatform) {
    const std::vector<CompanionLinksCase> cases = {
        {false, "", "", "", false},
        {true, "", "", "", false},
        {false, "qvconnect://home", "", "", true},
        {false, "", "https://apple.example/connect", "", true},
        {false, "", "", "https://play.example/connect", false},
        {true, "qvconnect://home", "https://apple.example/connect", "", false},
        {true, "", "", "https://play.example/connect", true},
    };
    for (const CompanionLinksCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "android " << c.android << " scheme '" << c.scheme << "' apple '"
                     << c.applePage << "' android '" << c.androidPage << "'");
        GameHarnessOptions o;
        o.settings.companionAppScheme = c.scheme;
        o.settings.companionAppApplePage = c.applePage;
        o.settings.companionAppAndroidPage = c.androidPage;
        GameHarness g(o);
        g.settle();
        // Start-up reads the platform: it is changed after, and the title screen shown again.
        g.game().application().isAndroid = c.android;
        g.app().scenes().registerScene("Elsewhere",
                                       [] { return std::make_unique<engine::Scene>(); });
        // Going away and back makes the title work out the button's state again for the new
        // platform. The scene in between is empty, so it adds nothing of its own.
        g.app().scenes().gotoScene("Elsewhere");
        g.settle();
        g.app().scenes().gotoScene(sceneName(SceneId::Start));
        g.settle();
        auto* connect = dynamic_cast<engine::Button*>(g.find("connectButton"));
        ASSERT_NE(connect, nullptr);
        EXPECT_EQ(connect->isEnabled(), c.enabled);
        // Half transparency is how the disabled state is drawn, so look and behaviour are checked
        // together.
        EXPECT_FLOAT_EQ(connect->alpha, c.enabled ? 1.f : 0.5f);
        g.analytics().clear();
        tapNamed(g, "connectButton");
        // The disabled button is tapped as well: being drawn faint is not enough, the tap must
        // open nothing.
        EXPECT_EQ(g.links().opened.empty(), !c.enabled);
    }
}

TEST(StartScene, ShareAndLeaderboardButtons) {
    GameHarness g;
    g.settle();
    g.analytics().clear();
    tapNamed(g, "twitterButton");
    EXPECT_EQ(g.share().messages, std::vector<std::string>{StartScene::SHARE_MESSAGE});
    // Sharing may have logged events of its own; clearing them leaves only what the leaderboard
    // button logs.
    g.analytics().clear();
    tapNamed(g, "leaderboardsButton");
    EXPECT_EQ(g.analytics().names(), std::vector<std::string>{"openLeaderboards"});
}

TEST(StartScene, CornerButtonsOpenCreditsAndSettings) {
    GameHarness g;
    g.settle();
    tapNamed(g, "creditsButton");
    g.settle();
    EXPECT_EQ(g.app().scenes().overlayName(), sceneName(SceneId::Credits));
    // The credits lie over the title, so they have to go before the next tap can reach the
    // settings button.
    g.app().scenes().hideOverlay();
    g.settle();
    tapNamed(g, "settingsButton");
    g.settle();
    EXPECT_EQ(g.app().scenes().overlayName(), sceneName(SceneId::Settings));
}

// On the default window and on a tall phone every button lies on the visible screen and none
// covers another.
TEST(StartScene, ButtonsFitTheScreenWithoutOverlapping) {
    // The last size is square, wider for its height than the 320 x 480 canvas, so the spare room
    // is at the sides instead of above and below.
    for (auto [w, h] : {std::pair{640, 960}, std::pair{750, 1334}, std::pair{960, 960}}) {
        SCOPED_TRACE(::testing::Message() << w << " x " << h);
        GameHarnessOptions o;
        o.width = w, o.height = h;
        GameHarness g(o);
        g.settle();
        engine::Display& d = g.game().display();
        // The origin is negative when the window shows more than the canvas, so the edges are
        // measured from it and not from zero.
        const float left = d.screenOriginX(), top = d.screenOriginY();
        const float right = left + d.actualContentWidth(), bottom = top + d.actualContentHeight();
        std::vector<std::pair<std::string, engine::Bounds>> boxes;
        for (const char* name : {"playButton", "creditsButton", "settingsButton", "facebookButton",
                                 "twitterButton", "connectButton", "leaderboardsButton"}) {
            engine::DisplayObject* obj = g.find(name);
            ASSERT_NE(obj, nullptr) << name;
            engine::Bounds b = obj->contentBounds();
            EXPECT_GE(b.xMin, left) << name;
            EXPECT_LE(b.xMax, right) << name;
            EXPECT_GE(b.yMin, top) << name;
            EXPECT_LE(b.yMax, bottom) << name;
            // Compares with the boxes stored so far, so each pair is checked once and no button is
            // compared with itself. Boxes that only share an edge count as apart.
            for (const auto& [other, ob] : boxes) {
                bool apart = b.xMax <= ob.xMin || ob.xMax <= b.xMin || b.yMax <= ob.yMin ||
                             ob.yMax <= b.yMin;
                EXPECT_TRUE(apart) << name << " overlaps " << other;
            }
            boxes.emplace_back(name, b);
        }
        // The round buttons ride 32 points above the visible bottom.
        engine::Bounds row = g.find("facebookButton")->contentBounds();
        EXPECT_NEAR((row.yMin + row.yMax) / 2, bottom - 32, 0.5f);
    }
}

// The input of one layout and the places expected from it. The row of round buttons is given as
// its distance from the visible bottom, so the expected value does not depend on how much the
// screen shows below the canvas.
struct LayoutCase {
    float originY, visibleHeight;
    bool banner;
    float logoY, logoScale, playY;
    float rowAboveBottom;
};

TEST(StartScene, ShortScreensAndTheBannerMoveThePiecesUp) {
    // The banner lifts the row by 60 points on a short screen (32 to 92) and by 50 on a tall one
    // (32 to 82). The play button rises by 35 and 30, and the logo stays where it was. Whether a
    // screen is short depends on its visible height: 518 still is, 569 is not.
    const std::vector<LayoutCase> cases = {
        // exactly the canvas: a short screen
        {0, 480, false, 170, 0.8f, 340, 32},
        {0, 480, true, 170, 0.8f, 305, 92},
        // 19 points to spare each side: still short
        {-19, 518, false, 170, 0.8f, 340, 32},
        // a tall phone
        {-44.5f, 569, false, 190, 1, 370, 32},
        {-44.5f, 569, true, 190, 1, 340, 82},
    };
    for (const LayoutCase& c : cases) {
        // The layout is worked out from plain numbers, so no game has to run and odd heights are
        // easy to try. For the tall phone the visible bottom is -44.5 + 569 = 524.5, which puts
        // the row at 492.5 without a banner.
        StartScene::Layout l = StartScene::layoutFor(0, c.originY, 320, c.visibleHeight, c.banner);
        SCOPED_TRACE(::testing::Message()
                     << "height " << c.visibleHeight << " banner " << c.banner);
        EXPECT_FLOAT_EQ(l.logoY, c.logoY);
        EXPECT_FLOAT_EQ(l.logoScale, c.logoScale);
        EXPECT_FLOAT_EQ(l.playY, c.playY);
        EXPECT_FLOAT_EQ(l.bottom - l.rowY, c.rowAboveBottom);
    }
}

}  // namespace
}  // namespace quivera::testing
