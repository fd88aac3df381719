/*
 * Mixes up to two decoded MP3 streams into a buffer of 16-bit samples, with all shared state under
 * one mutex. start puts a stream in a slot, mix pulls samples from it on each call, and a stream
 * that runs out frees its slot and leaves its play id in a list for takeFinished. A stream that is
 * replaced or stopped leaves no id there.
 */
#include "engine/audio/MusicChannels.h"

#include <algorithm>

namespace engine {

void MusicChannels::start(int slot, std::unique_ptr<Mp3Stream> stream, int loops, uint64_t playId,
                          float volume) {
    if (slot < 0 || slot >= COUNT) return;
    std::unique_ptr<Mp3Stream> old;
    {
        std::lock_guard lock(m_mutex);
        Slot& s = m_slots[slot];
        old = std::move(s.stream);
        s.stream = std::move(stream);
        s.loops = loops;
        s.playId = playId;
        // Setting both makes the new stream begin at its own volume instead of ramping from the
        // previous stream's level.
        s.volume = s.applied = volume;
    }
    // `old` closes its file here, outside the lock.
}

uint64_t MusicChannels::stop(int slot) {
    if (slot < 0 || slot >= COUNT) return 0;
    // Outlives the lock below, so the stream is destroyed after the mutex is released and mix does
    // not wait for it.
    std::unique_ptr<Mp3Stream> old;
    uint64_t id = 0;
    {
        std::lock_guard lock(m_mutex);
        Slot& s = m_slots[slot];
        if (s.stream) id = s.playId;
        old = std::move(s.stream);
        s.playId = 0;
    }
    return id;
}

void MusicChannels::setVolume(int slot, float volume) {
    if (slot < 0 || slot >= COUNT) return;
    std::lock_guard lock(m_mutex);
    m_slots[slot].volume = std::clamp(volume, 0.0f, 1.0f);
}

void MusicChannels::setPaused(bool paused) {
    std::lock_guard lock(m_mutex);
    m_paused = paused;
}

bool MusicChannels::isPlaying(int slot) const {
    if (slot < 0 || slot >= COUNT) return false;
    std::lock_guard lock(m_mutex);
    return m_slots[slot].stream != nullptr;
}

uint64_t MusicChannels::playId(int slot) const {
    if (slot < 0 || slot >= COUNT) return 0;
    std::lock_guard lock(m_mutex);
    return m_slots[slot].stream ? m_slots[slot].playId : 0;
}

void MusicChannels::mix(int16_t* out, int frames) {
    std::lock_guard lock(m_mutex);
    if (m_paused) return;
    const int dc = decodeChannels();
    // The buffer only grows, so later calls of the same size or less allocate nothing.
    if (static_cast<int>(m_scratch.size()) < frames * dc) m_scratch.resize(frames * dc);
    for (Slot& s : m_slots) {
        if (!s.stream) continue;
        int got = 0;
        bool justRewound = false;
        while (got < frames) {
            // Each read appends after the frames already decoded, so a loop's restart follows its
            // end within the same buffer.
            int n = s.stream->read(m_scratch.data() + got * dc, frames - got);
            got += n;
            if (got >= frames) break;
            // End of the file: loop, or finish. A file that yields nothing even right after a
            // rewind is finished too, so an empty file never spins the audio thread.
            if (s.loops == 0 || (n == 0 && justRewound) || !s.stream->rewind()) break;
            if (s.loops > 0) --s.loops;
            justRewound = true;
        }
        const float from = s.applied, to = s.volume;
        for (int f = 0; f < got; ++f) {
            // The gain moves in a straight line over the buffer: from 0 to 1 over 4 frames it is
            // 0.25, 0.5, 0.75 and 1.
            float v = from + (to - from) * (static_cast<float>(f + 1) / frames);
            for (int c = 0; c < dc; ++c) {
                // The strides differ when the output has more than two channels: with 6, channel 1
                // of frame 2 is out[13] but m_scratch[5].
                int idx = f * m_channels + c;
                int sum = out[idx] + static_cast<int>(m_scratch[f * dc + c] * v);
                out[idx] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
            }
        }
        s.applied = to;
        if (got < frames) {
            m_finished.push_back(s.playId);
            s.stream.reset();
            s.playId = 0;
        }
    }
}

std::vector<uint64_t> MusicChannels::takeFinished() {
    std::lock_guard lock(m_mutex);
    std::vector<uint64_t> done;
    done.swap(m_finished);
    return done;
}

}  // namespace engine
