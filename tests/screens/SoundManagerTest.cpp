// The sound module over the real mixer (dummy audio device): the effect table, the switches,
// delayed effects, the volumes, the music of each scene and the advertisement's silence.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "support/GameHarness.h"

using quivera::SoundManager;
using quivera::testing::GameHarness;

namespace {

// One call of the onEffect hook, without its channel, which the hook checks itself.
struct Played {
    std::string event, file;
};

class SoundTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test's body, so no test runs against a closed
    // mixer. The hook is set after the game has settled, so sounds of the start-up are not
    // recorded.
    void SetUp() override {
        h = std::make_unique<GameHarness>();
        h->settle();
        ASSERT_TRUE(h->game().mixer().isOpen()) << "tests run on the dummy audio driver";
        sound().onEffect = [this](const std::string& e, const std::string& f, int channel) {
            played.push_back({e, f});
            // Checked inside the hook, so every test that plays an effect also proves that it kept
            // off the music channels.
            EXPECT_GE(channel, SoundManager::FIRST_EFFECT_CHANNEL);
        };
        // Bare scenes under the names the music map knows.
        for (const char* name : {"MinigameScene", "MainScene", "CreditsScene"})
            h->game().scenes().registerScene(name,
                                             [] { return std::make_unique<engine::Scene>(); });
    }
    SoundManager& sound() { return h->game().sound(); }
    engine::Mixer& mixer() { return h->game().mixer(); }
    // The time runs before playSceneMusic is called, so a fade starts when this method returns.
    // The waits written after it in the tests, such as 300 or 1200 ms, therefore count from the
    // start of the fade.
    void enter(const char* scene) {
        h->game().scenes().gotoScene(scene);
        h->settle(100);
        sound().playSceneMusic();
    }

    std::unique_ptr<GameHarness> h;
    std::vector<Played> played;
};

TEST_F(SoundTest, EffectsPlayTheirTableSoundOrNothing) {
    struct Case {
        // The last row binds this reference to a temporary string. Brace initialisation of an
        // aggregate extends that temporary's life to that of the array, so the reference holds
        // through the loop; a constructor on Case would end that.
        const std::string& event;
        const char* file;  // nullptr: plays nothing
    } cases[] = {
        {quivera::EVENT_BTNCLICK, "Tap.wav"},
        {quivera::EVENT_FASHION_OK, "success_playful_18.mp3"},
        {quivera::EVENT_GAMEOVER_NEGATIVE, "QV_outro.wav"},
        {quivera::EVENT_DINNER_NEWPLATE, "CORK_2.WAV"},
        {quivera::EVENT_FLIPCARD, nullptr},
        {quivera::EVENT_SELECT, nullptr},
        {quivera::EVENT_MINIGAME_OK, nullptr},
        {quivera::EVENT_NULL, nullptr},
        {std::string("NOT_AN_EVENT"), nullptr},
    };
    for (const Case& c : cases) {
        // Each row must see only its own sound, otherwise the size check would count those of
        // earlier rows.
        played.clear();
        sound().playSoundEffect(c.event);
        if (c.file) {
            // Fatal, because the next line reads the first element.
            ASSERT_EQ(played.size(), 1u) << c.event;
            EXPECT_EQ(played[0].file, c.file) << c.event;
        } else {
            // Covers both known events without a sound and a name the table has never heard of:
            // neither may fall back to some default sound.
            EXPECT_TRUE(played.empty()) << c.event;
        }
    }
}

TEST_F(SoundTest, EffectsNeverTakeTheMusicChannels) {
    // The effects have channels 3 to 32, thirty in all, so forty requests with no time passing
    // between them ask for more than there are. An effect that looked for room elsewhere would
    // show up on channel 2.
    for (int i = 0; i < 40; ++i) sound().playSoundEffect(quivera::EVENT_TIMEFINISHING);
    // The menu theme keeps channel 1; channel 2 stays free for the minigame music.
    EXPECT_TRUE(mixer().isChannelPlaying(1));
    EXPECT_FALSE(mixer().isChannelPlaying(2));
}

TEST_F(SoundTest, DelayedEffectsWaitAndRespectTheSwitchWhenTheirTimeComes) {
    sound().playSoundEffect(quivera::EVENT_BTNCLICK, 500);
    // 400 ms is short of the 500 ms delay, and the next 200 ms bring the total to 600, just past
    // it.
    h->advance(400);
    EXPECT_TRUE(played.empty());
    h->advance(200);
    EXPECT_EQ(played.size(), 1u);

    played.clear();
    sound().playSoundEffect(quivera::EVENT_BTNCLICK, 500);
    // Switched off after the request was accepted: the switch has to be read when the delay ends,
    // not only when the effect is asked for.
    sound().enableSoundEffects(false);
    h->advance(1000);
    EXPECT_TRUE(played.empty());
}

TEST_F(SoundTest, WithEffectsOffNothingPlaysAndTheMusicGoesOn) {
    sound().enableSoundEffects(false);
    sound().playSoundEffect(quivera::EVENT_BTNCLICK);
    sound().playSoundEffect(quivera::EVENT_CAMERAFLASH, 100);
    // Long enough for the 100 ms delay to run out, so an effect that was merely postponed would be
    // caught.
    h->advance(500);
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(mixer().isChannelPlaying(1));
}

TEST_F(SoundTest, DefaultSettingsPlayTheThemeAt02AndEffectsAt05) {
    // Volumes are read only after the theme has had time to reach its level.
    h->settle(1500);
    EXPECT_TRUE(mixer().isChannelPlaying(1));
    // The music's scale tops out at 0.4, so its default of 50 percent gives 0.5 x 0.4 = 0.2.
    // Effects use the full scale, where 50 percent is 0.5.
    EXPECT_NEAR(mixer().getVolume(1), 0.2f, 1e-3);
    EXPECT_NEAR(mixer().getVolume(2), 0.2f, 1e-3);
    for (int ch = 3; ch <= 32; ++ch) EXPECT_NEAR(mixer().getVolume(ch), 0.5f, 1e-3) << ch;
    EXPECT_NEAR(sound().getMusicPercentage(), 50, 1e-3);
    EXPECT_NEAR(sound().getSfxPercentage(), 50, 1e-3);
}

TEST_F(SoundTest, AVolumeChangeFadesAPlayingChannelAndSetsAnIdleOneAtOnce) {
    h->settle(1500);
    sound().setMusicVolume(1);
    EXPECT_NEAR(mixer().getVolume(2), 0.4f, 1e-3);  // idle
    // Read before any time passes, so the fade from 0.2 cannot have arrived yet. A volume set at
    // once would already be 0.4 and fail here.
    EXPECT_LT(mixer().getVolume(1), 0.4f - 1e-3);   // playing: on its way
    h->advance(1100);
    EXPECT_NEAR(mixer().getVolume(1), 0.4f, 1e-3);
}

TEST_F(SoundTest, TheMinigameCrossFadesToItsMusicAndBack) {
    enter("MinigameScene");
    EXPECT_EQ(sound().activeMusic, 2);
    // The new music starts straight away while the old one is still fading, so only the old
    // channel needs the wait that follows.
    EXPECT_TRUE(mixer().isChannelPlaying(2));
    h->advance(1200);
    EXPECT_FALSE(mixer().isChannelPlaying(1));

    enter("MainScene");
    EXPECT_EQ(sound().activeMusic, 1);
    h->advance(1200);
    EXPECT_TRUE(mixer().isChannelPlaying(1));
    EXPECT_FALSE(mixer().isChannelPlaying(2));
}

TEST_F(SoundTest, ComingBackBeforeTheFadeOutEndsStillPlaysTheTheme) {
    enter("MinigameScene");
    // The danger is a fade-out begun by the first change that ends after the second one and stops
    // the theme it should no longer touch. The 2000 ms wait below runs well past that moment.
    h->advance(300);  // the theme is fading out
    enter("MainScene");
    h->advance(2000);
    EXPECT_TRUE(mixer().isChannelPlaying(1));
    // The flag is an optional, so comparing it with true also fails when it holds no value.
    EXPECT_EQ(sound().isMusicPlaying, true);
}

TEST_F(SoundTest, ASceneOutsideTheMapLeavesTheMusicAlone) {
    // This scene is registered, so the change itself succeeds; only the music map has no entry for
    // it.
    enter("CreditsScene");
    EXPECT_EQ(sound().activeMusic, 1);
    EXPECT_TRUE(mixer().isChannelPlaying(1));
}

TEST_F(SoundTest, WithMusicOffTheMinigameSetsItsMusicButPlaysItOnlyWhenSwitchedOn) {
    sound().enableAmbienceAndMusic(false);
    h->advance(300);
    EXPECT_FALSE(mixer().isChannelPlaying(1));

    enter("MinigameScene");
    // The choice of music is kept up to date even in silence. That is what lets the switch below
    // start channel 2 rather than the theme that was playing when the music was turned off.
    EXPECT_EQ(sound().activeMusic, 2);
    EXPECT_FALSE(mixer().isChannelPlaying(2));

    sound().enableAmbienceAndMusic(true);
    EXPECT_TRUE(mixer().isChannelPlaying(2));
    EXPECT_FALSE(mixer().isChannelPlaying(1));
}

TEST_F(SoundTest, WhileAnAdvertisementHoldsTheSoundScenesChangeNoMusic) {
    sound().stopMusic();
    sound().waitForEvent = true;
    enter("MinigameScene");
    // While the flag is up the request changes nothing, not even the choice of music, unlike the
    // music switch, which still lets activeMusic move to 2.
    EXPECT_EQ(sound().activeMusic, 1);
    EXPECT_FALSE(mixer().isChannelPlaying(2));

    // The advertisement gives the sound back.
    sound().waitForEvent = false;
    // The request made during the advertisement was dropped, not queued, so the scene's music has
    // to be asked for again once the flag is down.
    sound().playSceneMusic();
    EXPECT_EQ(sound().activeMusic, 2);
    EXPECT_TRUE(mixer().isChannelPlaying(2));
}

}  // namespace
