// The game's audio mixer over SDL_mixer: 32 channels numbered 1 to 32, of which 1 and 2 are
// reserved for the two streamed music tracks; effects are loaded whole and play on 3 to 32.
// Volume fades run on the frame clock in update(), which also delivers completion callbacks
// on the game thread. Without an audio device every call is a harmless no-op.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioOpening;
class FrameClock;
class MusicChannels;

// An effect played from memory (WAV or MP3), decoded whole the first time it is played: a
// start-up that loads every effect decodes none of them.
class Sound {
public:
    explicit Sound(Mix_Chunk* chunk) : m_chunk(chunk), m_tried(true) {}
    explicit Sound(std::string path) : m_path(std::move(path)) {}
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    // The decoded samples, decoding them now on first use; null when they cannot be decoded
    // (why() says why).
    Mix_Chunk* chunk() const;
    bool isDecoded() const;
    const std::string& path() const { return m_path; }
    const std::string& why() const { return m_why; }

private:
    std::string m_path;
    mutable std::mutex m_mutex;
    mutable Mix_Chunk* m_chunk = nullptr;
    mutable bool m_tried = false;
    mutable std::string m_why;
};

// A music file played from disk; each play opens its own decoder.
struct Stream {
    std::string path;
};

struct AudioCompletion {
    int channel;     // 1 to 32
    bool completed;  // true when it played to its end, false when stopped or replaced
};

struct PlayOptions {
    int channel = 0;  // 0: any free effect channel (music: any free music channel)
    int loops = 0;    // 0 plays once, n repeats n more times, -1 for ever
    int fadeinMs = 0;
    std::function<void(const AudioCompletion&)> onComplete;
};

class Mixer {
public:
    static constexpr int CHANNELS = 32;
    static constexpr int RESERVED_CHANNELS = 2;
    // The device's format.
    static constexpr int RATE = 44100, OUTPUT_CHANNELS = 2, BUFFER = 1024;

    explicit Mixer(const FrameClock& clock);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the audio device; false when there is none, and the mixer then stays silent. With
    // an opening started early, it takes the device that opening opened (waiting for it).
    bool open(AudioOpening* early = nullptr);
    void close();
    bool isOpen() const { return m_open; }

    // Null when the file is missing or damaged (or there is no device); a damaged file is
    // logged once, device or not. The samples are decoded when it is first played; a file that
    // then fails to decode is logged once and plays nothing.
    std::shared_ptr<Sound> loadSound(const std::string& path);
    // Checks that the file is whole and decodes; null otherwise. Nothing is decoded ahead.
    std::shared_ptr<Stream> loadStream(const std::string& path);

    // The channel it plays on, or 0 when it cannot play (no device, no free channel, no sound).
    // An effect without a channel never takes 1 or 2; a stream plays only on 1 or 2.
    int play(const std::shared_ptr<Sound>& sound, const PlayOptions& options = {});
    int play(const std::shared_ptr<Stream>& stream, const PlayOptions& options = {});

    // Volume 0 to 1 of a channel 1 to 32; it survives plays, stops and fade-outs.
    void setVolume(int channel, float volume);
    float getVolume(int channel) const;
    // Ramps the channel's volume to `toVolume` over `ms`.
    void fade(int channel, float toVolume, int ms);
    // Fades what plays on the channel to silence over `ms`, then stops it.
    void fadeOut(int channel, int ms);
    void stop(int channel);
    bool isChannelPlaying(int channel) const;
    // Holds every channel where it is (the app went to the background) and lets it go on.
    // Fades wait too: their time is counted from the resume.
    void pauseAll();
    void resumeAll();
    bool isPaused() const { return m_paused; }

    // Advances fades and delayed stops, and delivers completions. The app loop calls it once
    // a frame.
    void update();

    // Every sound file found missing or damaged so far.
    const std::set<std::string>& unreadable() const { return m_unreadable; }

private:
    void reportUnreadable(const std::string& path, const std::string& why);

    struct Ramp {
        float from = 0, to = 0;
        uint64_t startMs = 0;
        int ms = 0;
        bool active = false;
        float at(uint64_t now) const;
        bool done(uint64_t now) const { return now >= startMs + static_cast<uint64_t>(ms); }
    };
    struct Channel {
        float volume = 1.0f;
        Ramp volumeRamp;
        float gain = 1.0f;  // fade-in and fade-out, on top of the volume
        Ramp gainRamp;
        bool stopWhenFaded = false;
        bool isStream = false;
        uint64_t playId = 0;
    };
    struct Pending {
        int channel;
        std::function<void(const AudioCompletion&)> onComplete;
        bool stopped = false;
    };

    static void onChannelFinished(int sdlChannel);
    bool validChannel(int channel) const { return channel >= 1 && channel <= CHANNELS; }
    int startPlay(int channel, const PlayOptions& options, bool isStream);
    void apply(int channel);

    const FrameClock& m_clock;
    bool m_open = false;
    bool m_paused = false;
    uint64_t m_pausedAtMs = 0;
    int m_rate = 44100;
    int m_outChannels = 2;
    Channel m_channels[CHANNELS + 1];  // index 0 unused: channels count from 1
    std::unique_ptr<MusicChannels> m_music;
    uint64_t m_nextPlayId = 1;
    std::unordered_map<uint64_t, Pending> m_pending;
    std::vector<uint64_t> m_stopped;
    std::set<std::string> m_unreadable;  // streams stopped by the game, reported in update()

    // Written on the game thread, read by SDL's channel-finished callback.
    std::atomic<uint64_t> m_sdlPlayIds[CHANNELS];
    std::mutex m_finishedMutex;
    std::vector<uint64_t> m_finishedChunks;
};

}  // namespace engine
