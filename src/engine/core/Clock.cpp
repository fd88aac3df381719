/*
 * Reads the standard clocks: steady_clock as milliseconds from an origin taken at construction,
 * and system_clock as epoch seconds plus a fixed offset.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

namespace {
int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

RealFrameClock::RealFrameClock() : m_originNs(steadyNs()) {}

uint64_t RealFrameClock::nowMs() const {
    // The division drops the part millisecond, so 1,999,999 ns gives 1.
    return static_cast<uint64_t>((steadyNs() - m_originNs) / 1000000);
}

int64_t RealWallClock::nowSec() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count() +
           m_offsetSec;
}

}  // namespace engine
