// The base of everything drawn: position, anchor, scale, rotation, opacity, tint, blending,
// visibility, a name for finding it, touch and tap listeners, and hit-testing through transforms.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display/Affine.h"
#include "engine/display/Color.h"
#include "engine/display/TouchEvent.h"

namespace engine {

class Group;
class Stage;
class RenderContext;
struct Texture;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Fields a screen sets directly, as on a mobile engine.
    float x = 0, y = 0;
    float anchorX = 0.5f, anchorY = 0.5f;  // 0..1 of the object's own size; groups ignore them
    float xScale = 1, yScale = 1;
    float rotation = 0;  // degrees, clockwise
    float alpha = 1;
    bool isVisible = true;
    bool isHitTestable = false;  // receives touches even when invisible or fully transparent
    std::string name;
    BlendMode blendMode = BlendMode::Normal;
    // The fill of rectangles, the tint of images, the colour of text.
    Color fillColor;

    void setFillColor(float r, float g, float b, float a = 1) { fillColor = {r, g, b, a}; }
    void setFillColor(const Color& c) { fillColor = c; }
    void translate(float dx, float dy) { x += dx, y += dy; }
    void scale(float sx, float sy) { xScale *= sx, yScale *= sy; }

    // Listeners return true to stop the event going to the objects below.
    std::function<bool(const TouchEvent&)> onTouch;
    std::function<bool(const TapEvent&)> onTap;
    // A tap listener's pressed look: true while a touch that can still become its tap is down on
    // it, false once that is over (lifted, cancelled, strayed, taken by a scroll). The stage
    // calls it; `engine::addPressedLook` gives the kit's look.
    std::function<void(bool pressed)> onPressed;

    // Size in the object's own units, before scaling.
    virtual float width() const { return 0; }
    virtual float height() const { return 0; }
    virtual void setSize(float w, float h) {}
    float contentWidth() const { return contentBounds().width(); }
    float contentHeight() const { return contentBounds().height(); }

    // The text an object shows, for tests and tools that look for it.
    virtual std::optional<std::string> textContent() const { return std::nullopt; }

    Group* parent() const { return m_parent; }
    // The stage this object is on, or nullptr while it is not on one.
    Stage* stage();
    void removeSelf();
    void toFront();
    void toBack();

    Affine localTransform() const { return Affine::make(x, y, rotation, xScale, yScale); }
    // From this object's own coordinates to content coordinates, through every parent.
    Affine worldTransform() const;
    Point localToContent(float lx, float ly) const { return worldTransform().apply(lx, ly); }
    Point contentToLocal(float cx, float cy) const {
        return worldTransform().inverse().apply(cx, cy);
    }
    // The box around the object in its own coordinates (anchor applied).
    virtual Bounds localBounds() const;
    // The axis-aligned box around the object on screen, in content coordinates.
    virtual Bounds contentBounds() const;
    Bounds boundsIn(const Affine& toSpace) const;

    // Whether a content point falls on the object, ignoring visibility.
    virtual bool containsContentPoint(float cx, float cy) const;
    // Visible, or hit-testable, along the whole parent chain.
    bool receivesHits() const;

    // Drawing: world maps the object's coordinates to content coordinates.
    virtual void draw(RenderContext& rc, const Affine& world, float alpha) const {}
    virtual bool isGroup() const { return false; }
    // Every picture read from a file that this object and its children hold, shown or not
    // (once per holder).
    virtual void forEachPicture(
        const std::function<void(const std::shared_ptr<Texture>&)>& f) const {}

private:
    friend class Group;
    friend class Stage;
    Group* m_parent = nullptr;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace engine
