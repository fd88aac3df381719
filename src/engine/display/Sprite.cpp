/*
 * Steps an image through a run of sheet frames by elapsed clock time, so late ticks skip frames
 * instead of slowing the animation. Playing registers a per-frame callback, which turns the time
 * since a stored start into a frame index; pausing removes it.
 */
#include "engine/display/Sprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(ImageSheetPtr sheet, const SpriteSequence& sequence, EnterFrame& frames,
               const FrameClock& clock)
    : Image(sheet, sequence.start), m_sequence(sequence), m_callbacks(frames), m_clock(clock) {
    // Later code divides by the count and clamps to it, so it must be at least 1.
    m_sequence.count = std::max(1, m_sequence.count);
}

void Sprite::play() {
    if (m_playing) return;
    if (m_sequence.loopCount > 0 && m_loopsDone >= m_sequence.loopCount) {
        m_loopsDone = 0;  // a finished sequence plays again from its start
        m_index = 0;
        setFrame(m_sequence.start);
    }
    m_playing = true;
    uint64_t per = m_sequence.timeMs / m_sequence.count;
    // Backdates the start so playback resumes at the current index: at 100 ms a frame, index 3
    // starts 300 ms ago.
    m_startMs = m_clock.nowMs() - per * static_cast<uint64_t>(m_index);
    m_callbacks.add([this](const FrameEvent& e) { step(e.timeMs); });
}

void Sprite::pause() {
    m_playing = false;
    m_callbacks.removeAll();
}

void Sprite::setSequenceFrame(int n) {
    // n is 1-based; out-of-range values go to the nearest end.
    m_index = std::clamp(n, 1, m_sequence.count) - 1;
    setFrame(m_sequence.start + m_index);
    uint64_t per = m_sequence.timeMs / m_sequence.count;
    m_startMs = m_clock.nowMs() - per * static_cast<uint64_t>(m_index);
}

void Sprite::step(uint64_t nowMs) {
    if (!m_playing) return;
    int64_t shown;
    if (m_sequence.timeMs == 0) {
        // Zero duration advances one frame per tick.
        shown = m_index + 1;
    } else {
        uint64_t per = std::max<uint64_t>(1, m_sequence.timeMs / m_sequence.count);
        shown = static_cast<int64_t>((nowMs - m_startMs) / per);
    }
    while (shown >= m_sequence.count) {
        ++m_loopsDone;
        if (m_sequence.loopCount > 0 && m_loopsDone >= m_sequence.loopCount) {
            m_index = m_sequence.count - 1;
            setFrame(m_sequence.start + m_index);
            pause();
            return;
        }
        shown -= m_sequence.count;
        // Moves the start along with the index: with 8 frames over 800 ms, 950 ms gives 9, then 1.
        m_startMs += m_sequence.timeMs;
    }
    m_index = static_cast<int>(shown);
    setFrame(m_sequence.start + m_index);
}

}  // namespace engine
