// Tweens on the frame clock: values eased from where they are to a target, after a delay, with a
// completion callback; they act through setters, so this module knows nothing of what it moves.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FrameClock;

using TweenId = uint64_t;

enum class Easing {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InSine,
    OutSine,
    InOutSine,
    OutElastic,
    OutBounce,
    InBack,
    OutBack,
};

// The eased fraction for t in [0, 1]; every easing gives exactly 0 at 0 and 1 at 1.
float ease(Easing e, float t);

struct TweenProperty {
    std::function<float()> get;
    std::function<void(float)> set;
    float to = 0;
    // Filled when the tween starts.
    float from = 0;
};

struct TweenOptions {
    const void* target = nullptr;       // for cancelling by target
    std::weak_ptr<const void> alive{};  // the tween ends when this expires (empty: never)
    bool watchAlive = false;
    std::vector<TweenProperty> properties{};
    uint64_t timeMs = 500;
    uint64_t delayMs = 0;
    Easing easing = Easing::Linear;
    std::function<void()> onStart{};
    std::function<void()> onComplete{};
    // Start from the targets and go back to the values the properties hold now.
    bool reverse = false;
    // The targets are amounts added to the values at the start.
    bool relative = false;
};

class Tweens {
public:
    explicit Tweens(const FrameClock& clock) : m_clock(clock) {}
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    TweenId add(TweenOptions options);
    // Cancelling stops where the values are; onComplete is not called. false if not running.
    bool cancel(TweenId id);
    void cancelTarget(const void* target);
    void cancelAll();
    void pause(TweenId id);
    void resume(TweenId id);
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isRunning(TweenId id) const { return m_tweens.count(id) != 0; }
    size_t count() const { return m_tweens.size(); }
    size_t countFor(const void* target) const;

    // Moves every tween to the clock's present time; completions run after their last values.
    void update();

private:
    struct Tween {
        TweenOptions options;
        uint64_t startMs;  // when the delay ends
        bool started = false;
        bool paused = false;
        uint64_t pausedAtMs = 0;
    };
    const FrameClock& m_clock;
    std::map<TweenId, Tween> m_tweens;
    TweenId m_nextId = 1;
};

// The tweens an owner (a scene, an overlay) started, cancelled together.
class TweenGroup {
public:
    explicit TweenGroup(Tweens& tweens) : m_tweens(tweens) {}
    ~TweenGroup() { cancelAll(); }
    TweenGroup(const TweenGroup&) = delete;
    TweenGroup& operator=(const TweenGroup&) = delete;

    TweenId add(TweenOptions options);
    // Takes over tweens a helper started on the app-wide tweens (text effects).
    void adopt(const std::vector<TweenId>& ids);
    void cancel(TweenId id);
    void cancelAll();
    // Holds every running tween of the group, and tweens added while held, until resumeAll.
    void pauseAll();
    void resumeAll();
    size_t runningCount() const;
    Tweens& tweens() { return m_tweens; }

private:
    void prune();
    Tweens& m_tweens;
    std::vector<TweenId> m_ids;
    bool m_paused = false;
};

}  // namespace engine
