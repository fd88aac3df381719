// Everything one owner (a scene, a minigame, a long-lived widget, a manager) has running: its
// timers, tweens, frame callbacks and bus listeners. They are cancelled together when the scope
// is cancelled or destroyed, and paused and resumed together.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EnterFrame.h"
#include "engine/core/Events.h"
#include "engine/core/Timers.h"
#include "engine/core/Tweens.h"

namespace engine {

class Scope {
public:
    Scope(Timers& timers, Tweens& tweens, EnterFrame& frames, EventBus& events)
        : m_timers(timers), m_tweens(tweens), m_frames(frames), m_events(events) {}
    ~Scope() { cancelAll(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    TimerGroup& timers() { return m_timers; }
    TweenGroup& tweens() { return m_tweens; }
    FrameGroup& frames() { return m_frames; }
    const TimerGroup& timers() const { return m_timers; }
    const TweenGroup& tweens() const { return m_tweens; }

    // Listens on the bus until the scope is cancelled; events sent while paused are missed.
    template <typename Event>
    void listen(std::function<void(const Event&)> fn) {
        m_subscriptions.push_back(
            m_events.subscribe<Event>([paused = m_paused, fn = std::move(fn)](const Event& e) {
                if (!*paused) fn(e);
            }));
    }

    // A callback for something outside the scope to call back later (a device alert's answer):
    // once the scope is cancelled or gone it does nothing.
    template <typename F>
    auto guard(F fn) {
        return [alive = std::weak_ptr<int>(m_alive), fn = std::move(fn)](auto&&... args) {
            if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }

    void cancelAll() {
        m_timers.cancelAll();
        m_tweens.cancelAll();
        m_frames.removeAll();
        m_subscriptions.clear();
        m_alive = std::make_shared<int>(0);
    }
    void pause() {
        *m_paused = true;
        m_timers.pauseAll();
        m_tweens.pauseAll();
        m_frames.pauseAll();
    }
    void resume() {
        *m_paused = false;
        m_timers.resumeAll();
        m_tweens.resumeAll();
        m_frames.resumeAll();
    }
    bool isPaused() const { return *m_paused; }
    // Timers and tweens still pending.
    size_t pendingCount() const { return m_timers.pendingCount() + m_tweens.runningCount(); }

private:
    TimerGroup m_timers;
    TweenGroup m_tweens;
    FrameGroup m_frames;
    EventBus& m_events;
    std::vector<Subscription> m_subscriptions;
    std::shared_ptr<bool> m_paused = std::make_shared<bool>(false);
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace engine
