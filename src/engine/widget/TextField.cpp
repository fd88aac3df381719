/*
 * Edits a single line of text at its end, fed by SDL text input through the event bus. A touch
 * that ends inside the box takes the keyboard focus; from then on typed text is filtered and
 * appended, and delete removes the last code point. Text still being composed is shown after the
 * real text but kept apart from it. Edits and focus changes update the display through refresh
 * before the listener is told, and a focus event on the bus makes the other fields let go.
 */
#include "engine/widget/TextField.h"

#include <SDL.h>

#include <algorithm>

#include "engine/display/Stage.h"
#include "engine/input/InputEvents.h"

namespace engine {

namespace {
// Code points of a UTF-8 text, and the byte where each starts.
std::vector<size_t> codepointStarts(const std::string& s) {
    std::vector<size_t> starts;
    // A byte of the form 10xxxxxx continues a code point, and any other starts one: the bytes 61
    // C3 A9 give the starts 0 and 1.
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}

// The lead byte gives the length and its low bits, and each further byte adds six. For C3 A9 the
// length is 2, C3 leaves 3, and 3 * 64 + 0x29 is 0xE9. A sequence cut short stops at the end of
// the text.
uint32_t firstCodepoint(const std::string& s, size_t at) {
    unsigned char c = s[at];
    if (c < 0x80) return c;
    int len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    uint32_t cp = c & (0x7f >> len);
    for (int k = 1; k < len && at + k < s.size(); ++k) cp = (cp << 6) | (s[at + k] & 0x3f);
    return cp;
}

int countCodepoints(const std::string& s) {
    return static_cast<int>(codepointStarts(s).size());
}
}  // namespace

// Padding is held to a quarter of the width, so at least half the box is left for text: a width of
// 200 allows 50 on each side. Without a font size, a height of 30 gives 20.1.
TextField::TextField(const WidgetContext& ctx, const TextFieldOptions& o)
    : m_ctx(ctx),
      m_width(o.width),
      m_height(o.height),
      m_fontSize(o.fontSize > 0 ? o.fontSize : o.height * 0.67f),
      m_padding(std::clamp(o.padding, 0.f, o.width / 4)),
      m_placeholder(o.placeholder),
      m_inputType(o.inputType),
      m_textColor(o.textColor),
      m_placeholderColor(o.placeholderColor),
      m_secure(o.isSecure),
      m_frameCallbacks(ctx.frames) {
    name = o.id;
    x = o.x;
    y = o.y;
    listener = o.listener;
    // The field takes touches on its whole box, drawn or not.
    m_hitArea = std::make_shared<Rect>(m_width, m_height);
    m_hitArea->fillColor = {1, 1, 1, 0};
    insert(m_hitArea);
    TextOptions t;
    t.font = o.font;
    t.fontSize = m_fontSize;
    t.align = TextAlign::Left;
    m_shown = std::make_shared<Text>(ctx.display.fonts(), t);
    m_shown->anchorX = 0;
    m_shown->x = -m_width / 2 + m_padding;
    insert(m_shown);
    m_caret = std::make_shared<Rect>(std::max(1.0f, m_fontSize / 12), m_fontSize);
    m_caret->anchorX = 0;
    m_caret->fillColor = m_textColor;
    m_caret->isVisible = false;
    insert(m_caret);
    setClip(-m_width / 2 + m_padding, -m_height / 2, m_width - 2 * m_padding, m_height);

    // Typed text arrives on the bus only while SDL text input is on, which this field starts.
    m_onText = ctx.events.subscribe<TextInputEvent>([this](const TextInputEvent& e) {
        // Each field subscribes for itself, so the handlers must check the focus or one key would
        // edit several fields.
        if (m_focused) typed(e.text);
    });
    m_onEditing = ctx.events.subscribe<TextEditingEvent>([this](const TextEditingEvent& e) {
        if (!m_focused) return;
        m_composing = e.text;
        refresh();
    });
    m_onKey = ctx.events.subscribe<KeyEvent>([this](const KeyEvent& e) {
        if (!m_focused || e.phase != KeyPhase::Down) return;
        if (e.keyName == "deleteBack") {
            backspace();
        } else if (e.keyName == "enter") {
            send({TextFieldPhase::Submitted, this, m_text});
        } else if (e.keyName == "back") {
            setKeyboardFocus(false);
        }
    });
    m_onOtherField =
        ctx.events.subscribe<TextFieldFocusEvent>([this](const TextFieldFocusEvent& e) {
            if (e.field != this && m_focused) setKeyboardFocus(false);
        });
    m_frameCallbacks.add([this](const FrameEvent& f) { onFrame(f); });
    onTouch = [this](const TouchEvent& e) { return handleTouch(e); };
    setText(o.text);
}

// Stops the input directly: setKeyboardFocus would send an event, and shared_from_this cannot be
// used in a destructor.
TextField::~TextField() {
    if (m_focused) SDL_StopTextInput();
}

bool TextField::containsContentPoint(float cx, float cy) const {
    Point p = contentToLocal(cx, cy);
    return std::abs(p.x) <= m_width / 2 && std::abs(p.y) <= m_height / 2;
}

void TextField::setText(const std::string& text) {
    // Text set by the program skips the input type's filter and sends no Editing event.
    m_text = text;
    refresh();
}

void TextField::setPlaceholder(const std::string& p) {
    m_placeholder = p;
    refresh();
}

void TextField::send(TextFieldEvent e) {
    if (!listener) return;
    auto keep = shared_from_this();  // the listener may remove the field
    // A copy is called, since the listener may assign a new listener to the field while it runs.
    auto fn = listener;
    fn(e);
}

void TextField::setKeyboardFocus(bool focused) {
    if (focused == m_focused) return;
    // Set before any event goes out, so a listener that asks for the same focus again returns at
    // once.
    m_focused = focused;
    m_composing.clear();
    if (focused) {
        m_focusSinceMs = m_ctx.clock.nowMs();
        // The field that had the focus stops text input as it lets go: only then is it started.
        m_ctx.events.dispatch(TextFieldFocusEvent{this});
        SDL_StartTextInput();
        refresh();
        send({TextFieldPhase::Began, this, m_text});
    } else {
        SDL_StopTextInput();
        refresh();
        send({TextFieldPhase::Ended, this, m_text});
    }
}

bool TextField::accepts(uint32_t cp) const {
    if (cp < 0x20 || cp == 0x7f) return false;  // a single line: no breaks, no controls
    if (m_inputType == "number") return cp >= '0' && cp <= '9';
    if (m_inputType == "decimal") return (cp >= '0' && cp <= '9') || cp == '.' || cp == ',';
    return true;
}

void TextField::typed(const std::string& utf8) {
    std::string added;
    for (size_t start : codepointStarts(utf8)) {
        size_t next = start + 1;
        while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80)
            ++next;
        // Filtered one code point at a time, so pasting a1b2 into a number field adds 12.
        if (accepts(firstCodepoint(utf8, start))) added += utf8.substr(start, next - start);
    }
    m_composing.clear();
    // Nothing to report, but the composed text was just dropped and must leave the display.
    if (added.empty()) {
        refresh();
        return;
    }
    TextFieldEvent e{TextFieldPhase::Editing, this};
    e.oldText = m_text;
    // Positions count code points from 1: adding two letters to a text of three gives a start of 4
    // and numAdded 2. A deletion reports the position of the code point removed.
    e.startPosition = countCodepoints(m_text) + 1;
    m_text += added;
    e.text = m_text;
    e.newCharacters = added;
    e.numAdded = countCodepoints(added);
    refresh();
    send(e);
}

void TextField::backspace() {
    if (m_text.empty()) return;
    auto starts = codepointStarts(m_text);
    TextFieldEvent e{TextFieldPhase::Editing, this};
    e.oldText = m_text;
    e.startPosition = static_cast<int>(starts.size());
    // Erases from the last start to the end, so a code point of several bytes goes whole.
    m_text.erase(starts.back());
    e.text = m_text;
    e.numDeleted = 1;
    refresh();
    send(e);
}

void TextField::refresh() {
    std::string shown = m_text;
    if (m_secure) {
        shown.clear();
        // One mark per code point, not per byte, so a letter of two bytes shows as one mark.
        for (int i = countCodepoints(m_text); i > 0; --i) shown += "\xE2\x80\xA2";
    }
    shown += m_composing;
    const bool placeholder = shown.empty() && !m_focused;
    m_shown->setText(placeholder ? m_placeholder : shown);
    m_shown->fillColor = placeholder ? m_placeholderColor : m_textColor;
    // Keep the end of a long text, and the caret, in view.
    const float textWidth = placeholder || shown.empty() ? 0 : m_shown->width();
    const float room = m_width - 2 * m_padding;
    // With a width of 200, padding 10 and a caret 2 wide, the room is 180. A text of 190 overflows
    // by 14, so it starts at -104 and the caret at 87, ending just inside the clip edge at 90.
    const float overflow = std::max(0.0f, textWidth + m_caret->width() + 2 - room);
    m_shown->x = -m_width / 2 + m_padding - overflow;
    m_caret->x = m_shown->x + textWidth + 1;
}

void TextField::onFrame(const FrameEvent& f) {
    if (!m_focused) return;
    // A field taken off the screen stops editing, so the keyboard does not stay up for nothing.
    if (!stage()) {
        setKeyboardFocus(false);
        return;
    }
    // Counted from the moment of focus, so the caret starts a blink cycle visible.
    m_caret->isVisible = ((f.timeMs - m_focusSinceMs) / CARET_BLINK_MS) % 2 == 0;
    // Tell the input method (and the phone's keyboard) where the field is now.
    const ContentLayout& l = m_ctx.display.layout();
    Bounds b = contentBounds();
    float ratio = 1;
    if (SDL_Window* w = m_ctx.display.window()) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0) ratio = static_cast<float>(l.pixelWidth) / ww;
    }
    // Content units become pixels by scale and offset, then window units by ratio. With scale 2,
    // no offset and 1500 pixels across a window of 750, x 50 becomes 100 and then 50.
    SDL_Rect r{static_cast<int>((l.offsetX + b.xMin * l.scale) / ratio),
               static_cast<int>((l.offsetY + b.yMin * l.scale) / ratio),
               static_cast<int>(b.width() * l.scale / ratio),
               static_cast<int>(b.height() * l.scale / ratio)};
    SDL_SetTextInputRect(&r);
}

bool TextField::handleTouch(const TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began:
            m_pressed = true;
            if (Stage* s = stage()) s->setFocus(this, e.id);
            break;
        case TouchPhase::Ended:
            // Lifting the finger outside the box leaves the focus as it was; a tap on a field that
            // already has it changes nothing.
            if (m_pressed && containsContentPoint(e.x, e.y)) setKeyboardFocus(true);
            m_pressed = false;
            break;
        case TouchPhase::Cancelled:
            m_pressed = false;
            break;
        case TouchPhase::Moved:
            break;
    }
    return true;
}

}  // namespace engine
