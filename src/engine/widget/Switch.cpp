/*
 * Builds an on and an off picture once, at the same place, and changes state by showing one and
 * hiding the other. A touch takes the stage focus as it begins and flips the state if it ends
 * inside the switch. The new state is set before onPress is called, so a handler that asks the
 * switch gets the same answer as the event carries.
 */
#include "engine/widget/Switch.h"

#include "engine/display/Rect.h"
#include "engine/display/Stage.h"

namespace engine {

namespace {
// A sheet frame that does not exist falls through to the file. With no texture either, a side that
// was not given becomes 30, so a width of 0 and a height of 50 make an image of 30 by 50.
std::shared_ptr<Image> picture(const WidgetContext& ctx, const ImageSheetPtr& sheet, int frame,
                               const std::string& file, float w, float h) {
    std::shared_ptr<Image> img;
    if (sheet && sheet->frame(frame)) {
        img = w > 0 && h > 0 ? std::make_shared<Image>(sheet, frame, w, h)
                             : std::make_shared<Image>(sheet, frame);
    } else {
        TexturePtr tex = file.empty() ? nullptr : ctx.display.textures().load(file);
        float dw = w > 0 ? w : (tex ? tex->contentWidth() : 30);
        float dh = h > 0 ? h : (tex ? tex->contentHeight() : 30);
        img = std::make_shared<Image>(tex, dw, dh);
    }
    img->anchorX = img->anchorY = 0;
    return img;
}

// The kit's own check box, for callers that give no pictures: a white rounded box, filled blue
// with a white tick when on.
std::shared_ptr<Group> drawnBox(float size, bool on) {
    auto g = std::make_shared<Group>();
    auto box = std::make_shared<Rect>(size, size, size * 0.18f);
    box->anchorX = box->anchorY = 0;
    box->fillColor = on ? Color{0.0f, 0.48f, 1.0f, 1} : Color{1, 1, 1, 1};
    box->strokeWidth = 1.5f;
    box->strokeColor = on ? Color{0.0f, 0.38f, 0.85f, 1} : Color{0.6f, 0.6f, 0.65f, 1};
    g->insert(box);
    if (on) {
        const float t = size * 0.12f;
        auto shortStroke = std::make_shared<Rect>(size * 0.32f, t);
        shortStroke->x = size * 0.33f;
        shortStroke->y = size * 0.56f;
        shortStroke->rotation = 45;
        auto longStroke = std::make_shared<Rect>(size * 0.58f, t);
        longStroke->x = size * 0.58f;
        longStroke->y = size * 0.47f;
        longStroke->rotation = -50;
        for (auto& r : {shortStroke, longStroke}) {
            r->fillColor = {1, 1, 1, 1};
            g->insert(r);
        }
    }
    return g;
}
}  // namespace

Switch::Switch(const WidgetContext& ctx, const SwitchOptions& o)
    : onPress(o.onPress), m_on(o.initialSwitchState) {
    name = o.id;
    x = o.left;
    y = o.top;
    // Files count only as a pair, and so do sheet frames: with no sheet and just onFile given, the
    // drawn box is used for both states.
    const bool pictures = (o.sheet && o.sheet->frame(o.frameOn) && o.sheet->frame(o.frameOff)) ||
                          (!o.onFile.empty() && !o.offFile.empty());
    if (pictures) {
        m_offImage = insert(picture(ctx, o.sheet, o.frameOff, o.offFile, o.width, o.height));
        m_onImage = insert(picture(ctx, o.sheet, o.frameOn, o.onFile, o.width, o.height));
    } else {
        const float size = o.width > 0 ? o.width : 26;
        m_offImage = insert(drawnBox(size, false));
        m_onImage = insert(drawnBox(size, true));
    }
    setState(m_on);
    onTouch = [this](const TouchEvent& e) { return handleTouch(e); };
}

void Switch::setState(bool on) {
    m_on = on;
    m_onImage->isVisible = on;
    m_offImage->isVisible = !on;
}

bool Switch::handleTouch(const TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began:
            m_pressed = true;
            if (Stage* s = stage()) s->setFocus(this, e.id);
            break;
        case TouchPhase::Moved:
            break;
        case TouchPhase::Ended:
            // An end that follows a cancel, or that had no begin here, must not toggle.
            if (!m_pressed) break;
            m_pressed = false;
            if (containsContentPoint(e.x, e.y)) {
                setState(!m_on);
                // The handler may drop the last outside reference to the switch; this one keeps it
                // alive until the call returns.
                auto keep = shared_from_this();
                if (onPress) onPress(SwitchEvent{this, m_on});
            }
            break;
        case TouchPhase::Cancelled:
            m_pressed = false;
            break;
    }
    return true;
}

}  // namespace engine
