/*
 * Finds an object's place, extent and touchability by walking up its parent chain, and leaves
 * removal and reordering to the parent group.
 */
#include "engine/display/DisplayObject.h"

#include <algorithm>

#include "engine/display/Group.h"
#include "engine/display/Stage.h"

namespace engine {

Stage* DisplayObject::stage() {
    DisplayObject* o = this;
    while (o->m_parent) o = o->m_parent;
    // A detached tree ends in an object that is no stage, and the cast then gives nullptr.
    return dynamic_cast<Stage*>(o);
}

void DisplayObject::removeSelf() {
    if (m_parent) m_parent->remove(this);
}

void DisplayObject::toFront() {
    if (m_parent) m_parent->toFront(this);
}

void DisplayObject::toBack() {
    if (m_parent) m_parent->toBack(this);
}

Affine DisplayObject::worldTransform() const {
    Affine m = localTransform();
    // Parents multiply on the left, so a point passes through the object's own transform first.
    for (const Group* p = m_parent; p; p = p->m_parent) m = p->localTransform() * m;
    return m;
}

Bounds DisplayObject::localBounds() const {
    float w = width(), h = height();
    // Width 100 with anchorX 0.5 spans -50 to 50.
    return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

Bounds DisplayObject::boundsIn(const Affine& m) const {
    return Group::boxOf(localBounds(), m);
}

Bounds DisplayObject::contentBounds() const {
    return boundsIn(worldTransform());
}

bool DisplayObject::containsContentPoint(float cx, float cy) const {
    Affine m = worldTransform();
    // A transform flattened by a scale of 0 has no inverse, so no point hits.
    if (m.determinant() == 0) return false;
    Point p = m.inverse().apply(cx, cy);
    return localBounds().contains(p.x, p.y);
}

bool DisplayObject::receivesHits() const {
    for (const DisplayObject* o = this; o; o = o->m_parent) {
        bool shown = o->isVisible && o->alpha > 0;
        // isHitTestable on a child does not make up for a hidden parent without it.
        if (!shown && !o->isHitTestable) return false;
    }
    return true;
}

}  // namespace engine
