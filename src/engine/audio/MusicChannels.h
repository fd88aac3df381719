// The two music channels: each streams its own MP3 from disk and is mixed into the audio
// buffer on SDL's audio thread. Everything here is locked, because the game thread starts,
// stops and turns the channels while the audio thread reads them.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Mp3Stream.h"

namespace engine {

class MusicChannels {
public:
    static constexpr int COUNT = 2;

    // The mixer's output format: 16-bit signed samples, `channels` interleaved.
    MusicChannels(int rate, int channels) : m_rate(rate), m_channels(channels > 0 ? channels : 2) {}

    int rate() const { return m_rate; }
    int outputChannels() const { return m_channels; }
    // Channels decoded per stream (the mixer may have more; the extra ones stay silent).
    int decodeChannels() const { return m_channels == 1 ? 1 : 2; }

    // Takes over an opened decoder on slot 0 or 1; loops: 0 once, n extra times, -1 for ever.
    // Whatever played there is dropped without a completion.
    void start(int slot, std::unique_ptr<Mp3Stream> stream, int loops, uint64_t playId,
               float volume);
    // Stops the slot; returns the play id that was running there, 0 if none.
    uint64_t stop(int slot);
    void setVolume(int slot, float volume);
    // Paused streams keep their place and add nothing to the output.
    void setPaused(bool paused);
    bool isPlaying(int slot) const;
    uint64_t playId(int slot) const;

    // Adds both streams into `out` (frames x channels samples, already holding the effects'
    // silence). Called on the audio thread.
    void mix(int16_t* out, int frames);

    // Play ids of streams that reached their end since the last call.
    std::vector<uint64_t> takeFinished();

private:
    struct Slot {
        std::unique_ptr<Mp3Stream> stream;
        int loops = 0;
        uint64_t playId = 0;
        float volume = 1.0f;   // the target set by the game thread
        float applied = 1.0f;  // where the last buffer ended, so changes ramp without clicks
    };
    int m_rate;
    int m_channels;
    mutable std::mutex m_mutex;
    bool m_paused = false;
    Slot m_slots[COUNT];
    std::vector<int16_t> m_scratch;
    std::vector<uint64_t> m_finished;
};

}  // namespace engine
