#include "engine/widget/Switch.h"

#include "engine/display/Stage.h"

namespace engine {

namespace {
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
}  // namespace

Switch::Switch(const WidgetContext& ctx, const SwitchOptions& o)
    : onPress(o.onPress), m_on(o.initialSwitchState) {
    name = o.id;
    x = o.left;
    y = o.top;
    m_offImage = insert(picture(ctx, o.sheet, o.frameOff, o.offFile, o.width, o.height));
    m_onImage = insert(picture(ctx, o.sheet, o.frameOn, o.onFile, o.width, o.height));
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
            if (!m_pressed) break;
            m_pressed = false;
            if (containsContentPoint(e.x, e.y)) {
                setState(!m_on);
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
