// The root of the display tree. It delivers touches topmost first (a listener returning true
// stops them), keeps the touch focus, recognises taps, and holds a system layer that is drawn
// and hit above everything else (the device's alert lives there).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/display/Group.h"

namespace engine {

class Stage : public Group {
public:
    Stage();
    ~Stage() override;

    Group& systemLayer() { return *m_system; }
    const GroupPtr& systemLayerPtr() const { return m_system; }

    // Routes one touch event (content coordinates) to the focused object or, without focus,
    // to the objects under the finger. An ended touch that stayed put is also a tap.
    void dispatchTouch(TouchPhase phase, float x, float y, int64_t id, uint64_t timeMs);

    // The object gets the rest of the touch, whatever is under the finger. With no id, the touch
    // being delivered now (or every touch in progress). nullptr releases the focus.
    void setFocus(DisplayObject* obj, int64_t touchId = ANY_TOUCH);
    DisplayObject* focus(int64_t touchId) const;
    // Gives the rest of a touch to obj: the object that held it gets a cancelled phase.
    void takeFocus(DisplayObject* obj, const TouchEvent& event);
    // Ends every touch in progress with a cancelled phase (the window lost focus, a scene left).
    void cancelAllTouches();
    void cancelTouch(int64_t touchId);

    // Objects under a content point that take touches (or taps), topmost first.
    std::vector<DisplayObject*> hitTest(float x, float y, bool taps = false);

    static constexpr int64_t ANY_TOUCH = -1;
    // A touch that moves farther than this (points) between began and ended is not a tap.
    static constexpr float TAP_SLOP = 10.f;

    void draw(RenderContext& rc, const Affine& world, float alpha) const override;
    DisplayObject* findAnywhere(const std::string& name) const;

private:
    struct Touch {
        float xStart = 0, yStart = 0;
        float maxDistance = 0;
        std::weak_ptr<DisplayObject> focus;
        // Objects that got the began phase and are owed a cancel if someone takes the touch.
        std::vector<std::weak_ptr<DisplayObject>> began;
        // The tap listener showing its pressed look for this touch.
        std::weak_ptr<DisplayObject> pressed;
    };
    enum class Hits { Touches, Taps, Either };
    bool deliver(DisplayObject* obj, const TouchEvent& e);
    void collectHits(DisplayObject* obj, float x, float y, Hits kind,
                     std::vector<DisplayObject*>& out);
    std::vector<DisplayObject*> hits(float x, float y, Hits kind);
    // The topmost tap listener under a new touch shows itself pressed, unless something above it
    // (or the one that took the touch) comes first.
    void pressTapTarget(Touch& t, float x, float y, const DisplayObject* taker);
    void releasePressed(Touch& t);

    GroupPtr m_system;
    std::map<int64_t, Touch> m_touches;
    int64_t m_dispatching = ANY_TOUCH;
};

}  // namespace engine
