/*
 * Plays effects through SDL_mixer's channels and music through a hook that MusicChannels fills,
 * both under one numbering from 1. Each play gets an id that links its channel, its entry in
 * m_pending and the notice that it ended. Ends are only queued, by the audio side or by stop(),
 * and update() turns them into callbacks on the caller's thread. What is heard is the channel's
 * lasting volume times a gain that belongs to the current play's fades.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFileCheck.h"
#include "engine/audio/AudioOpening.h"
#include "engine/audio/Mp3Stream.h"
#include "engine/audio/MusicChannels.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// SDL_mixer's channel-finished callback carries no user pointer, and SDL_mixer itself is one
// per process, so the open mixer is remembered here.
std::atomic<Mixer*> s_openMixer{nullptr};

// SDL gives the length in bytes, while mix() takes sample frames: 4096 bytes of 16-bit stereo are
// 4096 / 4 = 1024 frames.
void musicHook(void* udata, Uint8* stream, int len) {
    auto* music = static_cast<MusicChannels*>(udata);
    music->mix(reinterpret_cast<int16_t*>(stream),
               len / static_cast<int>(sizeof(int16_t) * music->outputChannels()));
}
}  // namespace

// The mixer keeps no reference to a sound it plays, and SDL_mixer silences the channels using a
// chunk that is freed, so the caller must hold the Sound for as long as it should be heard.
Sound::~Sound() {
    if (m_chunk) Mix_FreeChunk(m_chunk);
}

Mix_Chunk* Sound::chunk() const {
    std::lock_guard lock(m_mutex);
    // Set before the attempt, so a file that fails to decode is not decoded again at each play;
    // later calls return null and m_why stays.
    if (!m_tried) {
        m_tried = true;
        m_chunk = Mix_LoadWAV(m_path.c_str());
        if (!m_chunk) m_why = std::string("cannot be decoded: ") + Mix_GetError();
    }
    return m_chunk;
}

bool Sound::isDecoded() const {
    std::lock_guard lock(m_mutex);
    return m_chunk != nullptr;
}

// Linear between the ends: from 0.2 to 0.8 over 300 ms, 100 ms in gives 0.2 + 0.6 / 3 = 0.4. The
// first test also keeps a zero length out of the division, and a finished ramp gives exactly `to`.
float Mixer::Ramp::at(uint64_t now) const {
    if (ms <= 0 || now >= startMs + static_cast<uint64_t>(ms)) return to;
    float t = static_cast<float>(now - startMs) / static_cast<float>(ms);
    return from + (to - from) * t;
}

Mixer::Mixer(const FrameClock& clock) : m_clock(clock) {
    // Id 0 means no play, which the finished callback ignores; real ids start at 1.
    for (auto& id : m_sdlPlayIds) id = 0;
}

Mixer::~Mixer() {
    close();
}

bool Mixer::open(AudioOpening* early) {
    if (m_open) return true;
    if (early) {
        std::string why;
        if (!early->take(&why)) {
            SDL_Log("audio: %s; playing silently", why.c_str());
            return false;
        }
    } else {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            SDL_Log("audio: no audio subsystem (%s); playing silently", SDL_GetError());
            return false;
        }
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(RATE, AUDIO_S16SYS, OUTPUT_CHANNELS, BUFFER) != 0) {
            SDL_Log("audio: no audio device (%s); playing silently", Mix_GetError());
            // What was started here must be undone here; a failed take() has already done so for
            // its own.
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
    }
    Uint16 format = 0;
    // The device may differ from what was asked for, and the music decoders must produce what it
    // really uses.
    Mix_QuerySpec(&m_rate, &format, &m_outChannels);
    Mix_AllocateChannels(CHANNELS);
    Mix_ReserveChannels(RESERVED_CHANNELS);
    m_music = std::make_unique<MusicChannels>(m_rate, m_outChannels);
    s_openMixer = this;
    Mix_ChannelFinished(&Mixer::onChannelFinished);
    Mix_HookMusic(musicHook, m_music.get());
    m_open = true;
    // Volumes set while the mixer was closed were only stored, so they are passed on now.
    for (int ch = 1; ch <= CHANNELS; ++ch) apply(ch);
    return true;
}

void Mixer::close() {
    if (!m_open) return;
    // The hook and the callback are detached before anything is halted, so the halts queue no
    // completions. m_music goes only after the device is closed, because the audio thread mixes
    // from it. Plays still pending are dropped without their onComplete being called.
    Mix_HookMusic(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_openMixer = nullptr;
    m_music.reset();
    m_pending.clear();
    m_finishedChunks.clear();
    for (int ch = 1; ch <= CHANNELS; ++ch) {
        Channel& c = m_channels[ch];
        c.playId = 0;
        c.isStream = false;
        c.gainRamp.active = false;
        c.stopWhenFaded = false;
    }
    m_open = false;
}

// Runs on the audio thread when a chunk ends, or inside Mix_HaltChannel on the thread that calls
// stop(). It therefore only queues the id and leaves game callbacks to update().
void Mixer::onChannelFinished(int sdlChannel) {
    Mixer* self = s_openMixer.load();
    if (!self || sdlChannel < 0 || sdlChannel >= CHANNELS) return;
    uint64_t id = self->m_sdlPlayIds[sdlChannel].load();
    if (id == 0) return;
    std::lock_guard lock(self->m_finishedMutex);
    self->m_finishedChunks.push_back(id);
}

void Mixer::reportUnreadable(const std::string& path, const std::string& why) {
    if (m_unreadable.insert(path).second) logWarning("audio: " + path + ": " + why);
}

std::shared_ptr<Sound> Mixer::loadSound(const std::string& path) {
    // Checked with or without a device, so a damaged file is reported on every machine.
    if (std::string why = audioFileProblem(path); !why.empty()) {
        reportUnreadable(path, why);
        return nullptr;
    }
    if (!m_open) return nullptr;
    return std::make_shared<Sound>(path);
}

std::shared_ptr<Stream> Mixer::loadStream(const std::string& path) {
    if (std::string why = audioFileProblem(path); !why.empty()) {
        reportUnreadable(path, why);
        return nullptr;
    }
    if (!m_open) return nullptr;
    // The probe decodes to the device's format just as a real play would, and is thrown away;
    // play() opens a decoder of its own.
    Mp3Stream probe;
    if (!probe.open(path, m_rate, m_music->decodeChannels())) {
        reportUnreadable(path, "cannot be streamed: " + probe.lastError());
        return nullptr;
    }
    return std::make_shared<Stream>(Stream{path});
}

// Stopping first marks the old play as stopped and lets its end be queued under its old id before
// the new one is set. The channel's volume is left alone; only the gain starts afresh, at 0 for a
// fade-in.
int Mixer::startPlay(int channel, const PlayOptions& options, bool isStream) {
    stop(channel);
    Channel& c = m_channels[channel];
    c.playId = m_nextPlayId++;
    c.isStream = isStream;
    c.stopWhenFaded = false;
    if (options.fadeinMs > 0) {
        c.gain = 0.0f;
        c.gainRamp = Ramp{0.0f, 1.0f, m_clock.nowMs(), options.fadeinMs, true};
    } else {
        c.gain = 1.0f;
        c.gainRamp.active = false;
    }
    m_pending[c.playId] = Pending{channel, options.onComplete};
    return channel;
}

int Mixer::play(const std::shared_ptr<Sound>& sound, const PlayOptions& options) {
    if (!m_open || !sound) return 0;
    if (!sound->chunk()) {
        reportUnreadable(sound->path(), sound->why());
        return 0;
    }
    int channel = options.channel;
    if (channel == 0) {
        for (int ch = RESERVED_CHANNELS + 1; ch <= CHANNELS && channel == 0; ++ch)
            if (!isChannelPlaying(ch)) channel = ch;
        if (channel == 0) return 0;
    }
    if (!validChannel(channel)) return 0;
    startPlay(channel, options, false);
    Channel& c = m_channels[channel];
    // Stored before the chunk starts, since a very short one could end on the audio thread before
    // a later store.
    m_sdlPlayIds[channel - 1] = c.playId;
    apply(channel);
    if (Mix_PlayChannel(channel - 1, sound->chunk(), options.loops) < 0) {
        SDL_Log("audio: cannot play on channel %d (%s)", channel, Mix_GetError());
        // The play never began, so its entry goes and no completion is delivered; the caller
        // learns of it from the 0.
        m_pending.erase(c.playId);
        m_sdlPlayIds[channel - 1] = 0;
        c.playId = 0;
        return 0;
    }
    return channel;
}

int Mixer::play(const std::shared_ptr<Stream>& stream, const PlayOptions& options) {
    if (!m_open || !stream) return 0;
    int channel = options.channel;
    if (channel == 0) {
        for (int ch = 1; ch <= RESERVED_CHANNELS && channel == 0; ++ch)
            if (!isChannelPlaying(ch)) channel = ch;
        if (channel == 0) return 0;
    }
    if (channel < 1 || channel > RESERVED_CHANNELS) {
        SDL_Log("audio: music plays on channel 1 or 2, not %d", channel);
        return 0;
    }
    // Opened before startPlay() stops the channel, so a file that cannot be opened leaves the
    // current track playing.
    auto decoder = std::make_unique<Mp3Stream>();
    if (!decoder->open(stream->path, m_rate, m_music->decodeChannels())) {
        SDL_Log("audio: cannot stream %s", decoder->lastError().c_str());
        return 0;
    }
    startPlay(channel, options, true);
    Channel& c = m_channels[channel];
    float effective = std::clamp(c.volume * c.gain, 0.0f, 1.0f);
    m_music->start(channel - 1, std::move(decoder), options.loops, c.playId, effective);
    return channel;
}

void Mixer::apply(int channel) {
    if (!m_open) return;
    const Channel& c = m_channels[channel];
    float effective = std::clamp(c.volume * c.gain, 0.0f, 1.0f);
    // Channels 1 and 2 set both volumes, because an effect may be sent there by number. Volume 0.5
    // with gain 0.5 is 0.25, or 32 of SDL_mixer's 128.
    if (channel <= RESERVED_CHANNELS) m_music->setVolume(channel - 1, effective);
    Mix_Volume(channel - 1, static_cast<int>(std::lround(effective * MIX_MAX_VOLUME)));
}

void Mixer::setVolume(int channel, float volume) {
    if (!validChannel(channel)) return;
    Channel& c = m_channels[channel];
    c.volume = std::clamp(volume, 0.0f, 1.0f);
    // A running fade would otherwise overwrite this volume at the next update().
    c.volumeRamp.active = false;
    apply(channel);
}

float Mixer::getVolume(int channel) const {
    return validChannel(channel) ? m_channels[channel].volume : 0.0f;
}

void Mixer::fade(int channel, float toVolume, int ms) {
    if (!validChannel(channel)) return;
    if (ms <= 0) {
        setVolume(channel, toVolume);
        return;
    }
    Channel& c = m_channels[channel];
    c.volumeRamp = Ramp{c.volume, std::clamp(toVolume, 0.0f, 1.0f), m_clock.nowMs(), ms, true};
}

void Mixer::fadeOut(int channel, int ms) {
    if (!validChannel(channel) || !isChannelPlaying(channel)) return;
    if (ms <= 0) {
        stop(channel);
        return;
    }
    Channel& c = m_channels[channel];
    // Starts from the present gain, so a fade-out during a fade-in does not jump. Using the gain
    // leaves the volume as it was for the next play.
    c.gainRamp = Ramp{c.gain, 0.0f, m_clock.nowMs(), ms, true};
    c.stopWhenFaded = true;
}

void Mixer::stop(int channel) {
    if (!m_open || !validChannel(channel)) return;
    Channel& c = m_channels[channel];
    if (c.playId != 0) {
        auto it = m_pending.find(c.playId);
        // Only marked here; update() delivers the completion, with completed false.
        if (it != m_pending.end()) it->second.stopped = true;
    }
    if (channel <= RESERVED_CHANNELS) {
        uint64_t id = m_music->stop(channel - 1);
        if (id != 0) m_stopped.push_back(id);
    }
    Mix_HaltChannel(channel - 1);  // queues the chunk's completion through the callback
    c.gainRamp.active = false;
    c.stopWhenFaded = false;
    c.gain = 1.0f;
    apply(channel);
}

bool Mixer::isChannelPlaying(int channel) const {
    if (!m_open || !validChannel(channel)) return false;
    if (channel <= RESERVED_CHANNELS && m_music->isPlaying(channel - 1)) return true;
    return Mix_Playing(channel - 1) != 0;
}

void Mixer::pauseAll() {
    if (m_paused) return;
    m_paused = true;
    m_pausedAtMs = m_clock.nowMs();
    if (!m_open) return;
    Mix_Pause(-1);
    m_music->setPaused(true);
}

void Mixer::resumeAll() {
    if (!m_paused) return;
    m_paused = false;
    // Moving the start by the time away keeps a fade's progress: begun at 5000, paused at 5400 and
    // resumed at 9400, it now starts at 9000 and is again 400 ms in.
    const uint64_t away = m_clock.nowMs() - m_pausedAtMs;
    for (int ch = 1; ch <= CHANNELS; ++ch) {
        m_channels[ch].volumeRamp.startMs += away;
        m_channels[ch].gainRamp.startMs += away;
    }
    if (!m_open) return;
    Mix_Resume(-1);
    m_music->setPaused(false);
}

void Mixer::update() {
    if (m_paused) return;
    const uint64_t now = m_clock.nowMs();
    for (int ch = 1; ch <= CHANNELS; ++ch) {
        Channel& c = m_channels[ch];
        bool changed = false;
        if (c.volumeRamp.active) {
            c.volume = c.volumeRamp.at(now);
            if (c.volumeRamp.done(now)) c.volumeRamp.active = false;
            changed = true;
        }
        if (c.gainRamp.active) {
            c.gain = c.gainRamp.at(now);
            changed = true;
            if (c.gainRamp.done(now)) {
                c.gainRamp.active = false;
                if (c.stopWhenFaded) {
                    stop(ch);
                    // stop() has already reset the gain and applied the volume.
                    continue;
                }
            }
        }
        if (changed) apply(ch);
    }
    // Volume fades above run without a device too, so getVolume() follows them.
    if (!m_open) return;

    std::vector<uint64_t> finished;
    {
        // The ids are taken out so that the lock is free during the callbacks: one that calls
        // stop() can re-enter onChannelFinished(), which locks the same mutex.
        std::lock_guard lock(m_finishedMutex);
        finished.swap(m_finishedChunks);
    }
    for (uint64_t id : m_music->takeFinished()) finished.push_back(id);
    finished.insert(finished.end(), m_stopped.begin(), m_stopped.end());
    m_stopped.clear();
    for (uint64_t id : finished) {
        auto it = m_pending.find(id);
        if (it == m_pending.end()) continue;
        // Moved out and erased before the call, because onComplete may start a play and so change
        // m_pending.
        Pending p = std::move(it->second);
        m_pending.erase(it);
        Channel& c = m_channels[p.channel];
        // If play 7 was replaced by play 8 on the same channel, the end of 7 must not clear the id
        // of 8.
        if (c.playId == id) {
            c.playId = 0;
            c.isStream = false;
            if (p.channel <= CHANNELS) m_sdlPlayIds[p.channel - 1] = 0;
        }
        if (p.onComplete) p.onComplete(AudioCompletion{p.channel, !p.stopped});
    }
}

}  // namespace engine
