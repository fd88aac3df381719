/*
 * Assembles a button from up to two stacked pictures and a label, and runs the press as a small
 * state machine over the touch phases. handleTouch updates m_pressed, showPressed mirrors it in
 * the pictures and label colour, and fire reports it to the handlers, in that order, so a handler
 * sees the button's new state. After a press has begun, later phases count only while m_pressed
 * holds, so clearing it is enough to abandon a touch.
 */
#include "engine/widget/Button.h"

#include "engine/display/Stage.h"
#include "engine/widget/ScrollView.h"

namespace engine {

namespace {
// The sheet frame wins over the file, which is used when there is no sheet or it lacks that frame.
// The size applies only if both width and height are positive; otherwise the picture keeps its
// own. Null when neither source is given.
std::shared_ptr<Image> picture(const WidgetContext& ctx, const ImageSheetPtr& sheet, int frame,
                               const std::string& file, float w, float h) {
    std::shared_ptr<Image> img;
    if (sheet && sheet->frame(frame)) {
        img = w > 0 && h > 0 ? std::make_shared<Image>(sheet, frame, w, h)
                             : std::make_shared<Image>(sheet, frame);
    } else if (!file.empty()) {
        TexturePtr tex = ctx.display.textures().load(file);
        img = w > 0 && h > 0 ? std::make_shared<Image>(tex, w, h) : std::make_shared<Image>(tex);
    }
    return img;
}
}  // namespace

Button::Button(const WidgetContext& ctx, const ButtonOptions& o)
    : onEvent(o.onEvent),
      onPress(o.onPress),
      onRelease(o.onRelease),
      m_labelDefault(o.labelColorDefault),
      m_labelOver(o.labelColorOver),
      m_enabled(o.isEnabled) {
    name = o.id;
    x = o.x;
    y = o.y;
    m_default = picture(ctx, o.sheet, o.defaultFrame, o.defaultFile, o.width, o.height);
    // One picture for both states leaves the pressed look to the handler (a tint, say).
    bool distinctOver = o.sheet ? (o.overFrame != 0 && o.overFrame != o.defaultFrame)
                                : (!o.overFile.empty() && o.overFile != o.defaultFile);
    // With a sheet and default frame 3, an over frame of 0 or 3 leaves m_over null, while 4 makes
    // a second picture.
    if (distinctOver) m_over = picture(ctx, o.sheet, o.overFrame, o.overFile, o.width, o.height);
    if (!m_default) {
        // No picture: keep a touchable, invisible area so the button still works.
        m_default = std::make_shared<Image>(TexturePtr{}, o.width > 0 ? o.width : 40,
                                            o.height > 0 ? o.height : 40);
    }
    insert(m_default);
    if (m_over) {
        // Both pictures lie at the same place, so just one may be visible at a time.
        m_over->isVisible = false;
        insert(m_over);
    }
    if (!o.label.empty()) {
        TextOptions t;
        t.text = o.label;
        t.font = o.font;
        t.fontSize = o.fontSize;
        t.align = TextAlign::Center;
        t.x = o.labelXOffset;
        t.y = o.labelYOffset;
        m_label = o.emboss ? std::make_shared<EmbossedText>(ctx.display.fonts(), t)
                           : std::make_shared<Text>(ctx.display.fonts(), t);
        m_label->fillColor = m_labelDefault;
        insert(m_label);
    }
    onTouch = [this](const TouchEvent& e) { return handleTouch(e); };
}

// Disabling in mid-press drops the press without telling the handlers. Should the button be
// enabled again before the finger lifts, the rest of that touch is ignored, as m_pressed is false.
void Button::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled && m_pressed) {
        m_pressed = false;
        showPressed(false);
    }
}

void Button::setLabel(const std::string& text) {
    if (m_label) m_label->setText(text);
}

// Without an over picture the default one stays visible, and only the label's colour shows the
// press.
void Button::showPressed(bool pressed) {
    if (m_over) {
        m_default->isVisible = !pressed;
        m_over->isVisible = pressed;
    }
    if (m_label) m_label->fillColor = pressed ? m_labelOver : m_labelDefault;
}

void Button::fire(TouchPhase phase, const TouchEvent& e) {
    ButtonEvent be{phase, this, e.x, e.y, e.xStart, e.yStart};
    // Handlers may remove the button; keep it alive until they return.
    auto keep = shared_from_this();
    // The general handler runs before the specific one. A cancelled phase reaches onEvent alone.
    if (onEvent) onEvent(be);
    if (phase == TouchPhase::Began && onPress) onPress(be);
    if (phase == TouchPhase::Ended && onRelease) onRelease(be);
}

bool Button::handleTouch(const TouchEvent& e) {
    // A disabled button still swallows the touch, so nothing behind it fires by surprise.
    if (!m_enabled) return true;
    switch (e.phase) {
        case TouchPhase::Began:
            m_pressed = true;
            showPressed(true);
            if (Stage* s = stage()) s->setFocus(this, e.id);
            fire(TouchPhase::Began, e);
            break;
        case TouchPhase::Moved: {
            if (!m_pressed) break;
            if (ScrollView* sv = ScrollView::enclosing(this); sv && sv->wantsDrag(e)) {
                // m_pressed stays true here on purpose: the cancelled phase that follows needs it
                // to restore the look and report the cancel.
                sv->takeFocus(e);  // we get the cancelled phase from the stage
                break;
            }
            showPressed(containsContentPoint(e.x, e.y));
            fire(TouchPhase::Moved, e);
            break;
        }
        case TouchPhase::Ended: {
            if (!m_pressed) break;
            m_pressed = false;
            showPressed(false);
            // A lift outside is reported as cancelled, so onRelease does not run for it.
            fire(containsContentPoint(e.x, e.y) ? TouchPhase::Ended : TouchPhase::Cancelled, e);
            break;
        }
        case TouchPhase::Cancelled:
            if (!m_pressed) break;
            m_pressed = false;
            showPressed(false);
            fire(TouchPhase::Cancelled, e);
            break;
    }
    return true;
}

}  // namespace engine
