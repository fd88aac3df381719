// Short motions that confirm what happened: a number counting up to its value, a bar filling to
// its share, confetti falling once, a slow glow. Each runs on a scope (a scene's), so it stops
// when the screen goes, and each ends on its exact final state, after which nothing moves.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Scope.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"

namespace quivera::motion {

// Calls show(v) with v rising from 0 to `to` (ease-out) from delayMs for ms, only when v changes,
// and last with exactly `to`. show(0) is called at once, so the start is drawn before the delay.
void countUp(engine::Scope& scope, long long to, uint64_t delayMs, uint64_t ms,
             std::function<void(long long)> show);

// Grows bar->xScale from 0 to `share` (0..1) from delayMs for ms; the bar's anchorX should be 0.
void fill(engine::Scope& scope, const engine::DisplayObjectPtr& bar, float share, uint64_t delayMs,
          uint64_t ms);

// Pieces of confetti fall through `box` (the layer's own coordinates) once, swaying and turning,
// each fading as it reaches the bottom; the layer clips them to the box. After ms all are gone.
struct ConfettiOptions {
    int pieces = 28;
    uint64_t ms = 5000;
    uint64_t seed = 7;  // a fixed fall: the picture is the same on every run
};
void confetti(engine::Scope& scope, engine::Display& display, engine::Group& layer,
              engine::Bounds box, ConfettiOptions options = {});

// Breathes obj->alpha between low and high, one full breath every periodMs, changed only every
// stepMs (a gentle rate: the screen redraws the object's box that often, not every frame).
struct GlowOptions {
    float low = 0.25f, high = 0.85f;
    uint64_t periodMs = 2800;
    uint64_t stepMs = 100;
};
void glow(engine::Scope& scope, const engine::DisplayObjectPtr& obj, GlowOptions options = {});

}  // namespace quivera::motion
