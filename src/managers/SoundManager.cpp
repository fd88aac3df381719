/*
 * Plays effects by event name and music by scene through the mixer. init has to run first, since
 * it fills the effect map and the stream array that later calls look things up in. An effect goes
 * through playSoundEffect to playNow, at once or by way of a timer. Music starts from
 * playSceneMusic, which picks a method from sceneMusics; that method records the track in
 * activeMusic, fades the other one out and starts its own. activeMusic lets the music switch
 * resume the right track later.
 */
#include "managers/SoundManager.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Timers.h"
#include "engine/scene/SceneManager.h"
#include "managers/SceneId.h"

namespace quivera {

namespace {
struct EffectEntry {
    const std::string* event;
    const char* file;
};
// Events missing here (EVENT_NULL, EVENT_SELECT, EVENT_FLIPCARD, EVENT_MINIGAME_OK and _KO) have
// no sound; EVENT_GAMEOVER_NEGATIVE and EVENT_FASHION_OK share their texts with others.
const EffectEntry EFFECTS[] = {
    {&EVENT_BTNCLICK, "Tap.wav"},
    {&EVENT_OPENDIARY, "stickers_inout.mp3"},
    {&EVENT_MINIGAME_GAMEOVER_POSITIVE, "gameover_ok.wav"},
    {&EVENT_MINIGAME_GAMEOVER_NEGATIVE, "gameover_ko.wav"},
    {&EVENT_GAMEOVER_POSITIVE, "QV_outro.wav"},
    {&EVENT_DINNER_NEWCUSTOMER, "POPIN.wav"},
    {&EVENT_DINNER_NEWCUSTOMER_BALLOON, "Select.mp3"},
    {&EVENT_DINNER_NEWPLATE, "CORK_2.WAV"},
    {&EVENT_DINNER_PLATECRASH, "keys-drop-2.wav"},
    {&EVENT_DINNER_CUSTOMER_KO, "sounds_4_wav.mp3"},
    {&EVENT_DINNER_CUSTOMER_OK, "success_playful_18.mp3"},
    {&EVENT_FASHION_KO, "Wrong_buzzer.mp3"},
    {&EVENT_TIMEFINISHING, "ticktock.mp3"},
    {&EVENT_CAMERAFLASH, "camerashutter1.mp3"},
};
}  // namespace

SoundManager::SoundManager(engine::Mixer& mixer, engine::Timers& timers,
                           const engine::SceneManager& scenes, std::filesystem::path assetDir)
    : m_mixer(mixer), m_timers(timers), m_scenes(scenes), m_assetDir(std::move(assetDir)) {
    // A scene without an entry, such as the settings or an alert, leaves whatever is playing
    // alone.
    for (SceneId s : {SceneId::Start, SceneId::AvatarCreator, SceneId::Team, SceneId::Main,
                      SceneId::Character, SceneId::Activities})
        sceneMusics[sceneName(s)] = &SoundManager::playMenuMusic;
    sceneMusics[sceneName(SceneId::Minigame)] = &SoundManager::playGameMusic;
}

SoundManager::~SoundManager() {
    // Each waiting callback holds this object's address, so none may fire after it is gone.
    for (engine::TimerId id : m_delayed) m_timers.cancel(id);
}

// Matches by text, not by constant: EVENT_GAMEOVER_NEGATIVE holds the positive event's text and so
// finds "QV_outro.wav".
const char* SoundManager::effectFile(const std::string& event) {
    for (const EffectEntry& e : EFFECTS)
        if (*e.event == event) return e.file;
    return nullptr;
}

void SoundManager::init() {
    std::filesystem::path dir = m_assetDir / assetsDir;
    for (const EffectEntry& e : EFFECTS) {
        // A missing or damaged effect is logged by the mixer; the game plays on without it.
        if (auto sound = m_mixer.loadSound((dir / e.file).string())) m_effects[*e.event] = sound;
    }
    // Indexed by channel number, so entry 0 only fills the gap below MENU_MUSIC.
    const char* files[3] = {nullptr, MENU_MUSIC_FILE, GAME_MUSIC_FILE};
    for (int i = MENU_MUSIC; i <= GAME_MUSIC; ++i) {
        // A missing or damaged stream is logged by the mixer; the game plays on without it.
        m_music[i] = m_mixer.loadStream((dir / files[i]).string());
    }
    setSfxVolume(0.5f);
    setMusicVolume(1);
}

void SoundManager::setMusicVolume(float v) {
    m_musicVolume = v;
    for (int ch = MENU_MUSIC; ch <= GAME_MUSIC; ++ch) {
        // A channel that is playing glides to the new level over a second, while an idle one is
        // set at once. A setting of 0.5 reaches the mixer as 0.2 after MUSIC_GAIN.
        if (m_mixer.isChannelPlaying(ch))
            m_mixer.fade(ch, v * MUSIC_GAIN, 1000);
        else
            m_mixer.setVolume(ch, v * MUSIC_GAIN);
    }
}

void SoundManager::setSfxVolume(float v) {
    m_sfxVolume = v;
    for (int ch = FIRST_EFFECT_CHANNEL; ch <= LAST_EFFECT_CHANNEL; ++ch) m_mixer.setVolume(ch, v);
}

void SoundManager::enableAmbienceAndMusic(bool on) {
    // Set before playMusic, which returns early while the switch is off. The number in activeMusic
    // serves as both stream and channel.
    musicOn = on;
    if (on)
        playMusic(activeMusic, activeMusic, 100);
    else
        stopMusic(activeMusic, 100);
}

void SoundManager::playSoundEffect(const std::string& event, std::optional<uint64_t> delayMs) {
    if (!soundFxOn || event == EVENT_NULL || !m_effects.count(event)) return;
    if (!delayMs) {
        playNow(event);
        return;
    }
    // The callback must know its own timer id, which exists only once after() has returned, so
    // both share a cell that is filled afterwards. Erasing it on firing keeps m_delayed down to
    // the timers still waiting, the ones the destructor cancels.
    auto id = std::make_shared<engine::TimerId>(0);
    *id = m_timers.after(*delayMs, [this, event, id] {
        m_delayed.erase(*id);
        playNow(event);
    });
    m_delayed.insert(*id);
}

void SoundManager::playNow(const std::string& event) {
    // Effects switched off while a delayed one waited stay silent too.
    if (!soundFxOn) return;
    auto it = m_effects.find(event);
    if (it == m_effects.end() || !it->second) return;
    int channel = m_mixer.play(it->second);
    if (channel > 0 && onEffect) onEffect(event, effectFile(event), channel);
}

void SoundManager::playMusic(int stream, int channel, int fadeInMs) {
    // Set before the switch is checked, so it records that music was asked for even while music is
    // off.
    isMusicPlaying = true;
    if (!musicOn) return;
    setMusicVolume(m_musicVolume);
    if (channel < MENU_MUSIC || channel > GAME_MUSIC) return;
    // A channel already playing keeps playing, so moving between menu scenes never restarts the
    // theme; one that is fading out to a stop is started again instead.
    if (m_mixer.isChannelPlaying(channel) && !m_stopping[channel]) return;
    m_stopping[channel] = false;
    if (stream < MENU_MUSIC || stream > GAME_MUSIC || !m_music[stream]) return;
    engine::PlayOptions o;
    o.channel = channel;
    o.loops = -1;
    o.fadeinMs = fadeInMs;
    m_mixer.play(m_music[stream], o);
}

void SoundManager::stopMusic(std::optional<int> channel, int fadeOutMs) {
    int ch = channel.value_or(activeMusic);
    isMusicPlaying = false;
    if (ch < MENU_MUSIC || ch > GAME_MUSIC || !m_mixer.isChannelPlaying(ch)) return;
    // A fading channel still counts as playing, so this mark is what lets playMusic tell it from
    // one that should be left alone.
    m_stopping[ch] = true;
    if (fadeOutMs > 0)
        m_mixer.fadeOut(ch, fadeOutMs);
    else
        m_mixer.stop(ch);
}

void SoundManager::playMenuMusic() {
    // Recorded even when music is off, so that switching it on later starts this track. The two
    // tracks have separate channels, so the old one can fade out over one second while the new one
    // rises over three.
    activeMusic = MENU_MUSIC;
    stopMusic(GAME_MUSIC, 1000);
    playMusic(MENU_MUSIC, MENU_MUSIC, 3000);
}

void SoundManager::playGameMusic() {
    activeMusic = GAME_MUSIC;
    stopMusic(MENU_MUSIC, 1000);
    playMusic(GAME_MUSIC, GAME_MUSIC, 3000);
}

void SoundManager::playSceneMusic() {
    // Returns before the scene is even looked up; nothing is queued, so playSceneMusic has to be
    // called again once the flag is cleared.
    if (waitForEvent) return;
    auto it = sceneMusics.find(m_scenes.currentSceneName());
    if (it != sceneMusics.end()) (this->*(it->second))();
}

}  // namespace quivera
