/*
 * Runs four small animations on a scope: a number counting up, a bar filling, falling confetti and
 * a breathing glow. The number and the confetti are stepped by runFrames on the scope's frame
 * group, while the bar uses its tweens and the glow its timers. State that must last from one step
 * to the next sits in shared pointers, because the steps run after the starting call has returned.
 * Confetti and glow hold their objects weakly, so these may be removed in the middle of the
 * animation.
 */
#include "ui/Motion.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/display/Rect.h"
#include "engine/display/Transition.h"

namespace quivera::motion {

namespace {
// Fast at first and slow at the end: half the time already gives 1 - 0.125 = 0.875 of the way.
float outCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}

// A frame step that removes itself once `step` says it is done; its clock starts at the first
// frame it sees.
void runFrames(engine::Scope& scope, std::function<bool(uint64_t elapsedMs)> step) {
    // The callback needs its own id to remove itself, but add() gives the id only after the
    // callback is made; the shared cell is filled then.
    auto id = std::make_shared<engine::FrameCallbackId>(0);
    auto start = std::make_shared<std::optional<uint64_t>>();
    engine::FrameGroup& frames = scope.frames();
    *id = frames.add([&frames, id, start, step = std::move(step)](const engine::FrameEvent& e) {
        if (!*start) *start = e.timeMs;
        if (step(e.timeMs - **start)) frames.remove(*id);
    });
}
}  // namespace

// Calls show with 0 at once, then only when the rounded value changes, and ends on exactly to.
// With to 200, a delay of 300 and ms 1000, an elapsed time of 800 gives t = 0.5 and shows 175.
void countUp(engine::Scope& scope, long long to, uint64_t delayMs, uint64_t ms,
             std::function<void(long long)> show) {
    if (!show) return;
    show(0);
    if (to == 0) return;
    auto last = std::make_shared<long long>(0);
    runFrames(scope, [=](uint64_t elapsed) {
        if (elapsed < delayMs) return false;
        // A duration of 0 jumps straight to the end instead of dividing by zero.
        const float t = ms == 0 ? 1.f : std::min(1.f, float(elapsed - delayMs) / float(ms));
        const long long v = t >= 1 ? to : std::llround(double(to) * outCubic(t));
        if (v != *last) {
            *last = v;
            show(v);
        }
        return t >= 1;
    });
}

void fill(engine::Scope& scope, const engine::DisplayObjectPtr& bar, float share, uint64_t delayMs,
          uint64_t ms) {
    if (!bar) return;
    share = std::clamp(share, 0.f, 1.f);
    bar->xScale = 0;
    // An empty bar is hidden and gets no tween; any other starts at scale 0 and stays so through
    // the delay.
    bar->isVisible = share > 0;
    if (share <= 0) return;
    engine::transition::to(
        scope.tweens(), bar,
        {.time = ms, .delay = delayMs, .transition = engine::Easing::OutCubic, .xScale = share});
}

void confetti(engine::Scope& scope, engine::Display& display, engine::Group& layer,
              engine::Bounds box, ConfettiOptions o) {
    static constexpr engine::Color COLOURS[] = {{1, 0.18f, 0.58f, 1}, {0.15f, 0.88f, 1, 1},
                                                {1, 0.79f, 0.24f, 1}, {0.64f, 0.9f, 0.21f, 1},
                                                {1, 1, 1, 1},         {0.66f, 0.33f, 0.97f, 1}};
    layer.removeAll();  // what a cut-short fall left
    // Pieces are created above the box and fall past its lower edge, so the clip keeps them from
    // showing outside it.
    layer.setClip(box.xMin, box.yMin, box.width(), box.height());
    struct Piece {
        std::weak_ptr<engine::Rect> rect;
        float x0, startMs, fallMs, sway, swayMs, spin;
    };
    // All the randomness comes from this seed, so equal options and box repeat the same fall.
    // Adding or moving a draw changes every value after it.
    engine::Random random(o.seed);
    auto pieces = std::make_shared<std::vector<Piece>>();
    const float h = box.height();
    for (int i = 0; i < o.pieces; ++i) {
        const bool strip = random.random() < 0.5;
        auto r = display.newRoundedRect(&layer, 0, box.yMin - 10, strip ? 3.f : 5.f,
                                        strip ? 9.f : 5.f, 1);
        r->name = "confetti";
        r->setFillColor(COLOURS[random.random(0, 5)]);
        r->isVisible = false;
        Piece p;
        p.rect = r;
        p.x0 = box.xMin + float(random.random()) * box.width();
        // Starts spread over the first half, each falls the whole box in 1.8 to 3 s.
        p.startMs = float(random.random()) * float(o.ms) * 0.45f;
        // The fall is cut to the time left, so each piece lands by o.ms: with 3000 in all and a
        // start at 1300, it takes at most 1700.
        p.fallMs = std::min(1800.f + float(random.random()) * 1200.f, float(o.ms) - p.startMs);
        p.sway = 4 + float(random.random()) * 8;
        p.swayMs = 700 + float(random.random()) * 600;
        p.spin = (random.random() < 0.5 ? -1.f : 1.f) * (120 + float(random.random()) * 240);
        pieces->push_back(p);
    }
    const float top = box.yMin;
    runFrames(scope, [pieces, top, h, total = o.ms](uint64_t elapsed) {
        const float now = float(elapsed);
        for (const Piece& p : *pieces) {
            // A piece already removed with its layer is skipped, and the others go on.
            auto r = p.rect.lock();
            if (!r) continue;
            const float t = (now - p.startMs) / p.fallMs;
            // Below 0 the piece has not started, from 1 on it has landed; it is hidden in both
            // cases.
            if (t < 0 || t >= 1) {
                r->isVisible = false;
                continue;
            }
            r->isVisible = true;
            // Runs from 6 above the box at t = 0 to 6 below it at t = 1.
            r->y = top - 6 + t * (h + 12);
            r->x = p.x0 + p.sway * std::sin(2 * std::numbers::pi_v<float> * now / p.swayMs);
            r->rotation = p.spin * now / 1000.f;
            // Fades over the last fifth of the fall: at t = 0.9 the alpha is 0.5.
            r->alpha = t > 0.8f ? (1 - t) / 0.2f : 1.f;
        }
        if (elapsed < total) return false;
        for (const Piece& p : *pieces)
            if (auto r = p.rect.lock()) r->removeSelf();
        return true;
    });
}

void glow(engine::Scope& scope, const engine::DisplayObjectPtr& obj, GlowOptions o) {
    if (!obj) return;
    std::weak_ptr<engine::DisplayObject> weak = obj;
    auto phase = std::make_shared<uint64_t>(0);
    auto breathe = [weak, phase, o] {
        auto p = weak.lock();
        if (!p) return;
        const float t = float(*phase % o.periodMs) / float(o.periodMs);
        // Goes from 0 to 1 and back within a period, so the glow starts at o.low. With low 0.4,
        // high 1 and a period of 2000, phase 500 gives a wave of 0.5 and an alpha of 0.7.
        const float wave = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * t);
        p->alpha = o.low + (o.high - o.low) * wave;
        *phase += o.stepMs;
    };
    // Takes the first step now, or the object would keep its old alpha until the first stepMs had
    // passed.
    breathe();
    scope.timers().every(o.stepMs, breathe, 0);
}

}  // namespace quivera::motion
