#include "engine/widget/PressedLook.h"

#include <memory>
#include <vector>

#include "engine/display/Group.h"

namespace engine {

namespace {
struct Saved {
    std::weak_ptr<DisplayObject> obj;
    Color color;   // before the press
    Color shaded;  // what the press set
};

// The look's state lives in the listener, so an object carries nothing extra when untouched.
struct LookState {
    PressedLookOptions options;
    bool on = false;
    float xScale = 1, yScale = 1;  // before the press
    float pressedX = 1, pressedY = 1;
    std::vector<Saved> colors;
};

void collect(DisplayObject& obj, std::vector<Saved>& out) {
    out.push_back({obj.weak_from_this(), obj.fillColor, obj.fillColor});
    if (!obj.isGroup()) return;
    auto& g = static_cast<Group&>(obj);
    for (int i = 1; i <= g.numChildren(); ++i) collect(*g.child(i), out);
}

}  // namespace

void addPressedLook(DisplayObject& obj, PressedLookOptions options) {
    auto state = std::make_shared<LookState>();
    state->options = options;
    std::weak_ptr<DisplayObject> self = obj.weak_from_this();
    obj.onPressed = [state, self](bool pressed) {
        auto o = self.lock();
        if (!o || pressed == state->on) return;
        state->on = pressed;
        if (pressed) {
            state->xScale = o->xScale, state->yScale = o->yScale;
            o->xScale = state->pressedX = o->xScale * state->options.scale;
            o->yScale = state->pressedY = o->yScale * state->options.scale;
            state->colors.clear();
            collect(*o, state->colors);
            const float k = state->options.shade;
            for (Saved& s : state->colors) {
                s.shaded = {s.color.r * k, s.color.g * k, s.color.b * k, s.color.a};
                if (auto p = s.obj.lock()) p->fillColor = s.shaded;
            }
        } else {
            // Only what the press set goes back: a tween or a handler that changed a value
            // meanwhile keeps its own.
            if (o->xScale == state->pressedX && o->yScale == state->pressedY)
                o->xScale = state->xScale, o->yScale = state->yScale;
            for (const Saved& s : state->colors)
                if (auto p = s.obj.lock(); p && p->fillColor == s.shaded) p->fillColor = s.color;
            state->colors.clear();
        }
    };
}

}  // namespace engine
