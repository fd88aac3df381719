/*
 * Moves a clipped content group by touch, by its own momentum or by a timed animation. The
 * position (m_posX, m_posY) is shared by all three: 0 is the start, and scrolling on makes it
 * negative, down to minX and minY. A touch goes from handleTouch through startDrag and dragTo to
 * release, which starts a glide or settles the content back into range; onFrame then advances
 * whichever is running. A drag comes before an animation, and an animation before a glide. Each
 * change of position must be followed by place(), which moves the group.
 */
#include "engine/widget/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Stage.h"

namespace engine {

namespace {
constexpr float kFrameMs = 1000.0f / 60.0f;
// Velocity is read from the last 100 ms of the drag; a finger that stopped before lifting
// does not fling.
constexpr uint64_t kSampleWindowMs = 100;
constexpr float kStopSpeed = 0.01f;  // points per ms
constexpr uint64_t kSettleMs = 300;
}  // namespace

ScrollView::ScrollView(const WidgetContext& ctx, const ScrollViewOptions& o)
    : listener(o.listener),
      m_ctx(ctx),
      m_width(o.width),
      m_height(o.height),
      m_scrollWidth(o.scrollWidth),
      m_scrollHeight(o.scrollHeight),
      m_padTop(o.topPadding),
      m_padBottom(o.bottomPadding),
      m_padLeft(o.leftPadding),
      m_padRight(o.rightPadding),
      m_hDisabled(o.horizontalScrollDisabled),
      m_vDisabled(o.verticalScrollDisabled),
      m_bounce(o.isBounceEnabled),
      m_locked(o.isLocked),
      m_friction(std::clamp(o.friction, 0.0f, 0.999f)),
      m_frameCallbacks(ctx.frames) {
    name = o.id;
    x = o.left;
    y = o.top;
    m_background = std::make_shared<Rect>(m_width, m_height);
    m_background->anchorX = m_background->anchorY = 0;
    m_background->fillColor = o.backgroundColor;
    // Only the alpha goes to 0; the rectangle stays in the view.
    if (o.hideBackground) m_background->fillColor.a = 0;
    insert(m_background);
    m_content = std::make_shared<Group>();
    insert(m_content);
    setClip(0, 0, m_width, m_height);
    place();
    onTouch = [this](const TouchEvent& e) { return handleTouch(e); };
    m_frameCallbacks.add([this](const FrameEvent& f) { onFrame(f); });
}

// Finds the nearest scroll view above the object. The search starts at the parent, so a view given
// as the object does not find itself.
ScrollView* ScrollView::enclosing(const DisplayObject* obj) {
    for (Group* p = obj ? obj->parent() : nullptr; p; p = p->parent())
        if (auto* sv = dynamic_cast<ScrollView*>(p)) return sv;
    return nullptr;
}

// Tests the view's own window and not its children, since the content usually reaches far beyond
// it.
bool ScrollView::containsContentPoint(float cx, float cy) const {
    Point p = contentToLocal(cx, cy);
    return p.x >= 0 && p.y >= 0 && p.x <= m_width && p.y <= m_height;
}

// A scroll size set in the options wins. Otherwise the content is measured at each call, so the
// range follows children added later.
float ScrollView::contentExtentX() const {
    float w = m_scrollWidth > 0 ? m_scrollWidth : std::max(0.0f, m_content->localBounds().xMax);
    return w + m_padLeft + m_padRight;
}

float ScrollView::contentExtentY() const {
    float h = m_scrollHeight > 0 ? m_scrollHeight : std::max(0.0f, m_content->localBounds().yMax);
    return h + m_padTop + m_padBottom;
}

// The lowest position allowed: a view 320 wide with an extent of 500 gives -180. Content that fits
// gives 0, so the range is never reversed, as the clamps need.
float ScrollView::minX() const {
    return std::min(0.0f, m_width - contentExtentX());
}
float ScrollView::minY() const {
    return std::min(0.0f, m_height - contentExtentY());
}

void ScrollView::place() {
    m_content->x = m_padLeft + m_posX;
    m_content->y = m_padTop + m_posY;
}

void ScrollView::notify(ScrollPhase phase) {
    if (listener) listener(ScrollEvent{phase, m_posX, m_posY});
}

// Measured from where the touch began. Movement along a disabled axis does not count, so an upward
// swipe over a horizontal-only view never becomes its drag.
bool ScrollView::wantsDrag(const TouchEvent& e) const {
    if (m_locked) return false;
    const float dx = e.x - e.xStart, dy = e.y - e.yStart;
    return (!m_hDisabled && std::fabs(dx) > DRAG_THRESHOLD) ||
           (!m_vDisabled && std::fabs(dy) > DRAG_THRESHOLD);
}

// For a child, such as a button, that gives up its touch in mid-drag. The view may not have seen
// this touch begin, so it reports the began phase itself, and it sets m_tracking so that
// handleTouch accepts the phases that follow.
void ScrollView::takeFocus(const TouchEvent& e) {
    if (!m_tracking) notify(ScrollPhase::Began);
    m_tracking = true;
    m_gliding = m_animating = false;
    startDrag(e);
}

void ScrollView::startDrag(const TouchEvent& e) {
    const float dx = std::fabs(e.x - e.xStart), dy = std::fabs(e.y - e.yStart);
    // With both directions free the larger movement decides: 12 across and 5 down is horizontal,
    // and a tie is vertical.
    if (m_hDisabled)
        m_axis = Axis::Vertical;
    else if (m_vDisabled)
        m_axis = Axis::Horizontal;
    else
        m_axis = dx > dy ? Axis::Horizontal : Axis::Vertical;
    m_dragging = true;
    m_touchId = e.id;
    // Grab where the finger is now, so the content does not jump by the threshold.
    m_fingerX = e.x;
    m_fingerY = e.y;
    m_grabX = m_posX;
    m_grabY = m_posY;
    m_samples.clear();
    m_samples.push_back({e.timeMs, e.x, e.y});
    if (Stage* s = stage()) s->takeFocus(this, e);
    dragStarted();
}

// Past an end the content follows at half the distance: with a range of -180 to 0, a position of
// 40 becomes 20 and -220 becomes -200. Without bounce it stops at the end.
float ScrollView::rubber(float pos, float lo, float hi) const {
    if (pos > hi) return m_bounce ? hi + (pos - hi) * 0.5f : hi;
    if (pos < lo) return m_bounce ? lo + (pos - lo) * 0.5f : lo;
    return pos;
}

// Content points per screen point: a view drawn scaled (during a zoom transition, say) still
// moves its content exactly under the finger.
float ScrollView::fingerScale() const {
    // The determinant is the area scale, so its root is the scale of a length: drawn at half size
    // it is 0.25, giving a factor of 2. A view collapsed to nothing falls back to 1 and avoids a
    // division by zero.
    const float det = std::fabs(worldTransform().determinant());
    return det > 0 ? 1.0f / std::sqrt(det) : 1.0f;
}

void ScrollView::dragTo(float fx, float fy, uint64_t t) {
    const float k = fingerScale();
    // Worked out from the grab point and not from the last position, so the halving in rubber is
    // not applied again at each move.
    if (canScrollX()) m_posX = rubber(m_grabX + (fx - m_fingerX) * k, minX(), 0);
    if (canScrollY()) m_posY = rubber(m_grabY + (fy - m_fingerY) * k, minY(), 0);
    place();
    m_samples.push_back({t, fx, fy});
    // Two samples are kept however old they are, since release needs a pair to find a speed.
    while (m_samples.size() > 2 && m_samples.back().t - m_samples.front().t > kSampleWindowMs)
        m_samples.pop_front();
    notify(ScrollPhase::Moved);
}

void ScrollView::release(uint64_t t) {
    m_vx = m_vy = 0;
    if (m_samples.size() >= 2) {
        const Sample &a = m_samples.front(), &b = m_samples.back();
        // The first test rules out a division by zero, the second a finger that rested before
        // lifting. A move of 50 points in 100 ms gives 0.5 points per ms at a factor of 1.
        if (b.t > a.t && t - b.t < kSampleWindowMs) {
            const float dt = static_cast<float>(b.t - a.t), k = fingerScale();
            if (canScrollX()) m_vx = (b.x - a.x) * k / dt;
            if (canScrollY()) m_vy = (b.y - a.y) * k / dt;
        }
    }
    m_dragging = false;
    m_gliding = std::fabs(m_vx) > kStopSpeed || std::fabs(m_vy) > kStopSpeed;
    if (!m_gliding) settleIfOutside();
}

bool ScrollView::handleTouch(const TouchEvent& e) {
    if (m_locked) return false;
    switch (e.phase) {
        case TouchPhase::Began: {
            const bool stopped =
                m_animating || (m_gliding && std::fabs(m_vx) + std::fabs(m_vy) > 0.05f);
            m_stoppedGlide = stopped;
            m_gliding = m_animating = false;
            m_tracking = true;
            m_dragging = false;
            m_axis = Axis::None;
            m_touchId = e.id;
            m_samples.clear();
            if (Stage* s = stage()) s->setFocus(this, e.id);
            notify(ScrollPhase::Began);
            touchBegan(e, stopped);
            break;
        }
        case TouchPhase::Moved:
            // Other fingers are ignored while one is being followed.
            if (!m_tracking || e.id != m_touchId) break;
            if (!m_dragging) {
                if (!wantsDrag(e)) break;
                startDrag(e);
            }
            dragTo(e.x, e.y, e.timeMs);
            break;
        case TouchPhase::Ended:
            if (!m_tracking || e.id != m_touchId) break;
            m_tracking = false;
            if (m_dragging) {
                release(e.timeMs);
            } else {
                touchEndedInPlace(e);
                // The touch may have halted a glide or a settling animation beyond an end, so even
                // a touch without a drag has to bring the content back.
                settleIfOutside();
            }
            notify(ScrollPhase::Ended);
            break;
        case TouchPhase::Cancelled:
            if (!m_tracking) break;
            m_tracking = false;
            if (m_dragging) release(e.timeMs);
            touchCancelled();
            notify(ScrollPhase::Ended);
            break;
    }
    return true;
}

void ScrollView::settleIfOutside() {
    const float tx = std::clamp(m_posX, minX(), 0.0f), ty = std::clamp(m_posY, minY(), 0.0f);
    if (tx == m_posX && ty == m_posY) return;
    m_fromX = m_posX;
    m_fromY = m_posY;
    m_toX = tx;
    m_toY = ty;
    m_animStart = m_ctx.clock.nowMs();
    m_animMs = kSettleMs;
    // Drops the callback of a scrollToPosition that a touch cut short; otherwise this animation
    // would call it when it ends.
    m_animDone = nullptr;
    m_animating = true;
}

// The target is clamped into range first. A time of 0 jumps there and calls onComplete before
// returning; otherwise onFrame does the moving. A timed call replaces a running animation, whose
// callback is then not called.
void ScrollView::scrollToPosition(float px, float py, uint64_t timeMs,
                                  std::function<void()> onComplete) {
    const float tx = std::clamp(px, minX(), 0.0f), ty = std::clamp(py, minY(), 0.0f);
    m_gliding = false;
    if (timeMs == 0) {
        m_animating = false;
        m_posX = tx;
        m_posY = ty;
        place();
        if (onComplete) onComplete();
        return;
    }
    m_fromX = m_posX;
    m_fromY = m_posY;
    m_toX = tx;
    m_toY = ty;
    m_animStart = m_ctx.clock.nowMs();
    m_animMs = timeMs;
    m_animDone = std::move(onComplete);
    m_animating = true;
}

void ScrollView::onFrame(const FrameEvent& f) {
    if (m_dragging) return;
    if (m_animating) {
        const float t = std::min(
            1.0f, static_cast<float>(f.timeMs - m_animStart) / static_cast<float>(m_animMs));
        // Fast at first, then slowing: at half the time, three quarters of the way is done.
        const float e = 1 - (1 - t) * (1 - t);  // quadratic ease-out
        m_posX = m_fromX + (m_toX - m_fromX) * e;
        m_posY = m_fromY + (m_toY - m_fromY) * e;
        place();
        if (t >= 1) {
            m_animating = false;
            // Taken out of the member before the call, so a callback that starts another scroll
            // does not have its new callback wiped.
            auto done = std::move(m_animDone);
            m_animDone = nullptr;
            if (done) done();
        }
        return;
    }
    if (!m_gliding) return;
    // A long frame counts as 50 ms at most, which keeps the glide from leaping after a stall.
    const float dt = std::min(static_cast<float>(f.deltaMs), 50.0f);
    const float steps = dt / kFrameMs;
    m_posX += m_vx * dt;
    m_posY += m_vy * dt;
    // Friction is per frame at 60 a second, so the power makes the slowing independent of the
    // frame rate: at 0.95, a frame twice as long keeps 0.95 * 0.95 = 0.9025 of the speed.
    const float decay = std::pow(m_friction, steps);
    m_vx *= decay;
    m_vy *= decay;
    // Past an end the glide brakes hard (bouncing) or stops dead.
    auto edge = [&](float& pos, float& v, float lo) {
        if (pos >= lo && pos <= 0) return;
        if (!m_bounce) {
            pos = std::clamp(pos, lo, 0.0f);
            v = 0;
        } else {
            // Comes on top of the friction: 0.6 of the speed is left after each sixtieth of a
            // second outside.
            v *= std::pow(0.6f, steps);
        }
    };
    edge(m_posX, m_vx, minX());
    edge(m_posY, m_vy, minY());
    place();
    // Both axes must be slow before the glide ends; only then is content left past an end by the
    // bounce animated back.
    if (std::fabs(m_vx) < kStopSpeed && std::fabs(m_vy) < kStopSpeed) {
        m_gliding = false;
        m_vx = m_vy = 0;
        settleIfOutside();
    }
}

}  // namespace engine
