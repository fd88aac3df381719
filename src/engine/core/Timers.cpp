/*
 * Runs callbacks once the frame clock has reached their due times. Timers are kept in a map by
 * rising id, and nothing fires until update is called. A group forwards to the shared Timers and
 * keeps the ids it started, so that it can cancel or pause just those.
 */
#include "engine/core/Timers.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/FrameTrace.h"

namespace engine {

// The first call comes one full period from now. A negative iterations becomes 0, which repeats
// for ever.
TimerId Timers::every(uint64_t periodMs, Callback fn, int iterations) {
    TimerId id = m_nextId++;
    m_timers.emplace(
        id, Timer{m_clock.nowMs() + periodMs, periodMs, std::max(iterations, 0), std::move(fn)});
    return id;
}

bool Timers::cancel(TimerId id) {
    return m_timers.erase(id) != 0;
}

void Timers::cancelAll() {
    m_timers.clear();
}

void Timers::pause(TimerId id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end() || it->second.paused) return;
    const uint64_t now = m_clock.nowMs();
    // The guard stops an unsigned wrap for an overdue timer. Due at 1000 and paused at 700, a
    // timer has 300 ms left; resumed at 5000, it is due at 5300.
    it->second.leftMs = it->second.dueMs > now ? it->second.dueMs - now : 0;
    it->second.paused = true;
}

void Timers::resume(TimerId id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end() || !it->second.paused) return;
    it->second.dueMs = m_clock.nowMs() + it->second.leftMs;
    it->second.paused = false;
}

int64_t Timers::remainingMs(TimerId id) const {
    auto it = m_timers.find(id);
    if (it == m_timers.end()) return -1;
    if (it->second.paused) return static_cast<int64_t>(it->second.leftMs);
    uint64_t now = m_clock.nowMs();
    return it->second.dueMs > now ? static_cast<int64_t>(it->second.dueMs - now) : 0;
}

void Timers::update() {
    const uint64_t now = m_clock.nowMs();
    // A timer armed by a callback gets an id from here up, so one that keeps arming zero-delay
    // timers cannot hold this loop for ever.
    const TimerId firstNew = m_nextId;
    for (;;) {
        // Earliest due timer that existed before this update; ids break ties in arming order.
        auto best = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->first >= firstNew || it->second.paused || it->second.dueMs > now) continue;
            if (best == m_timers.end() || it->second.dueMs < best->second.dueMs) best = it;
        }
        if (best == m_timers.end()) return;

        Timer& t = best->second;
        Callback fn = t.fn;  // the callback may cancel its own timer
        bool last = t.remaining == 1;
        // Erased before the call, so during its last callback the timer is no longer pending.
        if (last) {
            m_timers.erase(best);
        } else {
            // A remaining of 0 is left alone. With a 100 ms period, due at 1000 and now 1250, the
            // timer fires for 1000, 1100 and 1200 and is next due at 1300; the step of at least 1
            // ms lets a zero period get past now.
            if (t.remaining > 1) --t.remaining;
            // After a long frame a repeating timer fires once for every period that has passed.
            t.dueMs += std::max<uint64_t>(t.periodMs, 1);
        }
        ++trace::counts().timersFired;
        fn();
    }
}

TimerId TimerGroup::after(uint64_t delayMs, Timers::Callback fn) {
    return every(delayMs, std::move(fn), 1);
}

TimerId TimerGroup::every(uint64_t periodMs, Timers::Callback fn, int iterations) {
    // Forget ids that have already fired so the list stays short.
    m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(),
                               [this](TimerId id) { return !m_timers.isPending(id); }),
                m_ids.end());
    TimerId id = m_timers.every(periodMs, std::move(fn), iterations);
    m_ids.push_back(id);
    if (m_paused) m_timers.pause(id);
    return id;
}

void TimerGroup::cancel(TimerId id) {
    m_timers.cancel(id);
    m_ids.erase(std::remove(m_ids.begin(), m_ids.end(), id), m_ids.end());
}

void TimerGroup::cancelAll() {
    for (TimerId id : m_ids) m_timers.cancel(id);
    m_ids.clear();
}

void TimerGroup::pauseAll() {
    m_paused = true;
    for (TimerId id : m_ids) m_timers.pause(id);
}

void TimerGroup::resumeAll() {
    m_paused = false;
    // This also resumes timers of the group that were paused one by one.
    for (TimerId id : m_ids) m_timers.resume(id);
}

size_t TimerGroup::pendingCount() const {
    return static_cast<size_t>(std::count_if(
        m_ids.begin(), m_ids.end(), [this](TimerId id) { return m_timers.isPending(id); }));
}

}  // namespace engine
