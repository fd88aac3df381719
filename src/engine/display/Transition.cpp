/*
 * Turns the optional target values of a transition into tween options for one display object and
 * adds them to a Tweens or a TweenGroup. Both directions build the same options; from only sets
 * the reverse flag before adding them.
 */
#include "engine/display/Transition.h"

#include "engine/display/Image.h"

namespace engine::transition {

namespace {
// An unset value adds no property. The lambdas keep the raw pointer, so the object holding the
// float must be alive whenever they run.
void field(TweenOptions& s, const std::optional<float>& to, float* f) {
    if (!to) return;
    s.properties.push_back({[f] { return *f; }, [f](float v) { *f = v; }, *to});
}
}  // namespace

TweenOptions makeOptions(const DisplayObjectPtr& obj, const TransitionParams& p) {
    TweenOptions s;
    s.target = obj.get();
    s.alive = obj;
    s.watchAlive = true;
    s.timeMs = p.time;
    s.delayMs = p.delay;
    s.easing = p.transition;
    s.relative = p.delta;
    s.onComplete = p.onComplete;
    s.onStart = p.onStart;
    // A null object still yields options with timing and callbacks, but no properties; going on
    // would form member addresses through null.
    if (!obj) return s;
    DisplayObject* o = obj.get();
    field(s, p.x, &o->x);
    field(s, p.y, &o->y);
    field(s, p.xScale, &o->xScale);
    field(s, p.yScale, &o->yScale);
    field(s, p.alpha, &o->alpha);
    field(s, p.rotation, &o->rotation);
    // For anything but an Image, x1 to y4 are ignored without notice.
    if (auto* img = dynamic_cast<Image*>(o)) {
        CornerOffsets& c = img->path;
        field(s, p.x1, &c.x1), field(s, p.y1, &c.y1), field(s, p.x2, &c.x2), field(s, p.y2, &c.y2);
        field(s, p.x3, &c.x3), field(s, p.y3, &c.y3), field(s, p.x4, &c.x4), field(s, p.y4, &c.y4);
    }
    return s;
}

TweenId to(Tweens& tweens, const DisplayObjectPtr& obj, const TransitionParams& p) {
    return tweens.add(makeOptions(obj, p));
}

TweenId to(TweenGroup& group, const DisplayObjectPtr& obj, const TransitionParams& p) {
    return group.add(makeOptions(obj, p));
}

TweenId from(Tweens& tweens, const DisplayObjectPtr& obj, const TransitionParams& p) {
    TweenOptions s = makeOptions(obj, p);
    // Must be set before the options are moved into add.
    s.reverse = true;
    return tweens.add(std::move(s));
}

TweenId from(TweenGroup& group, const DisplayObjectPtr& obj, const TransitionParams& p) {
    TweenOptions s = makeOptions(obj, p);
    s.reverse = true;
    return group.add(std::move(s));
}

}  // namespace engine::transition
