// One line per frame of a --frame-stats stretch, for finding out which frames are slow and what
// happened in them: the times of update, tree walk, sending and present, the way the frame went
// out, its pixels and calls, and the counts of engine/core/FrameTrace.h. Kept in memory while
// measuring (writing would slow the frames it measures) and written when the stretch ends.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/FrameTrace.h"
#include "engine/display/Display.h"

namespace engine {

class FrameTraceLog {
public:
    // The file named by QUIVERA_FRAME_TRACE, or none (then nothing is kept).
    FrameTraceLog();
    bool active() const { return !m_path.empty(); }
    void restart(std::chrono::steady_clock::time_point now);
    // A frame: when it began, how many updates it ran, how late the loop woke for it, the
    // update's time, what the display reports of its draw, and the frame's counts.
    void add(std::chrono::steady_clock::time_point t0, int steps, double lateMs, double updateMs,
             const Display& display, bool shown, const trace::FrameCounts& counts);
    // Writes the lines kept; false when the file cannot be written.
    bool write() const;

private:
    std::string m_path;
    std::chrono::steady_clock::time_point m_from;
    std::vector<std::string> m_lines;
};

}  // namespace engine
