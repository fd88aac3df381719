// A clipped view whose content is dragged with the finger, horizontally, vertically or both
// (locked to one axis per drag), glides on with momentum, and is held or bounced back at its
// ends. A touch that moves past a few points is a scroll: the child under the finger gets the
// cancelled phase and the view takes the touch; one that stays put is left to the child.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/widget/WidgetContext.h"

namespace engine {

enum class ScrollPhase { Began, Moved, Ended };

struct ScrollEvent {
    ScrollPhase phase;
    float x, y;  // the content position, as getContentPosition
};

struct ScrollViewOptions {
    std::string id{};
    float left = 0, top = 0;
    float width = 320, height = 480;
    // The scrollable size; 0 takes the box of the content's children.
    float scrollWidth = 0, scrollHeight = 0;
    float topPadding = 0, bottomPadding = 0, leftPadding = 0, rightPadding = 0;
    bool horizontalScrollDisabled = false;
    bool verticalScrollDisabled = false;
    bool isBounceEnabled = true;
    bool isLocked = false;
    // Speed kept per 1/60 s of glide.
    float friction = 0.972f;
    bool hideBackground = false;
    Color backgroundColor{1, 1, 1, 1};
    std::function<void(const ScrollEvent&)> listener{};
};

class ScrollView : public Group {
public:
    // Past this many points a touch is a drag.
    static constexpr float DRAG_THRESHOLD = 10;

    ScrollView(const WidgetContext& ctx, const ScrollViewOptions& options);

    // Children go into the content, which moves; inserting into the view itself keeps an
    // object still above the content.
    Group& content() { return *m_content; }
    template <typename T>
    std::shared_ptr<T> add(std::shared_ptr<T> obj) {
        return m_content->insert(std::move(obj));
    }

    float viewWidth() const { return m_width; }
    float viewHeight() const { return m_height; }
    void setScrollWidth(float w) { m_scrollWidth = w; }
    void setScrollHeight(float h) { m_scrollHeight = h; }
    void setIsLocked(bool locked) { m_locked = locked; }

    // The content's offset: 0, 0 at the start, negative as it scrolls up or left.
    Point getContentPosition() const { return {m_posX, m_posY}; }
    // Moves the content to an offset (clamped), at once or over timeMs.
    void scrollToPosition(float x, float y, uint64_t timeMs = 0,
                          std::function<void()> onComplete = nullptr);
    void scrollToTop(uint64_t timeMs = 0) { scrollToPosition(m_posX, 0, timeMs); }
    void scrollToBottom(uint64_t timeMs = 0) { scrollToPosition(m_posX, minY(), timeMs); }
    bool isMoving() const { return m_gliding || m_animating || m_dragging; }

    // For a child that holds a touch: whether this move is a scroll the view should take.
    bool wantsDrag(const TouchEvent& e) const;
    // The touch in progress (or the last one) began by stopping a glide: it only stops the
    // list, so a child's tap listener should let it pass.
    bool touchStoppedAGlide() const { return m_stoppedGlide; }
    // Takes the touch from whoever holds it (they get the cancelled phase) and drags from here.
    void takeFocus(const TouchEvent& e);
    // The nearest scroll view above an object, or null.
    static ScrollView* enclosing(const DisplayObject* obj);

    bool containsContentPoint(float cx, float cy) const override;

    std::function<void(const ScrollEvent&)> listener;

protected:
    // Hooks for views built on this one (the table view).
    virtual void touchBegan(const TouchEvent& e, bool stoppedAGlide) {}
    virtual void dragStarted() {}
    virtual void touchEndedInPlace(const TouchEvent& e) {}
    virtual void touchCancelled() {}

    float minX() const;
    float minY() const;
    float contentExtentX() const;
    float contentExtentY() const;
    WidgetContext m_ctx;

private:
    enum class Axis { None, Horizontal, Vertical };
    struct Sample {
        uint64_t t;
        float x, y;
    };
    bool handleTouch(const TouchEvent& e);
    void startDrag(const TouchEvent& e);
    void dragTo(float fx, float fy, uint64_t t);
    void release(uint64_t t);
    void onFrame(const FrameEvent& f);
    void settleIfOutside();
    void place();
    float rubber(float pos, float lo, float hi) const;
    float fingerScale() const;
    void notify(ScrollPhase phase);
    bool canScrollX() const { return !m_hDisabled && (!m_dragging || m_axis != Axis::Vertical); }
    bool canScrollY() const { return !m_vDisabled && (!m_dragging || m_axis != Axis::Horizontal); }

    std::shared_ptr<Rect> m_background;
    std::shared_ptr<Group> m_content;
    float m_width, m_height;
    float m_scrollWidth, m_scrollHeight;
    float m_padTop, m_padBottom, m_padLeft, m_padRight;
    bool m_hDisabled, m_vDisabled, m_bounce, m_locked;
    float m_friction;

    float m_posX = 0, m_posY = 0;
    bool m_tracking = false, m_dragging = false;
    Axis m_axis = Axis::None;
    int64_t m_touchId = 0;
    float m_fingerX = 0, m_fingerY = 0;  // where the drag took hold
    float m_grabX = 0, m_grabY = 0;      // the content position then
    std::deque<Sample> m_samples;

    bool m_gliding = false;
    bool m_stoppedGlide = false;
    float m_vx = 0, m_vy = 0;  // points per ms

    bool m_animating = false;
    float m_fromX = 0, m_fromY = 0, m_toX = 0, m_toY = 0;
    uint64_t m_animStart = 0, m_animMs = 0;
    std::function<void()> m_animDone;

    FrameGroup m_frameCallbacks;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace engine
