// A group of display objects drawn in order (the last on top), with insertion at an index,
// bringing to front or back, and an optional clip rectangle for scroll views and crops.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

class Group : public DisplayObject {
public:
    Group() = default;
    ~Group() override;

    // Inserts on top (or at a 1-based index); an object already in a group leaves it first.
    template <typename T>
    std::shared_ptr<T> insert(std::shared_ptr<T> obj) {
        insertAt(numChildren() + 1, obj);
        return obj;
    }
    template <typename T>
    std::shared_ptr<T> insert(int index, std::shared_ptr<T> obj) {
        insertAt(index, obj);
        return obj;
    }
    void insertAt(int index, DisplayObjectPtr obj);
    // Removes the child (keeping it alive for whoever still holds it); false if not a child.
    bool remove(DisplayObject* obj);
    // Removes the 1-based child index.
    DisplayObjectPtr removeAt(int index);
    void removeAll();
    int numChildren() const { return static_cast<int>(m_children.size()); }
    // 1-based, as the screens count; nullptr out of range.
    DisplayObject* child(int index) const;
    DisplayObjectPtr childPtr(int index) const;
    const std::vector<DisplayObjectPtr>& children() const { return m_children; }
    int indexOf(const DisplayObject* obj) const;  // 1-based, 0 when absent
    using DisplayObject::toBack;
    using DisplayObject::toFront;
    void toFront(DisplayObject* obj);
    void toBack(DisplayObject* obj);

    // Children are drawn and hit only inside this rectangle of the group's own coordinates.
    void setClip(float x, float y, float w, float h) { m_clip = Bounds{x, y, x + w, y + h}; }
    void clearClip() { m_clip.reset(); }
    const std::optional<Bounds>& clip() const { return m_clip; }

    // The group's size is the box of its children.
    float width() const override { return localBounds().width(); }
    float height() const override { return localBounds().height(); }
    Bounds localBounds() const override;
    Bounds contentBounds() const override;
    bool containsContentPoint(float cx, float cy) const override;
    void draw(RenderContext& rc, const Affine& world, float alpha) const override;
    bool isGroup() const override { return true; }
    void forEachPicture(
        const std::function<void(const std::shared_ptr<Texture>&)>& f) const override;

    // Depth-first search by name, this group first.
    DisplayObject* find(const std::string& name) const;
    // The box of the children mapped through m (this group's coordinates to some space).
    Bounds localBoundsIn(const Affine& m) const;
    // The same box, or nothing when no visible child (at any depth) has a place.
    std::optional<Bounds> childBoundsIn(const Affine& m) const;
    static Bounds boxOf(const Bounds& r, const Affine& m);

private:
    std::vector<DisplayObjectPtr> m_children;
    std::optional<Bounds> m_clip;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace engine
