/*
 * Keeps an ordered list of shared children, each with a raw pointer back to its group, and walks
 * that list to measure, hit-test, draw and search. Adding or removing a child updates the list and
 * the back pointer together, so a child belongs to one group at a time. Callers count from 1,
 * while the vector counts from 0. Transforms and alpha are multiplied on the way down the tree,
 * and the clip cuts measuring, hits and drawing alike.
 */
#include "engine/display/Group.h"

#include <algorithm>

#include "engine/display/RenderContext.h"

namespace engine {

// Children may outlive the group through other shared pointers, so their raw parent pointers are
// cleared before they dangle.
Group::~Group() {
    for (auto& c : m_children) c->m_parent = nullptr;
}

void Group::insertAt(int index, DisplayObjectPtr obj) {
    if (!obj || obj.get() == this) return;
    // Keep the object alive while it moves from its old group to this one.
    DisplayObjectPtr keep = obj;
    if (obj->m_parent) obj->m_parent->remove(obj.get());
    // Clamped only after the removal, which may have shortened this same list: moving the first of
    // three children to index 4 leaves two, so 4 becomes 3 and the object lands last.
    index = std::clamp(index, 1, numChildren() + 1);
    m_children.insert(m_children.begin() + (index - 1), obj);
    obj->m_parent = this;
}

bool Group::remove(DisplayObject* obj) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [obj](const DisplayObjectPtr& c) { return c.get() == obj; });
    if (it == m_children.end()) return false;
    // Holds a reference across the erase; the list's own may be the last, and the parent pointer
    // is still to be cleared.
    DisplayObjectPtr keep = *it;
    m_children.erase(it);
    keep->m_parent = nullptr;
    return true;
}

DisplayObjectPtr Group::removeAt(int index) {
    DisplayObjectPtr c = childPtr(index);
    if (c) remove(c.get());
    return c;
}

void Group::removeAll() {
    // The group is already empty when the old list goes out of scope and releases the children
    // nobody else holds. The clear is needed because a moved-from vector has no promised content.
    auto old = std::move(m_children);
    m_children.clear();
    for (auto& c : old) c->m_parent = nullptr;
}

DisplayObject* Group::child(int index) const {
    return childPtr(index).get();
}

DisplayObjectPtr Group::childPtr(int index) const {
    if (index < 1 || index > numChildren()) return nullptr;
    return m_children[index - 1];
}

int Group::indexOf(const DisplayObject* obj) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == obj) return static_cast<int>(i) + 1;
    return 0;
}

void Group::toFront(DisplayObject* obj) {
    int i = indexOf(obj);
    if (i == 0) return;
    // The copy keeps the child alive between erase and reinsertion. Its parent pointer stays,
    // since only the order changes.
    DisplayObjectPtr keep = m_children[i - 1];
    m_children.erase(m_children.begin() + (i - 1));
    m_children.push_back(keep);
}

void Group::toBack(DisplayObject* obj) {
    int i = indexOf(obj);
    if (i == 0) return;
    DisplayObjectPtr keep = m_children[i - 1];
    m_children.erase(m_children.begin() + (i - 1));
    m_children.insert(m_children.begin(), keep);
}

namespace {
void unite(Bounds& acc, bool& any, const Bounds& b) {
    // The first box replaces acc outright, so the starting value of acc never stretches the
    // result.
    if (!any) {
        acc = b;
        any = true;
        return;
    }
    acc.xMin = std::min(acc.xMin, b.xMin), acc.yMin = std::min(acc.yMin, b.yMin);
    acc.xMax = std::max(acc.xMax, b.xMax), acc.yMax = std::max(acc.yMax, b.yMax);
}

Bounds intersect(const Bounds& a, const Bounds& b) {
    Bounds r{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax),
             std::min(a.yMax, b.yMax)};
    // Boxes that do not meet collapse to zero size instead of a negative one: 0..10 and 20..30
    // give 20..10, which becomes 20..20.
    if (r.xMax < r.xMin) r.xMax = r.xMin;
    if (r.yMax < r.yMin) r.yMax = r.yMin;
    return r;
}
}  // namespace

Bounds Group::localBounds() const {
    return localBoundsIn(Affine{});
}

Bounds Group::localBoundsIn(const Affine& m) const {
    return childBoundsIn(m).value_or(Bounds{});
}

std::optional<Bounds> Group::childBoundsIn(const Affine& m) const {
    Bounds acc;
    bool any = false;
    for (const auto& c : m_children) {
        if (!c->isVisible) continue;
        // The child's full transform to the target space is handed down, so nested groups are not
        // measured as a box of a box.
        Affine cm = m * c->localTransform();
        if (c->isGroup()) {
            // A group with nothing in it has no place to add: it must not stretch the box to
            // its own origin.
            auto b = static_cast<const Group&>(*c).childBoundsIn(cm);
            if (b) unite(acc, any, *b);
        } else {
            unite(acc, any, c->boundsIn(cm));
        }
    }
    // The clip limits the children's box, and stands in for it when no child adds one, so a
    // clipped group always has a place.
    if (m_clip) {
        Bounds clipBox = boxOf(*m_clip, m);
        acc = any ? intersect(acc, clipBox) : clipBox;
        any = true;
    }
    if (!any) return std::nullopt;
    return acc;
}

Bounds Group::boxOf(const Bounds& r, const Affine& m) {
    // All four corners are mapped because a rotation can make any of them the extreme: a 1 x 1
    // square turned by 45 degrees spans about 1.41 both ways.
    Point pts[4] = {m.apply(r.xMin, r.yMin), m.apply(r.xMax, r.yMin), m.apply(r.xMax, r.yMax),
                    m.apply(r.xMin, r.yMax)};
    Bounds b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Point& p : pts) {
        b.xMin = std::min(b.xMin, p.x), b.yMin = std::min(b.yMin, p.y);
        b.xMax = std::max(b.xMax, p.x), b.yMax = std::max(b.yMax, p.y);
    }
    return b;
}

Bounds Group::contentBounds() const {
    return localBoundsIn(worldTransform());
}

bool Group::containsContentPoint(float cx, float cy) const {
    if (m_clip) {
        Point p = contentToLocal(cx, cy);
        if (!m_clip->contains(p.x, p.y)) return false;
    }
    for (const auto& c : m_children)
        if (c->isVisible && c->containsContentPoint(cx, cy)) return true;
    return false;
}

void Group::draw(RenderContext& rc, const Affine& world, float parentAlpha) const {
    // Declared outside the if so that the scope lasts through the child loop below, nested groups
    // included.
    std::optional<RenderContext::ClipScope> scope;
    if (m_clip) {
        Bounds box = boxOf(*m_clip, world);
        // A strip scrolled out of sight, or clipped to nothing, draws none of its children.
        if (box.empty() || !rc.canTouch(box)) return;
        scope.emplace(rc, box);
    }
    for (const auto& c : m_children) {
        // The alpha passed in already includes this group's own: a group at 0.5 with a child at
        // 0.5 draws the child at 0.25. A child at 0 is skipped with its whole subtree.
        if (!c->isVisible || c->alpha <= 0) continue;
        c->draw(rc, world * c->localTransform(), parentAlpha * c->alpha);
    }
}

DisplayObject* Group::find(const std::string& n) const {
    // Each child's descendants are searched before its next sibling, so of equal names the first
    // in that order wins.
    for (const auto& c : m_children) {
        if (c->name == n) return c.get();
        if (c->isGroup())
            if (DisplayObject* f = static_cast<const Group&>(*c).find(n)) return f;
    }
    return nullptr;
}

void Group::forEachPicture(const std::function<void(const std::shared_ptr<Texture>&)>& f) const {
    // Hidden and fully transparent children are visited too, unlike in draw.
    for (const DisplayObjectPtr& c : m_children) c->forEachPicture(f);
}

}  // namespace engine
