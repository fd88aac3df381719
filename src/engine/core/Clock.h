// The two clocks of the game: the frame clock (monotonic milliseconds) that drives timers and
// tweens, and the wall clock (whole seconds since the epoch) that is the game's "now".
// Both are interfaces so that tests and tools can drive time by hand.
#pragma once

#include <cstdint>

namespace engine {

class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual uint64_t nowMs() const = 0;
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t nowSec() const = 0;
};

// Monotonic milliseconds since the clock was made.
class RealFrameClock final : public FrameClock {
public:
    RealFrameClock();
    uint64_t nowMs() const override;

private:
    int64_t m_originNs;
};

// The device clock, shifted by a tester's offset.
class RealWallClock final : public WallClock {
public:
    explicit RealWallClock(int64_t offsetSec = 0) : m_offsetSec(offsetSec) {}
    int64_t nowSec() const override;

private:
    int64_t m_offsetSec;
};

class ManualFrameClock final : public FrameClock {
public:
    explicit ManualFrameClock(uint64_t startMs = 0) : m_nowMs(startMs) {}
    uint64_t nowMs() const override { return m_nowMs; }
    void advance(uint64_t ms) { m_nowMs += ms; }
    void set(uint64_t ms) { m_nowMs = ms; }

private:
    uint64_t m_nowMs;
};

class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(int64_t startSec = 0) : m_nowSec(startSec) {}
    int64_t nowSec() const override { return m_nowSec; }
    void advance(int64_t sec) { m_nowSec += sec; }
    void set(int64_t sec) { m_nowSec = sec; }

private:
    int64_t m_nowSec;
};

}  // namespace engine
