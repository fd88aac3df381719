// Journeys through the start-up and the title screen's overlays, as a player lives them across
// launches: the events of a first and a later start, the settings kept between launches, the
// back key over the overlays, and a new game begun from the title screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Journeys.h"
#include "engine/scene/SceneManager.h"
#include "engine/widget/Button.h"
#include "engine/widget/Switch.h"
#include "screens/AlertScene.h"
#include "screens/SettingsScene.h"
#include "screens/StartScene.h"
#include "support/fakes/FakeAnalytics.h"

namespace quivera::testing {
namespace {

std::string playLabel(GameHarness& g) {
    auto* b = dynamic_cast<engine::Button*>(g.find("playButton"));
    return b ? b->getLabel() : "<no play button>";
}

engine::Switch* box(GameHarness& g, const char* id) {
    return dynamic_cast<engine::Switch*>(g.find(id));
}

// Where an event first appears in the log, or -1.
int indexOf(const FakeAnalytics& a, const std::string& name) {
    auto names = a.names();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

TEST(StartUpJourney, InstallThenHomeAndLaunchThenHomeOnTheNextStart) {
    GameHarness g;
    g.settle();
    EXPECT_EQ(indexOf(g.analytics(), "install"), 0);
    EXPECT_EQ(g.analytics().count("launch"), 0);
    EXPECT_GT(indexOf(g.analytics(), "home"), 0) << "the title screen logs after start-up";
    EXPECT_EQ(g.game().store().getCoins(), 50);

    g.relaunch();
    g.settle();
    EXPECT_EQ(indexOf(g.analytics(), "launch"), 0);
    EXPECT_EQ(g.analytics().count("install"), 0);
    EXPECT_GT(indexOf(g.analytics(), "home"), 0);
    EXPECT_EQ(g.game().store().getCoins(), 50) << "a second start gives no coins";
    EXPECT_EQ(playLabel(g), "Gioca");
}

TEST(StartUpJourney, SoundSettingsAreKeptForTheNextStart) {
    GameHarness g;
    g.settle();
    common::settingsAction(g.game().navigator());
    g.settle();
    tapNamed(g, SettingsScene::MUSIC_ID);
    tapNamed(g, SettingsScene::SOUNDS_ID);
    tapNamed(g, "confirmButton");
    g.settle();

    g.relaunch();
    g.settle();
    SoundManager& sound = g.game().sound();
    EXPECT_FALSE(sound.musicOn);
    EXPECT_FALSE(sound.soundFxOn);
    EXPECT_FALSE(g.game().mixer().isChannelPlaying(SoundManager::MENU_MUSIC))
        << "the theme stays silent";
    common::settingsAction(g.game().navigator());
    g.settle();
    ASSERT_TRUE(box(g, SettingsScene::MUSIC_ID));
    EXPECT_FALSE(box(g, SettingsScene::MUSIC_ID)->isOn());
    EXPECT_FALSE(box(g, SettingsScene::SOUNDS_ID)->isOn());

    // Music back on, and so it stays.
    tapNamed(g, SettingsScene::MUSIC_ID);
    g.advance(200);
    EXPECT_TRUE(g.game().mixer().isChannelPlaying(SoundManager::MENU_MUSIC));
    g.relaunch();
    g.settle();
    EXPECT_TRUE(g.game().sound().musicOn);
    EXPECT_FALSE(g.game().sound().soundFxOn);
}

// The back key's question over each overlay: "Annulla" leaves the overlay and the save as they
// were.
TEST(StartUpJourney, BackKeyOverAnOverlayAndAnnullaKeepsEverything) {
    GameHarness g;
    startEdition(g.game());
    g.settle();
    int exits = 0;
    g.app().device().setExitHandler([&exits] { ++exits; });
    const int64_t started = g.game().store().getStartGameTime();

    auto checkBackThenAnnulla = [&](const std::string& overlay) {
        SCOPED_TRACE(overlay);
        ASSERT_EQ(g.app().scenes().overlayName(), overlay);
        g.pressKey("back");
        ASSERT_TRUE(g.alert().isShowing());
        EXPECT_EQ(g.alert().shown.back().title, "Uscita");
        ASSERT_TRUE(g.alert().press("Annulla"));
        g.settle();
        EXPECT_EQ(exits, 0);
        EXPECT_EQ(g.app().scenes().overlayName(), overlay);
        EXPECT_EQ(g.app().scenes().currentSceneName(), sceneName(SceneId::Start));
        EXPECT_EQ(g.game().store().getStartGameTime(), started);
        EXPECT_TRUE(g.game().store().isOpen());
    };

    common::settingsAction(g.game().navigator());
    g.settle();
    checkBackThenAnnulla(sceneName(SceneId::Settings));
    // The settings still answer after the question.
    tapNamed(g, "confirmButton");
    g.settle();
    EXPECT_EQ(g.app().scenes().overlay(), nullptr);

    common::creditsAction(g.game().navigator());
    g.settle();
    checkBackThenAnnulla(sceneName(SceneId::Credits));
    g.app().scenes().hideOverlay();
    g.settle();

    AlertScene::show(g.game().navigator(), "Titolo", std::string("Testo"));
    g.settle();
    checkBackThenAnnulla(sceneName(SceneId::Alert));
    tapNamed(g, "confirmButton");
    g.settle();
    EXPECT_EQ(g.app().scenes().overlay(), nullptr);
    EXPECT_EQ(playLabel(g), "Continua");
}

// A new game asked for on the title screen: the edition is gone, the title says "Gioca" at once,
// and no "Partita conclusa" comes, since the player is already home.
TEST(StartUpJourney, RestartConfirmedOnTheStartScreen) {
    GameHarness g;
    startEdition(g.game());
    g.relaunch();
    g.settle();
    ASSERT_EQ(playLabel(g), "Continua");

    tapNamed(g, "settingsButton");
    g.settle();
    g.analytics().clear();
    tapText(g, SettingsScene::RESTART_LABEL);
    ASSERT_TRUE(g.alert().press("Sicuro!"));
    g.settle(3000);

    EXPECT_EQ(g.alert().shown.size(), 1u) << "only the question was asked";
    EXPECT_FALSE(g.alert().isShowing());
    EXPECT_EQ(g.analytics().count("startNewGame"), 0);
    EXPECT_EQ(g.app().scenes().overlay(), nullptr);
    EXPECT_EQ(g.app().scenes().currentSceneName(), sceneName(SceneId::Start));
    EXPECT_EQ(g.game().store().getStartGameTime(), 0);
    EXPECT_TRUE(g.game().store().getOpponents().empty());
    EXPECT_EQ(playLabel(g), "Gioca");

    g.analytics().clear();
    tapNamed(g, "playButton");
    ASSERT_FALSE(g.analytics().events.empty());
    EXPECT_EQ(g.analytics().events.front().name, "gioca");

    g.relaunch();
    g.settle();
    EXPECT_EQ(playLabel(g), "Gioca");
    EXPECT_EQ(g.game().store().getCoins(), 50) << "the coins are the player's, not the edition's";
}

// Into the running edition's house and back through the settings: home keeps the edition,
// a confirmed restart ends it, says so once the title is back, and the house is built anew.
void enterHouse(GameHarness& g) {
    // The house's first-visit tutorial would cover everything this journey taps.
    g.game().store().addHelpShown(sceneName(SceneId::Main));
    tapNamed(g, "playButton");
    g.settle(2000);
    ASSERT_EQ(g.app().scenes().currentSceneName(), sceneName(SceneId::Main));
}

TEST(StartUpJourney, HomeFromTheHouseKeepsTheEdition) {
    GameHarness g;
    startEdition(g.game());
    g.relaunch();
    g.settle();
    const int64_t started = g.game().store().getStartGameTime();
    enterHouse(g);
    common::settingsAction(g.game().navigator());
    g.settle();
    tapText(g, SettingsScene::HOME_LABEL);
    g.settle(2000);
    EXPECT_EQ(g.app().scenes().currentSceneName(), sceneName(SceneId::Start));
    EXPECT_EQ(g.app().scenes().overlay(), nullptr);
    EXPECT_EQ(g.game().store().getStartGameTime(), started);
    EXPECT_EQ(playLabel(g), "Continua");
    EXPECT_FALSE(g.alert().isShowing());
    EXPECT_NE(g.app().scenes().getScene(sceneName(SceneId::Main)), nullptr) << "the house is kept";
}

TEST(StartUpJourney, RestartFromTheHouseEndsTheEditionAndSaysSo) {
    GameHarness g;
    startEdition(g.game());
    g.relaunch();
    g.settle();
    enterHouse(g);
    common::settingsAction(g.game().navigator());
    g.settle();
    g.analytics().clear();
    tapText(g, SettingsScene::RESTART_LABEL);
    ASSERT_TRUE(g.alert().press("Sicuro!"));
    g.settle(2000);
    EXPECT_EQ(g.analytics().count("startNewGame"), 1);
    EXPECT_EQ(g.app().scenes().currentSceneName(), sceneName(SceneId::Start));
    ASSERT_TRUE(g.alert().isShowing());
    EXPECT_EQ(g.alert().shown.back().title, "Partita conclusa");
    g.alert().press("Ok");
    EXPECT_EQ(playLabel(g), "Gioca");
    EXPECT_EQ(g.game().store().getStartGameTime(), 0);
    EXPECT_EQ(g.app().scenes().getScene(sceneName(SceneId::Main)), nullptr)
        << "the next house is new";
}

// The title screen's own popups, one after another, each answering its buttons.
TEST(StartUpJourney, OverlaysOfTheTitleScreenOneAfterAnother) {
    GameHarness g;
    g.settle();
    tapNamed(g, "creditsButton");
    g.settle();
    EXPECT_TRUE(g.findText("Credits"));
    tapNamed(g, "closeButton");
    g.settle();
    EXPECT_EQ(g.app().scenes().overlay(), nullptr);

    tapNamed(g, "settingsButton");
    g.settle();
    EXPECT_TRUE(g.findText("Impostazioni"));
    tapNamed(g, "closeButton");
    g.settle();
    EXPECT_EQ(g.app().scenes().overlay(), nullptr);

    // The screen answers again once they have gone.
    g.analytics().clear();
    tapNamed(g, "leaderboardsButton");
    EXPECT_EQ(g.analytics().names(), std::vector<std::string>{"openLeaderboards"});
}

}  // namespace
}  // namespace quivera::testing
