/*
 * Moves numeric properties from a start value to an end value over time on the frame clock. add
 * stores the options and a start time; each update then works out the elapsed fraction, eases it
 * and passes the result to the setters, and the last step erases the tween before calling
 * onComplete. Pausing keeps progress because resume shifts the start time. A group holds only ids
 * and drops those no longer running when it takes new ones.
 */
#include "engine/core/Tweens.h"

#include <algorithm>
#include <cstdint>
// Tweeny needs <cstdint> first with GCC 12.
#include <tweeny/tweeny.h>

#include "engine/core/Clock.h"
#include "engine/core/FrameTrace.h"

namespace engine {

float ease(Easing e, float t) {
    // Both ends are returned exactly, whatever the curve would round to. In between, the elastic
    // and back curves can go outside 0 to 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using E = tweeny::easing;
    switch (e) {
        case Easing::Linear:
            return E::linear.run(t, 0.f, 1.f);
        case Easing::InQuad:
            return E::quadraticIn.run(t, 0.f, 1.f);
        case Easing::OutQuad:
            return E::quadraticOut.run(t, 0.f, 1.f);
        case Easing::InOutQuad:
            return E::quadraticInOut.run(t, 0.f, 1.f);
        case Easing::InCubic:
            return E::cubicIn.run(t, 0.f, 1.f);
        case Easing::OutCubic:
            return E::cubicOut.run(t, 0.f, 1.f);
        case Easing::InOutCubic:
            return E::cubicInOut.run(t, 0.f, 1.f);
        case Easing::InExpo:
            return E::exponentialIn.run(t, 0.f, 1.f);
        case Easing::OutExpo:
            return E::exponentialOut.run(t, 0.f, 1.f);
        case Easing::InOutExpo:
            return E::exponentialInOut.run(t, 0.f, 1.f);
        case Easing::InSine:
            return E::sinusoidalIn.run(t, 0.f, 1.f);
        case Easing::OutSine:
            return E::sinusoidalOut.run(t, 0.f, 1.f);
        case Easing::InOutSine:
            return E::sinusoidalInOut.run(t, 0.f, 1.f);
        case Easing::OutElastic:
            return E::elasticOut.run(t, 0.f, 1.f);
        case Easing::OutBounce:
            return E::bounceOut.run(t, 0.f, 1.f);
        case Easing::InBack:
            return E::backIn.run(t, 0.f, 1.f);
        case Easing::OutBack:
            return E::backOut.run(t, 0.f, 1.f);
    }
    return t;
}

TweenId Tweens::add(TweenOptions options) {
    TweenId id = m_nextId++;
    ++trace::counts().tweensStarted;
    // Worked out before options is moved from on the next line.
    uint64_t start = m_clock.nowMs() + options.delayMs;
    m_tweens.emplace(id, Tween{std::move(options), start});
    return id;
}

bool Tweens::cancel(TweenId id) {
    return m_tweens.erase(id) != 0;
}

void Tweens::cancelTarget(const void* target) {
    // Targets are matched by address alone, and onComplete is not called for the tweens removed.
    std::erase_if(m_tweens,
                  [target](const auto& kv) { return kv.second.options.target == target; });
}

void Tweens::cancelAll() {
    m_tweens.clear();
}

void Tweens::pause(TweenId id) {
    auto it = m_tweens.find(id);
    // A second pause must not overwrite pausedAtMs, or the time since the first one would count as
    // progress.
    if (it == m_tweens.end() || it->second.paused) return;
    it->second.paused = true;
    it->second.pausedAtMs = m_clock.nowMs();
}

void Tweens::resume(TweenId id) {
    auto it = m_tweens.find(id);
    // Started at 1000, paused at 1400 and resumed at 2000, a tween's start moves to 1600, so 400
    // ms have still elapsed.
    if (it == m_tweens.end() || !it->second.paused) return;
    // The time spent paused does not count.
    it->second.startMs += m_clock.nowMs() - it->second.pausedAtMs;
    it->second.paused = false;
}

void Tweens::pauseTarget(const void* target) {
    for (auto& [id, t] : m_tweens)
        if (t.options.target == target) pause(id);
}

void Tweens::resumeTarget(const void* target) {
    for (auto& [id, t] : m_tweens)
        if (t.options.target == target) resume(id);
}

size_t Tweens::countFor(const void* target) const {
    return static_cast<size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(),
                      [target](const auto& kv) { return kv.second.options.target == target; }));
}

void Tweens::update() {
    const uint64_t now = m_clock.nowMs();
    // Tweens added by the callbacks below are not in this list and first run in a later update.
    std::vector<TweenId> ids;
    ids.reserve(m_tweens.size());
    for (const auto& [id, t] : m_tweens) ids.push_back(id);
    for (TweenId id : ids) {
        auto it = m_tweens.find(id);  // an earlier callback may have cancelled it
        if (it == m_tweens.end()) continue;
        Tween& t = it->second;
        if (t.paused || now < t.startMs) continue;
        // A tween whose watched object is gone is dropped before its getters or setters run, and
        // without onComplete.
        if (t.options.watchAlive && t.options.alive.expired()) {
            m_tweens.erase(it);
            continue;
        }
        // Start values are read here and not in add, so they are the values the properties have
        // once the delay is over.
        if (!t.started) {
            t.started = true;
            for (auto& p : t.options.properties) {
                p.from = p.get ? p.get() : 0;
                // The order matters: with a start of 10 and a relative 5, to becomes 15, and
                // reverse then runs from 15 to 10.
                if (t.options.relative) p.to += p.from;
                if (t.options.reverse) std::swap(p.from, p.to);
            }
            if (t.options.onStart) {
                // The copy survives if onStart cancels this tween, and the new lookup below finds
                // that out.
                auto fn = t.options.onStart;
                fn();
                it = m_tweens.find(id);
                if (it == m_tweens.end()) continue;
            }
        }
        Tween& tw = it->second;
        // A zero duration completes at once and avoids dividing by zero. With 50 of 200 ms elapsed
        // f is 0.25, and a linear move from 10 to 30 gives 15.
        float f = tw.options.timeMs == 0 ? 1.f
                                         : std::min(1.f, static_cast<float>(now - tw.startMs) /
                                                             static_cast<float>(tw.options.timeMs));
        float e = ease(tw.options.easing, f);
        for (auto& p : tw.options.properties)
            if (p.set) p.set(f >= 1 ? p.to : p.from + (p.to - p.from) * e);
        if (f >= 1) {
            // Taken out first because the erase destroys the options. By the time onComplete runs,
            // this tween is gone.
            auto done = std::move(tw.options.onComplete);
            m_tweens.erase(id);
            if (done) done();
        }
    }
}

TweenId TweenGroup::add(TweenOptions options) {
    prune();
    TweenId id = m_tweens.add(std::move(options));
    m_ids.push_back(id);
    if (m_paused) m_tweens.pause(id);
    return id;
}

// Puts tweens that are already in m_tweens under this group, so that cancelAll and pauseAll cover
// them too.
void TweenGroup::adopt(const std::vector<TweenId>& ids) {
    prune();
    for (TweenId id : ids) {
        m_ids.push_back(id);
        if (m_paused) m_tweens.pause(id);
    }
}

void TweenGroup::prune() {
    std::erase_if(m_ids, [this](TweenId id) { return !m_tweens.isRunning(id); });
}

void TweenGroup::cancel(TweenId id) {
    m_tweens.cancel(id);
    std::erase(m_ids, id);
}

void TweenGroup::cancelAll() {
    for (TweenId id : m_ids) m_tweens.cancel(id);
    m_ids.clear();
}

void TweenGroup::pauseAll() {
    m_paused = true;
    for (TweenId id : m_ids) m_tweens.pause(id);
}

void TweenGroup::resumeAll() {
    m_paused = false;
    for (TweenId id : m_ids) m_tweens.resume(id);
}

size_t TweenGroup::runningCount() const {
    return static_cast<size_t>(std::count_if(
        m_ids.begin(), m_ids.end(), [this](TweenId id) { return m_tweens.isRunning(id); }));
}

}  // namespace engine
