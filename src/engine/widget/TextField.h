// A single-line text field over SDL text input: a tap starts editing (and raises the on-screen
// keyboard on phones), typed text and backspace edit it, Enter submits, Escape or a call ends
// it. The listener hears began, editing (with what changed), submitted and ended. It shows a
// placeholder while empty and a blinking caret while editing, and being a display object it
// follows whatever group it sits in.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/widget/WidgetContext.h"

namespace engine {

class TextField;

enum class TextFieldPhase { Began, Editing, Submitted, Ended };

struct TextFieldEvent {
    TextFieldPhase phase = TextFieldPhase::Began;
    TextField* target = nullptr;
    std::string text{};           // the text now
    std::string oldText{};        // editing: the text before the change
    std::string newCharacters{};  // editing: what was typed ("" for a deletion)
    int startPosition = 0;        // editing: 1-based position of the first changed character
    int numDeleted = 0;           // editing: characters removed
    int numAdded = 0;             // editing: characters added
};

struct TextFieldOptions {
    std::string id{};
    float x = 0, y = 0;
    float width = 240, height = 20;
    std::string text{};
    std::string placeholder{};
    std::string font = fonts::SYSTEM;
    float fontSize = 0;  // 0: two thirds of the height
    float padding = 0;   // the text's inset from the field's left and right edges
    Color textColor{0, 0, 0, 1};
    Color placeholderColor{0.6f, 0.6f, 0.6f, 1};
    // "default", or "number" (digits only) and "decimal" (digits and a point).
    std::string inputType = "default";
    bool isSecure = false;
    std::function<void(const TextFieldEvent&)> listener{};
};

// Sent on the bus when a field starts editing, so that another one stops.
struct TextFieldFocusEvent {
    const TextField* field;
};

class TextField : public Group {
public:
    static constexpr uint64_t CARET_BLINK_MS = 500;

    TextField(const WidgetContext& ctx, const TextFieldOptions& options);
    ~TextField() override;

    const std::string& text() const { return m_text; }
    // Sets the text without an editing event.
    void setText(const std::string& text);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& p);
    float fieldWidth() const { return m_width; }
    float fieldHeight() const { return m_height; }
    float fontSize() const { return m_fontSize; }
    const std::string& inputType() const { return m_inputType; }

    // Starts or ends editing, with the began or ended event.
    void setKeyboardFocus(bool focused);
    bool hasKeyboardFocus() const { return m_focused; }
    bool isCaretShown() const { return m_caret->isVisible; }
    // What is drawn: the text, or the placeholder while empty.
    const Text& shownText() const { return *m_shown; }

    std::optional<std::string> textContent() const override { return m_text; }
    bool containsContentPoint(float cx, float cy) const override;

    std::function<void(const TextFieldEvent&)> listener;

private:
    bool handleTouch(const TouchEvent& e);
    void typed(const std::string& utf8);
    void backspace();
    void refresh();
    void onFrame(const FrameEvent& f);
    void send(TextFieldEvent e);
    bool accepts(uint32_t codepoint) const;

    WidgetContext m_ctx;
    float m_width, m_height, m_fontSize;
    float m_padding = 0;
    std::string m_text, m_placeholder, m_composing, m_inputType;
    Color m_textColor, m_placeholderColor;
    bool m_secure;
    bool m_focused = false;
    bool m_pressed = false;
    uint64_t m_focusSinceMs = 0;
    std::shared_ptr<Text> m_shown;
    std::shared_ptr<Rect> m_caret;
    std::shared_ptr<Rect> m_hitArea;
    Subscription m_onText, m_onEditing, m_onKey, m_onOtherField;
    FrameGroup m_frameCallbacks;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace engine
