// An animated picture over a sheet: a sequence of consecutive frames shown one after another at
// a given pace, looping or not. It advances on the app's per-frame callbacks while it plays.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/EnterFrame.h"
#include "engine/display/Image.h"

namespace engine {

struct SpriteSequence {
    std::string name{};
    int start = 1;        // first sheet frame (1-based)
    int count = 1;        // frames in the sequence
    uint64_t timeMs = 0;  // for the whole sequence; 0 is one frame per update
    int loopCount = 0;    // 0 loops for ever
};

class Sprite : public Image {
public:
    // The sprite must go before the app whose callbacks it uses.
    Sprite(ImageSheetPtr sheet, const SpriteSequence& sequence, EnterFrame& frames,
           const FrameClock& clock);

    void play();
    void pause();
    bool isPlaying() const { return m_playing; }
    // Shows the n-th frame of the sequence (1-based), where a later play goes on from.
    void setSequenceFrame(int n);
    int sequenceFrame() const { return m_index + 1; }
    const SpriteSequence& sequence() const { return m_sequence; }

private:
    void step(uint64_t nowMs);

    SpriteSequence m_sequence;
    FrameGroup m_callbacks;
    const FrameClock& m_clock;
    bool m_playing = false;
    int m_index = 0;
    int m_loopsDone = 0;
    uint64_t m_startMs = 0;  // when frame 0 of the present loop was shown
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
