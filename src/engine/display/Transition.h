// Tweens of display objects, written as on the phones:
//   transition::to(scene.tweens(), card, {.time = 300, .alpha = 0.f, .onComplete = ...});
// The tween ends quietly if the object is freed first.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Tweens.h"
#include "engine/display/DisplayObject.h"

namespace engine {

struct TransitionParams {
    uint64_t time = 500;
    uint64_t delay = 0;
    Easing transition = Easing::Linear;
    bool delta = false;  // the values are added to the present ones
    std::optional<float> x{}, y{}, xScale{}, yScale{}, alpha{}, rotation{};
    // An image's corner offsets (ignored for other objects).
    std::optional<float> x1{}, y1{}, x2{}, y2{}, x3{}, y3{}, x4{}, y4{};
    std::function<void()> onComplete{};
    std::function<void()> onStart{};
};

namespace transition {

TweenOptions makeOptions(const DisplayObjectPtr& obj, const TransitionParams& p);
// From the present values to the given ones.
TweenId to(Tweens& tweens, const DisplayObjectPtr& obj, const TransitionParams& p);
TweenId to(TweenGroup& group, const DisplayObjectPtr& obj, const TransitionParams& p);
// From the given values back to the present ones.
TweenId from(Tweens& tweens, const DisplayObjectPtr& obj, const TransitionParams& p);
TweenId from(TweenGroup& group, const DisplayObjectPtr& obj, const TransitionParams& p);
inline void cancel(Tweens& tweens, const DisplayObject* obj) {
    tweens.cancelTarget(obj);
}

}  // namespace transition
}  // namespace engine
