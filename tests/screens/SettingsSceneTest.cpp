// The settings overlay: the three switches, the restart with its confirmation, the way home and
// the popup's own buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/Journeys.h"
#include "engine/scene/SceneManager.h"
#include "engine/widget/Switch.h"
#include "screens/SettingsScene.h"

namespace quivera::testing {
namespace {

// A screen other than the start screen for the settings to be opened above.
struct OtherScreen : engine::Scene {};
constexpr const char* OTHER = "OtherScreen";

// Settles first so that a scene change still under way is over before the overlay opens. The
// assertion only leaves this helper, not the test that called it.
void openSettings(GameHarness& g) {
    g.settle();
    common::settingsAction(g.game().navigator());
    g.settle();
    ASSERT_EQ(g.app().scenes().overlayName(), sceneName(SceneId::Settings));
}

// This scene has no SceneId, so it is registered and entered by name through the scene manager,
// past the navigator. Registration has to come first.
void goToOtherScreen(GameHarness& g) {
    g.app().scenes().registerScene(OTHER, [] { return std::make_unique<OtherScreen>(); });
    g.app().scenes().gotoScene(OTHER);
    g.settle();
}

// Null when nothing has this id or when what has it is not a switch.
engine::Switch* box(GameHarness& g, const char* id) {
    return dynamic_cast<engine::Switch*>(g.find(id));
}

struct SwitchCase {
    const char* id;
    const char* event;
    const char* setting;
    // A pointer to the member of SoundManager the switch controls, read as sound.*c.flag, so one
    // loop serves both switches.
    bool SoundManager::*flag;
};

// Each press: the click first (so switching effects on is silent), the event, the sound module,
// and the stored setting.
TEST(SettingsScene, SwitchesLogApplyAndStoreEachPress) {
    const std::vector<SwitchCase> cases = {
        {SettingsScene::SOUNDS_ID, "sounds", "sfxon", &SoundManager::soundFxOn},
        {SettingsScene::MUSIC_ID, "music", "musicon", &SoundManager::musicOn},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.id);
        GameHarness g;
        openSettings(g);
        SoundManager& sound = g.game().sound();
        int clicks = 0;
        sound.onEffect = [&clicks](const std::string& e, const std::string&, int) {
            if (e == EVENT_BTNCLICK) ++clicks;
        };
        // Both switches must begin on, because the loop expects the first tap to turn them off and
        // the second to turn them on.
        ASSERT_TRUE(box(g, c.id) && box(g, c.id)->isOn());
        for (bool on : {false, true}) {
            // Cleared before each tap, so the comparison below proves that one press logs exactly
            // one event.
            g.analytics().clear();
            clicks = 0;
            tapNamed(g, c.id);
            EXPECT_EQ(box(g, c.id)->isOn(), on);
            EXPECT_EQ(sound.*c.flag, on);
            ASSERT_EQ(g.analytics().names(), std::vector<std::string>{c.event});
            EXPECT_EQ(g.analytics().events[0].params.at("value"), on ? "on" : "off");
            // A setting that was never stored reads as "?" and matches neither value.
            EXPECT_EQ(g.game().store().getSettingsData(c.setting).value_or("?"), on ? "1" : "0");
            // Turning effects back on happens after the click, which is therefore not heard.
            const bool effectsOnWhenClicked = c.flag == &SoundManager::soundFxOn ? !on : true;
            // For the sounds switch, turning off gives 1 click, since effects are still on, and
            // turning on gives 0. The music switch gives 1 both times.
            EXPECT_EQ(clicks, effectsOnWhenClicked ? 1 : 0) << "on " << on;
        }
    }
}

// The colour marks: off at first, stored on each press.
TEST(SettingsScene, TheColourMarksSwitchStartsOffAndIsStored) {
    GameHarness g;
    // The setting already reads "0" before the overlay has ever been opened.
    EXPECT_EQ(g.game().store().getSettingsData(SettingsScene::COLOR_AID_SETTING), "0");
    EXPECT_FALSE(g.game().store().isColorAidOn());
    openSettings(g);
    engine::Switch* aid = box(g, SettingsScene::COLOR_AID_ID);
    ASSERT_NE(aid, nullptr);
    EXPECT_FALSE(aid->isOn());
    // Below the music switch.
    EXPECT_GT(aid->contentBounds().yMin, box(g, SettingsScene::MUSIC_ID)->contentBounds().yMax);
    // Starts with on, the reverse of the sound switches' order, because this one begins off. The
    // third press shows that it can be switched on again after being off.
    for (bool on : {true, false, true}) {
        g.analytics().clear();
        tapNamed(g, SettingsScene::COLOR_AID_ID);
        EXPECT_EQ(aid->isOn(), on);
        EXPECT_EQ(g.game().store().getSettingsData(SettingsScene::COLOR_AID_SETTING).value_or("?"),
                  on ? "1" : "0");
        EXPECT_EQ(g.game().store().isColorAidOn(), on);
        ASSERT_EQ(g.analytics().names(), std::vector<std::string>{"colorAid"});
    }
    EXPECT_TRUE(g.game().sound().soundFxOn) << "the other switches are left alone";
    EXPECT_TRUE(g.game().sound().musicOn);
}

TEST(SettingsScene, MusicSwitchStopsAndResumesTheTheme) {
    GameHarness g;
    openSettings(g);
    SoundManager& sound = g.game().sound();
    engine::Mixer& mixer = g.game().mixer();
    ASSERT_TRUE(mixer.isChannelPlaying(SoundManager::MENU_MUSIC));
    tapNamed(g, SettingsScene::MUSIC_ID);
    // The channel still counts as playing while it fades, so the check has to wait.
    g.advance(300);  // a short fade out
    EXPECT_FALSE(mixer.isChannelPlaying(SoundManager::MENU_MUSIC));
    tapNamed(g, SettingsScene::MUSIC_ID);
    g.advance(300);
    EXPECT_TRUE(mixer.isChannelPlaying(SoundManager::MENU_MUSIC));
    EXPECT_EQ(sound.activeMusic, SoundManager::MENU_MUSIC);
}

TEST(SettingsScene, BoxesShowTheSoundStateEachTimeItOpens) {
    GameHarness g;
    g.settle();
    // Set on the sound module directly and not through a switch or the stored setting, so the box
    // can only be right if it reads the module when the overlay opens.
    g.game().sound().soundFxOn = false;
    openSettings(g);
    EXPECT_FALSE(box(g, SettingsScene::SOUNDS_ID)->isOn());
    EXPECT_TRUE(box(g, SettingsScene::MUSIC_ID)->isOn());
    EXPECT_EQ(g.analytics().count("settings"), 1);
}

TEST(SettingsScene, CloseButtonAndOkCloseAfterAShortPause) {
    for (const char* button : {"closeButton", "confirmButton"}) {
        SCOPED_TRACE(button);
        GameHarness g;
        openSettings(g);
        tapNamed(g, button);
        // 100 ms after the tap the overlay must still be there; the longer settle below then lets
        // it go.
        g.advance(100);
        EXPECT_EQ(g.app().scenes().overlayName(), sceneName(SceneId::Settings))
            << "closed too early";
        g.settle(500);
        EXPECT_EQ(g.app().scenes().overlay(), nullptr);
        EXPECT_EQ(g.app().scenes().currentSceneName(), sceneName(SceneId::Start));
    }
}

TEST(SettingsScene, RestartDeclinedChangesNothing) {
    GameHarness g;
    // Gives the restart something to lose: a start time and housemates, both noted before the
    // overlay opens.
    startEdition(g.game());
    const int64_t started = g.game().store().getStartGameTime();
    const size_t housemates = g.game().store().getOpponents().size();
    openSettings(g);
    g.analytics().clear();
    tapText(g, SettingsScene::RESTART_LABEL);
    ASSERT_TRUE(g.alert().isShowing());
    const auto& shown = g.alert().shown.back();
    EXPECT_EQ(shown.title, "Attenzione");
    EXPECT_EQ(shown.message, SettingsScene::RESTART_MESSAGE);
    EXPECT_EQ(shown.buttons, (std::vector<std::string>{"Meglio di no", "Sicuro!"}));
    g.alert().press("Meglio di no");
    g.settle();
    ASSERT_EQ(g.analytics().names(), std::vector<std::string>{"startNewGame"});
    EXPECT_EQ(g.analytics().events[0].params.at("value"), "no");
    EXPECT_EQ(g.game().store().getStartGameTime(), started);
    EXPECT_EQ(g.game().store().getOpponents().size(), housemates);
    // Declining returns the player to the settings, which stay open.
    EXPECT_EQ(g.app().scenes().overlayName(), sceneName(SceneId::Settings));
}

TEST(SettingsScene, RestartDismissedWithoutAnAnswerChangesNothing) {
    GameHarness g;
    startEdition(g.game());
    openSettings(g);
    g.analytics().clear();
    tapText(g, SettingsScene::RESTART_LABEL);
    // Closes the alert without choosing either button. Unlike "Meglio di no", which logs "no",
    // this must log nothing.
    g.alert().press(0);
    EXPECT_TRUE(g.analytics().events.empty());
    // A start time of 0 stands for no edition under way, which is what a confirmed restart leaves.
    EXPECT_NE(g.game().store().getStartGameTime(), 0);
}

// Away from the start screen the game goes home and tells the player the edition is over.
TEST(SettingsScene, RestartConfirmedElsewhereGoesHomeAndSaysTheGameIsOver) {
    GameHarness g;
    startEdition(g.game());
    goToOtherScreen(g);
    openSettings(g);
    g.analytics().clear();
    tapText(g, SettingsScene::RESTART_LABEL);
    g.alert().press("Sicuro!");
    // Checked right after the press, with no time advanced: the edition is cleared at once, and
    // only the closing alert comes later.
    EXPECT_EQ(g.game().store().getStartGameTime(), 0);
    EXPECT_TRUE(g.game().store().getOpponents().empty());
    ASSERT_FALSE(g.analytics().events.empty());
    // Only the first event is checked, because going home logs more after it.
    EXPECT_EQ(g.analytics().events[0].name, "startNewGame");
    EXPECT_EQ(g.analytics().events[0].params.at("value"), "yes");
    // 600 ms is short of the 700 ms wait, and the further 200 ms bring the clock to 800, past it.
    g.advance(600);
    EXPECT_FALSE(g.alert().isShowing()) << "the alert waits 700 ms";
    g.advance(200);
    ASSERT_TRUE(g.alert().isShowing());
    const auto& ended = g.alert().shown.back();
    EXPECT_EQ(ended.title, "Partita conclusa");
    EXPECT_EQ(ended.message, "Ora puoi iniziare una nuova partita!");
    EXPECT_EQ(ended.buttons, std::vector<std::string>{"Ok"});
    g.alert().press("Ok");
    g.settle();
    EXPECT_EQ(g.app().scenes().currentSceneName(), sceneName(SceneId::Start));
    EXPECT_EQ(g.app().scenes().overlay(), nullptr);
    EXPECT_TRUE(g.findText("Gioca"));
}

TEST(SettingsScene, HomeFromTheStartScreenOnlyCloses) {
    GameHarness g;
    openSettings(g);
    // Drops the events logged so far, so that a "home" counted below could only come from the tap.
    g.analytics().clear();
    tapText(g, SettingsScene::HOME_LABEL);
    g.settle();
    EXPECT_EQ(g.app().scenes().overlay(), nullptr);
    EXPECT_EQ(g.app().scenes().currentSceneName(), sceneName(SceneId::Start));
    EXPECT_EQ(g.analytics().count("home"), 0) << "the start screen was not entered again";
}

TEST(SettingsScene, HomeFromAnotherScreenGoesToTheStartScreen) {
    GameHarness g;
    goToOtherScreen(g);
    openSettings(g);
    g.analytics().clear();
    tapText(g, SettingsScene::HOME_LABEL);
    g.settle();
    EXPECT_EQ(g.app().scenes().currentSceneName(), sceneName(SceneId::Start));
    EXPECT_EQ(g.app().scenes().overlay(), nullptr);
    // The exact list shows that the start screen was entered once and nothing else was logged on
    // the way.
    EXPECT_EQ(g.analytics().names(), std::vector<std::string>{"home"});
}

}  // namespace
}  // namespace quivera::testing
