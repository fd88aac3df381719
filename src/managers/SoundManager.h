// The game's effects and its two music tracks over the engine's mixer: effects by event name on
// channels 3 to 32, the theme on channel 1 and the minigame music on channel 2, the settings'
// switches and volumes, the music of each scene, and the silence an advertisement asks for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Timers.h"

namespace engine {
class Mixer;
class SceneManager;
class Sound;
struct Stream;
}  // namespace engine

namespace quivera {

// Effect events: each text is the event's own name, but for two that share another's sound.
inline const std::string EVENT_NULL = "EVENT_NULL";
inline const std::string EVENT_BTNCLICK = "EVENT_BTNCLICK";
inline const std::string EVENT_SELECT = "EVENT_SELECT";
inline const std::string EVENT_OPENDIARY = "EVENT_OPENDIARY";
inline const std::string EVENT_FLIPCARD = "EVENT_FLIPCARD";
inline const std::string EVENT_MINIGAME_OK = "EVENT_MINIGAME_OK";
inline const std::string EVENT_MINIGAME_KO = "EVENT_MINIGAME_KO";
inline const std::string EVENT_MINIGAME_GAMEOVER_POSITIVE = "EVENT_MINIGAME_GAMEOVER_POSITIVE";
inline const std::string EVENT_MINIGAME_GAMEOVER_NEGATIVE = "EVENT_MINIGAME_GAMEOVER_NEGATIVE";
inline const std::string EVENT_GAMEOVER_POSITIVE = "EVENT_GAMEOVER_POSITIVE";
inline const std::string EVENT_GAMEOVER_NEGATIVE =
    "EVENT_GAMEOVER_POSITIVE";  // plays the outro too
inline const std::string EVENT_DINNER_NEWCUSTOMER = "EVENT_DINNER_NEWCUSTOMER";
inline const std::string EVENT_DINNER_NEWCUSTOMER_BALLOON = "EVENT_DINNER_NEWCUSTOMER_BALLOON";
inline const std::string EVENT_DINNER_NEWPLATE = "EVENT_DINNER_NEWPLATE";
inline const std::string EVENT_DINNER_PLATECRASH = "EVENT_DINNER_PLATECRASH";
inline const std::string EVENT_DINNER_CUSTOMER_KO = "EVENT_DINNER_CUSTOMER_KO";
inline const std::string EVENT_DINNER_CUSTOMER_OK = "EVENT_DINNER_CUSTOMER_OK";
inline const std::string EVENT_FASHION_OK = "EVENT_DINNER_CUSTOMER_OK";  // the dinner success sound
inline const std::string EVENT_FASHION_KO = "EVENT_FASHION_KO";
inline const std::string EVENT_TIMEFINISHING = "EVENT_TIMEFINISHING";
inline const std::string EVENT_CAMERAFLASH = "EVENT_CAMERAFLASH";

class SoundManager {
public:
    static constexpr int MENU_MUSIC = 1;
    static constexpr int GAME_MUSIC = 2;
    static constexpr float MUSIC_GAIN = 0.4f;  // music plays at 0.4 of its setting
    static constexpr int FIRST_EFFECT_CHANNEL = 3;
    static constexpr int LAST_EFFECT_CHANNEL = 32;
    static constexpr const char* MENU_MUSIC_FILE = "QV_sigla_2min.mp3";
    static constexpr const char* GAME_MUSIC_FILE = "minigamemusic.mp3";

    // assetDir is the folder holding "sounds/".
    SoundManager(engine::Mixer& mixer, engine::Timers& timers, const engine::SceneManager& scenes,
                 std::filesystem::path assetDir);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Loads every effect and both music streams, reserves the music channels, and sets the
    // volumes to their starting values (effects 0.5, music 1).
    void init();

    void setMusicVolume(float v);
    void setSfxVolume(float v);
    float getMusicPercentage() const { return m_musicVolume * 100; }
    float getSfxPercentage() const { return m_sfxVolume * 100; }

    void enableAmbienceAndMusic(bool on);
    void enableSoundEffects(bool on) { soundFxOn = on; }

    // Now, or after delayMs; only with effects on and a sound loaded for the event.
    void playSoundEffect(const std::string& event, std::optional<uint64_t> delayMs = std::nullopt);
    // channel is MENU_MUSIC or GAME_MUSIC; the music list entry of that number is played.
    void playMusic(int stream, int channel, int fadeInMs = 5000);
    void stopMusic(std::optional<int> channel = std::nullopt, int fadeOutMs = 0);
    void playMenuMusic();
    void playGameMusic();
    // The music of the current scene, unless an advertisement holds the sound.
    void playSceneMusic();

    // The effect file an event plays ("Tap.wav"), or nullptr when it plays nothing.
    static const char* effectFile(const std::string& event);

    bool musicOn = true;
    bool soundFxOn = true;
    int activeMusic = MENU_MUSIC;
    std::string assetsDir = "sounds/";
    bool waitForEvent = false;
    std::optional<bool> isMusicPlaying;
    std::map<std::string, void (SoundManager::*)()> sceneMusics;

    // Told of every effect that starts playing (tests listen here).
    std::function<void(const std::string& event, const std::string& file, int channel)> onEffect;

private:
    void playNow(const std::string& event);

    engine::Mixer& m_mixer;
    engine::Timers& m_timers;
    const engine::SceneManager& m_scenes;
    std::filesystem::path m_assetDir;
    float m_musicVolume = 1;
    float m_sfxVolume = 0.5f;
    std::map<std::string, std::shared_ptr<engine::Sound>> m_effects;
    std::shared_ptr<engine::Stream> m_music[3];  // entries 1 and 2
    bool m_stopping[3] = {false, false, false};
    std::set<engine::TimerId> m_delayed;
};

}  // namespace quivera
