// Delayed calls on the frame clock: one-shot and repeating timers with cancellation, and
// TimerGroup, which an owner (a scene, a minigame) uses so that leaving cancels all it started.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class FrameClock;

using TimerId = uint64_t;

class Timers {
public:
    using Callback = std::function<void()>;

    explicit Timers(const FrameClock& clock) : m_clock(clock) {}
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // Calls fn once, delayMs after now.
    TimerId after(uint64_t delayMs, Callback fn) { return every(delayMs, std::move(fn), 1); }
    // Calls fn every periodMs; iterations 0 repeats for ever.
    TimerId every(uint64_t periodMs, Callback fn, int iterations = 0);
    // Cancelling an unknown or finished timer does nothing; returns whether one was pending.
    bool cancel(TimerId id);
    void cancelAll();
    // A paused timer keeps what was left of its wait and fires that long after resume.
    void pause(TimerId id);
    void resume(TimerId id);
    bool isPending(TimerId id) const { return m_timers.count(id) != 0; }
    size_t pendingCount() const { return m_timers.size(); }
    // Milliseconds until the timer next fires, or -1 when it is not pending.
    int64_t remainingMs(TimerId id) const;

    // Fires every timer due at the clock's present time, earliest first (ties in arming order).
    // A timer armed while firing waits for a later update even with a zero delay.
    void update();

private:
    struct Timer {
        uint64_t dueMs;
        uint64_t periodMs;
        int remaining;  // 0: for ever
        Callback fn;
        bool paused = false;
        uint64_t leftMs = 0;  // while paused
    };
    const FrameClock& m_clock;
    std::map<TimerId, Timer> m_timers;
    TimerId m_nextId = 1;
};

// Tracks the timers an owner starts and cancels them together.
class TimerGroup {
public:
    explicit TimerGroup(Timers& timers) : m_timers(timers) {}
    ~TimerGroup() { cancelAll(); }
    TimerGroup(const TimerGroup&) = delete;
    TimerGroup& operator=(const TimerGroup&) = delete;

    TimerId after(uint64_t delayMs, Timers::Callback fn);
    TimerId every(uint64_t periodMs, Timers::Callback fn, int iterations = 0);
    void cancel(TimerId id);
    void cancelAll();
    // Holds every pending timer of the group, and timers armed while held, until resumeAll.
    void pauseAll();
    void resumeAll();
    size_t pendingCount() const;
    Timers& timers() { return m_timers; }

private:
    Timers& m_timers;
    std::vector<TimerId> m_ids;
    bool m_paused = false;
};

}  // namespace engine
