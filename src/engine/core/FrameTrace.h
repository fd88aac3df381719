// Counts of what happened in a frame, for finding out why some frames are slow: the app clears
// them before each update and writes them with the frame's times when asked to
// (QUIVERA_FRAME_TRACE=FILE with --frame-stats). Plain counters on the main thread; counting
// costs an add whether anyone reads them or not.
#pragma once

#include <cstdint>

namespace engine::trace {

struct FrameCounts {
    uint32_t textsRendered = 0;  // texts laid out in pixels and made into a texture
    uint32_t texturesMade = 0;   // textures made from pixels (pictures, texts)
    uint32_t particlesEmitted = 0;
    uint32_t timersFired = 0;
    uint32_t tweensStarted = 0;
};

inline FrameCounts& counts() {
    static FrameCounts c;
    return c;
}

}  // namespace engine::trace
