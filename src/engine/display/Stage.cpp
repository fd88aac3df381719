/*
 * Turns raw touches into touch, pressed and tap callbacks on the display tree. A began phase opens
 * a record in m_touches, later phases find it by id, and an ended or cancelled one erases it. The
 * record holds the focus, the objects owed a cancel, the farthest distance moved and the pressed
 * object, all objects by weak pointer. Listeners may call back in and change the same map, so
 * dispatchTouch looks its record up again after delivering.
 */
#include "engine/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace engine {

Stage::Stage() : m_system(std::make_shared<Group>()) {
    m_system->name = "systemLayer";
    // The system layer hangs off the stage without being one of its children, so that nothing
    // inserted later can rise above it.
    m_system->m_parent = this;
}

Stage::~Stage() {
    // systemLayerPtr() shares ownership, so the layer can outlive the stage and must not keep
    // pointing to it.
    m_system->m_parent = nullptr;
}

void Stage::draw(RenderContext& rc, const Affine& world, float alpha) const {
    Group::draw(rc, world, alpha);
    if (m_system->isVisible) m_system->draw(rc, world * m_system->localTransform(), alpha);
}

void Stage::collectHits(DisplayObject* obj, float x, float y, Hits kind,
                        std::vector<DisplayObject*>& out) {
    // isHitTestable keeps an object hittable while hidden or at zero alpha; without it the object
    // is skipped along with its children.
    if (!obj->isVisible && !obj->isHitTestable) return;
    if (obj->alpha <= 0 && !obj->isHitTestable) return;
    if (obj->isGroup()) {
        auto* g = static_cast<Group*>(obj);
        if (g->clip()) {
            Point p = g->contentToLocal(x, y);
            if (!g->clip()->contains(p.x, p.y)) return;
        }
        // Copy: a listener may rearrange the children while the list is in use.
        auto kids = g->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            collectHits(it->get(), x, y, kind, out);
    }
    const bool listens = kind == Hits::Taps      ? static_cast<bool>(obj->onTap)
                         : kind == Hits::Touches ? static_cast<bool>(obj->onTouch)
                                                 : obj->onTap || obj->onTouch;
    // Added after its children, so a listening group comes behind them in the list.
    if (listens && obj->containsContentPoint(x, y)) out.push_back(obj);
}

std::vector<DisplayObject*> Stage::hitTest(float x, float y, bool taps) {
    return hits(x, y, taps ? Hits::Taps : Hits::Touches);
}

std::vector<DisplayObject*> Stage::hits(float x, float y, Hits kind) {
    std::vector<DisplayObject*> out;
    collectHits(m_system.get(), x, y, kind, out);
    auto kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) collectHits(it->get(), x, y, kind, out);
    return out;
}

// Searches with Either so that a taker listening only for touches is in the list and can stop the
// search. The first object with onTap decides: if it has no onPressed, nothing lower is pressed
// instead. Since onTap is tested before the taker, a taker that also listens for taps is still
// pressed.
void Stage::pressTapTarget(Touch& t, float x, float y, const DisplayObject* taker) {
    for (DisplayObject* obj : hits(x, y, Hits::Either)) {
        if (obj->onTap) {
            if (!obj->onPressed) return;
            t.pressed = obj->weak_from_this();
            DisplayObjectPtr keep = obj->shared_from_this();
            auto fn = obj->onPressed;
            fn(true);
            return;
        }
        if (obj == taker) return;
    }
}

void Stage::releasePressed(Touch& t) {
    auto p = t.pressed.lock();
    t.pressed.reset();
    if (!p) return;
    auto fn = p->onPressed;
    if (fn) fn(false);
}

bool Stage::deliver(DisplayObject* obj, const TouchEvent& e) {
    TouchEvent copy = e;
    copy.target = obj;
    // The listener may remove the object; keep it alive for the call.
    DisplayObjectPtr keep = obj->shared_from_this();
    auto fn = obj->onTouch;
    return fn && fn(copy);
}

void Stage::dispatchTouch(TouchPhase phase, float x, float y, int64_t id, uint64_t timeMs) {
    if (phase == TouchPhase::Began) {
        // A touch whose end never came is over now: its holders hear of it first.
        if (m_touches.count(id)) cancelTouch(id);
        m_touches[id] = Touch{x, y, 0, {}, {}};
    } else if (!m_touches.count(id)) {
        return;  // a move or end of a touch that never began here (it began off the window)
    }
    Touch& t = m_touches[id];
    // The farthest point counts, not the last: a finger that goes from x 100 to 115 and lifts back
    // at 100 has moved 15, over TAP_SLOP, so it makes no tap.
    t.maxDistance = std::max(t.maxDistance, std::hypot(x - t.xStart, y - t.yStart));
    TouchEvent e{phase, x, y, t.xStart, t.yStart, id, timeMs, nullptr};
    // Copied out, because a listener can cancel the touch and erase the record t refers to.
    float xStart = t.xStart, yStart = t.yStart, moved = t.maxDistance;

    int64_t outer = m_dispatching;
    m_dispatching = id;
    // The object that took the end of the touch: if it leaves the stage because of it (an alert
    // closing, a screen going), what it uncovered must not take the same finger as a tap.
    std::shared_ptr<DisplayObject> taker;
    // A focus holder that died or left the stage is passed over, and the touch goes to what is
    // under the finger.
    if (auto f = t.focus.lock(); f && f->stage() == this) {
        deliver(f.get(), e);
        taker = f;
    } else {
        for (DisplayObject* obj : hitTest(x, y)) {
            auto holder = obj->weak_from_this();
            // Noted before the call, so a takeFocus made inside the listener already owes this
            // object its cancel.
            if (phase == TouchPhase::Began && m_touches.count(id))
                m_touches[id].began.push_back(holder);
            DisplayObjectPtr keep = obj->shared_from_this();
            if (deliver(obj, e)) {
                taker = keep;
                break;
            }
            // A listener that took the focus owns the touch from now on.
            if (m_touches.count(id) && !m_touches[id].focus.expired()) break;
        }
    }
    m_dispatching = outer;
    const bool takerLeft = taker && taker->stage() != this;

    // Gone if a listener cancelled the touch. Releasing forgets the pressed object, so sliding
    // back onto it does not press it again.
    if (auto it = m_touches.find(id); it != m_touches.end()) {
        Touch& now = it->second;
        if (phase == TouchPhase::Began) {
            auto f = now.focus.lock();
            pressTapTarget(now, x, y, taker ? taker.get() : f.get());
        } else if (auto p = now.pressed.lock()) {
            // Lifted, or too far to be its tap any more.
            if (phase != TouchPhase::Moved || moved > TAP_SLOP || !p->containsContentPoint(x, y))
                releasePressed(now);
        }
    }

    if (phase == TouchPhase::Ended && moved <= TAP_SLOP && !takerLeft) {
        TapEvent tap{x, y, 1, nullptr};
        // Searched where the touch began, and the object must also contain the point where it
        // lifted. A listener returning false passes the tap to the next object below.
        for (DisplayObject* obj : hitTest(xStart, yStart, true)) {
            if (!obj->containsContentPoint(x, y)) continue;
            DisplayObjectPtr keep = obj->shared_from_this();
            tap.target = obj;
            auto fn = obj->onTap;
            if (fn && fn(tap)) break;
        }
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) m_touches.erase(id);
}

void Stage::setFocus(DisplayObject* obj, int64_t touchId) {
    std::weak_ptr<DisplayObject> w;
    if (obj) w = obj->weak_from_this();
    if (touchId == ANY_TOUCH) touchId = m_dispatching;
    if (touchId == ANY_TOUCH) {
        for (auto& [id, t] : m_touches) t.focus = w;
        return;
    }
    auto it = m_touches.find(touchId);
    if (it != m_touches.end()) it->second.focus = w;
}

DisplayObject* Stage::focus(int64_t touchId) const {
    auto it = m_touches.find(touchId);
    if (it == m_touches.end()) return nullptr;
    return it->second.focus.lock().get();
}

void Stage::takeFocus(DisplayObject* obj, const TouchEvent& event) {
    auto it = m_touches.find(event.id);
    if (it == m_touches.end()) return;
    TouchEvent cancel = event;
    cancel.phase = TouchPhase::Cancelled;
    // The owed list is copied and the record updated before any listener runs, so one that calls
    // back in sees the new focus.
    std::vector<std::weak_ptr<DisplayObject>> owed = it->second.began;
    if (auto f = it->second.focus.lock()) owed.push_back(f);
    it->second.focus = obj ? obj->weak_from_this() : std::weak_ptr<DisplayObject>{};
    it->second.began.clear();
    releasePressed(it->second);
    // The old focus holder may also be in the began list; this keeps it from getting two cancels.
    std::vector<DisplayObject*> done;
    for (auto& w : owed) {
        auto o = w.lock();
        if (!o || o.get() == obj || std::find(done.begin(), done.end(), o.get()) != done.end())
            continue;
        done.push_back(o.get());
        deliver(o.get(), cancel);
    }
}

void Stage::cancelTouch(int64_t id) {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return;
    releasePressed(it->second);
    // Copied and erased before the cancels go out, so a listener cancelling the same id again
    // finds nothing.
    Touch t = it->second;
    m_touches.erase(it);
    // The record keeps no latest position, so the cancel carries the start point twice, and time
    // 0.
    TouchEvent e{TouchPhase::Cancelled, t.xStart, t.yStart, t.xStart, t.yStart, id, 0, nullptr};
    if (auto f = t.focus.lock()) {
        deliver(f.get(), e);
        return;
    }
    for (auto& w : t.began)
        if (auto o = w.lock()) deliver(o.get(), e);
}

void Stage::cancelAllTouches() {
    // Ids are collected first, since cancelTouch erases from the map.
    std::vector<int64_t> ids;
    for (const auto& [id, t] : m_touches) ids.push_back(id);
    for (int64_t id : ids) cancelTouch(id);
}

DisplayObject* Stage::findAnywhere(const std::string& n) const {
    if (DisplayObject* f = m_system->find(n)) return f;
    return find(n);
}

}  // namespace engine
