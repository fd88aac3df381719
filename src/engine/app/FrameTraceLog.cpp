/*
 * Gathers one text row per drawn frame in memory and writes them out together, so no file is
 * touched between frames. App::run() restarts it when the scene changes or a new stretch is asked
 * for, adds a row after each draw, and calls write() once the figures are due.
 */
#include "engine/app/FrameTraceLog.h"

#include <cstdlib>

namespace engine {

FrameTraceLog::FrameTraceLog() {
    if (const char* p = std::getenv("QUIVERA_FRAME_TRACE"); p && *p) m_path = p;
}

void FrameTraceLog::restart(std::chrono::steady_clock::time_point now) {
    m_from = now;
    m_lines.clear();
    // At 60 rows a second, 4096 rows last about 68 seconds before the vector has to grow.
    if (active()) m_lines.reserve(4096);
}

void FrameTraceLog::add(std::chrono::steady_clock::time_point t0, int steps, double lateMs,
                        double updateMs, const Display& display, bool shown,
                        const trace::FrameCounts& c) {
    if (!active()) return;
    const Display::DrawTrace& d = display.lastTrace();
    const RenderCounts& r = display.lastCounts();
    const ContentLayout& l = display.layout();
    // A drawable of 640x960 has 614400 pixels, so 921600 drawn pixels give 1.5 screens.
    const double screens = shown ? r.pixels / (double(l.pixelWidth) * l.pixelHeight) : 0;
    char buf[256];
    // The values must keep the order of the column names in write().
    std::snprintf(buf, sizeof buf,
                  "%.2f %d %.3f %.3f %.3f %.3f %.3f %c %d %.2f %.2f %d %.3f %d %d %u %u %u %u %u\n",
                  std::chrono::duration<double, std::milli>(t0 - m_from).count(), steps, lateMs,
                  updateMs, d.walkMs, d.sendMs, d.presentMs, shown ? d.way : '-', d.boxes,
                  d.boxScreens, d.wholeScreens, d.pictureDrawn ? 1 : 0, screens,
                  shown ? r.drawCalls : 0, r.commands, c.textsRendered, c.texturesMade,
                  c.particlesEmitted, c.timersFired, c.tweensStarted);
    m_lines.emplace_back(buf);
}

bool FrameTraceLog::write() const {
    // Being switched off counts as success, so the caller reports no error.
    if (!active()) return true;
    FILE* f = std::fopen(m_path.c_str(), "w");
    if (!f) return false;
    std::fputs(
        "# t_ms steps late_ms update_ms walk_ms send_ms present_ms way boxes box_screens "
        "whole_screens picture screens "
        "calls commands texts textures particles timers tweens\n",
        f);
    for (const std::string& line : m_lines) std::fputs(line.c_str(), f);
    // Buffered rows may reach the disk only at the close, so its result decides success.
    return std::fclose(f) == 0;
}

}  // namespace engine
