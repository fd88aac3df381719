#include "ui/TextField.h"

#include "engine/display/Display.h"

namespace quivera {

namespace {
// The text keeps off the frame's left edge by this share of the height, as a phone's field does.
constexpr float PADDING_PER_HEIGHT = 0.2f;
}  // namespace

FramedTextField::FramedTextField(engine::EnterFrame& frames) : m_frames(frames) {}

FramedTextField::~FramedTextField() {
    if (m_watch) m_frames.remove(m_watch);
}

void FramedTextField::watch() {
    // The field is the group's child, so it follows every move of the group by itself; what
    // needs a look every frame is whether the group is still on the screen.
    m_watch = m_frames.add([this](const engine::FrameEvent&) {
        if (stage()) {
            m_seenOnStage = true;
        } else if (m_seenOnStage) {
            release();
        }
    });
}

void FramedTextField::release() {
    if (textField) {
        textField->setKeyboardFocus(false);
        textField->removeSelf();
        textField.reset();
    }
    if (m_watch) m_frames.remove(m_watch);
    m_watch = 0;
}

FramedTextFieldPtr newTextField(const ui::Kit& kit, engine::EnterFrame& frames,
                                const TextFieldOptions& o, engine::Group* parent) {
    const float width = o.width.value_or(0.75f * engine::Display::contentWidth);
    const float height = o.height;
    const float radius = o.cornerRadius.value_or(0.33f * height);

    auto group = std::make_shared<FramedTextField>(frames);
    group->name = "textFieldGroup";
    group->x = o.x, group->y = o.y;

    group->frame = std::make_shared<engine::Rect>(width, height, radius);
    group->frame->name = "textFieldFrame";
    group->frame->setFillColor(o.backgroundColor);
    group->frame->strokeColor = o.strokeColor;
    group->frame->strokeWidth = o.strokeWidth;
    group->insert(group->frame);

    engine::TextFieldOptions f;
    f.id = "textField";
    f.width = width - radius;
    f.height = height - 2 * o.strokeWidth;
    f.text = o.text;
    f.inputType = o.inputType;
    f.font = o.font;
    // The engine's field takes its size in points and draws at the screen's pixel density, so
    // the text keeps its size against the frame on every screen without a density factor.
    f.fontSize = o.fontSize.value_or(0.67f * height);
    f.padding = o.padding.value_or(PADDING_PER_HEIGHT * height);
    f.listener = o.listener;
    group->textField = std::make_shared<engine::TextField>(kit.widgets.context(), f);
    group->insert(group->textField);

    (parent ? *parent : static_cast<engine::Group&>(kit.display.stage())).insert(group);
    group->watch();
    return group;
}

}  // namespace quivera
