/*
 * Builds a modal dialog out of rectangles and texts, and turns a touch or key into a single
 * answer. The constructor lays everything out from top to bottom, since the panel's height depends
 * on the measured texts, then subscribes to keys. Button touches pass through handleButton, keys
 * through the subscription and outside calls through cancelAlert; they meet in dismiss, where
 * m_shown lets just the first one through. The alert must be owned by a shared_ptr, as showAlert
 * arranges, because dismiss takes a reference to itself.
 */
#include "engine/widget/Alert.h"

#include <SDL.h>

#include <algorithm>

#include "engine/display/Stage.h"
#include "engine/input/InputEvents.h"

namespace engine {

namespace {
const Color kPanel{0.97f, 0.97f, 0.97f, 1};
const Color kSeparator{0.78f, 0.78f, 0.8f, 1};
const Color kButtonText{0.0f, 0.48f, 1.0f, 1};
const Color kPressed{0.85f, 0.85f, 0.87f, 1};
// Leaves 16 points on either side of the text: 270 - 32 = 238.
constexpr float kTextWidth = Alert::PANEL_WIDTH - 32;
}  // namespace

Alert::Alert(const WidgetContext& ctx, const std::string& title, const std::string& message,
             std::vector<std::string> buttons, std::function<void(const AlertEvent&)> onComplete)
    : m_onComplete(std::move(onComplete)) {
    name = "nativeAlert";
    // Filled in before the count is used, so the layout and the Enter key can rely on at least one
    // button.
    if (buttons.empty()) buttons.push_back("OK");
    if (buttons.size() > MAX_BUTTONS) {
        SDL_Log("alert: %zu buttons asked, only %d shown", buttons.size(), MAX_BUTTONS);
        buttons.resize(MAX_BUTTONS);
    }
    Display& d = ctx.display;

    // The veil covers the whole visible screen and takes every touch.
    auto veil = std::make_shared<Rect>(d.actualContentWidth() + 2, d.actualContentHeight() + 2);
    // One point larger than the screen on every side: 2 wider and higher, shifted back by 1, so
    // rounding leaves no uncovered edge.
    veil->anchorX = veil->anchorY = 0;
    veil->x = d.screenOriginX() - 1;
    veil->y = d.screenOriginY() - 1;
    veil->fillColor = {0, 0, 0, 0.4f};
    veil->onTouch = [](const TouchEvent&) { return true; };
    veil->onTap = [](const TapEvent&) { return true; };
    // Goes in before the panel, so the panel and its buttons are drawn over it.
    insert(veil);

    auto panel = std::make_shared<Group>();
    insert(panel);
    TextOptions to;
    to.text = title;
    to.font = fonts::SYSTEM_BOLD;
    to.fontSize = 17;
    to.width = kTextWidth;
    to.align = TextAlign::Center;
    auto titleText = std::make_shared<Text>(d.fonts(), to);
    titleText->fillColor = {0, 0, 0, 1};
    titleText->anchorY = 0;
    TextOptions mo;
    mo.text = message;
    mo.font = fonts::SYSTEM;
    mo.fontSize = 13;
    mo.width = kTextWidth;
    mo.align = TextAlign::Center;
    auto messageText = std::make_shared<Text>(d.fonts(), mo);
    messageText->fillColor = {0, 0, 0, 1};
    messageText->anchorY = 0;

    const float top = 20;
    float yText = top;
    titleText->y = yText;
    // An empty title takes no room. With a title 20 high and a message 16 high, the message starts
    // at 20 + 20 + 6 = 46, ends at 62, and the buttons begin at 82.
    if (!title.empty()) yText += titleText->height() + 6;
    messageText->y = yText;
    if (!message.empty()) yText += messageText->height();
    const float textBottom = yText + 20;
    // Two buttons sit side by side; one or three are stacked, as the phones do.
    const bool sideBySide = buttons.size() == 2;
    // A pair shares one row of 44; three stacked buttons need 132.
    const float buttonsHeight = sideBySide ? BUTTON_HEIGHT : BUTTON_HEIGHT * buttons.size();
    const float height = textBottom + buttonsHeight;

    auto back = std::make_shared<Rect>(PANEL_WIDTH, height, 13);
    back->anchorX = back->anchorY = 0;
    // The panel group's origin is its top centre, so x runs from -135 to 135 and texts at x = 0
    // are centred.
    back->x = -PANEL_WIDTH / 2;
    back->fillColor = kPanel;
    // The panel swallows touches between its buttons too.
    back->onTouch = [](const TouchEvent&) { return true; };
    panel->insert(back);
    titleText->x = 0;
    messageText->x = 0;
    panel->insert(titleText);
    panel->insert(messageText);

    for (size_t i = 0; i < buttons.size(); ++i) {
        const float w = sideBySide ? PANEL_WIDTH / 2 : PANEL_WIDTH;
        // For a pair, w is 135 and the buttons start at -135 and 0; stacked ones all start at
        // -135.
        const float bx = sideBySide ? -PANEL_WIDTH / 2 + w * i : -PANEL_WIDTH / 2;
        const float by = sideBySide ? textBottom : textBottom + BUTTON_HEIGHT * i;
        auto face = std::make_shared<Rect>(w, BUTTON_HEIGHT);
        face->anchorX = face->anchorY = 0;
        face->x = bx;
        face->y = by;
        // The pressed colour is set once and starts transparent; handleButton then switches just
        // the alpha.
        face->fillColor = {kPressed.r, kPressed.g, kPressed.b, 0};
        face->name = "alertButton" + std::to_string(i + 1);
        const int index = static_cast<int>(i) + 1;
        face->onTouch = [this, index](const TouchEvent& e) { return handleButton(index, e); };
        panel->insert(face);
        // The second button of a pair gets an upright hairline at x = 0, dividing it from the
        // first. Any other button gets a level one along its top edge, across the whole panel.
        auto line = std::make_shared<Rect>(sideBySide && i == 1 ? 0.5f : PANEL_WIDTH,
                                           sideBySide && i == 1 ? BUTTON_HEIGHT : 0.5f);
        line->anchorX = line->anchorY = 0;
        line->x = sideBySide && i == 1 ? 0 : -PANEL_WIDTH / 2;
        line->y = by;
        line->fillColor = kSeparator;
        panel->insert(line);
        TextOptions bo;
        bo.text = buttons[i];
        // The last of several buttons is the preferred one, in bold.
        bo.font =
            buttons.size() > 1 && i + 1 == buttons.size() ? fonts::SYSTEM_BOLD : fonts::SYSTEM;
        bo.fontSize = 17;
        bo.align = TextAlign::Center;
        auto label = std::make_shared<Text>(d.fonts(), bo);
        label->x = bx + w / 2;
        label->y = by + BUTTON_HEIGHT / 2;
        label->fillColor = kButtonText;
        panel->insert(label);
        m_buttons.push_back({face, label});
    }
    panel->x = Display::contentCenterX;
    // The origin is at the panel's top, so half the height is taken off to centre it vertically.
    panel->y = Display::contentCenterY - height / 2;

    m_onKey = ctx.events.subscribe<KeyEvent>([this](const KeyEvent& e) {
        if (!m_shown) return;
        // Only the alert on top answers a key.
        Group* layer = parent();
        // Children are numbered from 1 and the last is drawn on top. An alert without a parent
        // counts as on top.
        const bool onTop = !layer || layer->child(layer->numChildren()) == this;
        if (e.keyName == "back" && e.phase == KeyPhase::Down) {
            if (onTop) dismiss({AlertAction::Cancelled, 0});
        } else if (e.keyName == "enter") {
            // Enter picks the preferred button, the last one, on release; a press that began
            // before the alert was up (or answered another) is not an answer to this one.
            if (e.phase == KeyPhase::Down) {
                m_enterDown = onTop;
            } else if (m_enterDown && onTop) {
                m_enterDown = false;
                // Indices are 1-based, so the count is also the index of the last button.
                dismiss({AlertAction::Clicked, numButtons()});
            }
        }
    });
}

// Gives empty bounds for an index outside 1 to numButtons().
Bounds Alert::buttonBounds(int index) const {
    if (index < 1 || index > numButtons()) return {};
    return m_buttons[index - 1].face->contentBounds();
}

// Taking the focus on the began phase lets the face follow the finger when it slides off. The
// highlight goes out while the finger is outside and returns when it comes back, and a release
// counts only inside the face.
bool Alert::handleButton(int index, const TouchEvent& e) {
    // An alert already answered still takes the touch, but does nothing with it.
    if (!m_shown) return true;
    Rect& face = *m_buttons[index - 1].face;
    switch (e.phase) {
        case TouchPhase::Began:
            face.fillColor.a = 1;
            if (Stage* s = stage()) s->setFocus(&face, e.id);
            break;
        case TouchPhase::Moved:
            face.fillColor.a = face.containsContentPoint(e.x, e.y) ? 1 : 0;
            break;
        case TouchPhase::Ended:
            face.fillColor.a = 0;
            if (face.containsContentPoint(e.x, e.y)) dismiss({AlertAction::Clicked, index});
            break;
        case TouchPhase::Cancelled:
            face.fillColor.a = 0;
            break;
    }
    return true;
}

// The order matters. m_shown falls first, so a second answer, even one made from the callback,
// returns at once. The extra reference keeps the alert alive after removeSelf, which may drop the
// last other one. The callback runs at the end, with the alert already off screen, so it can show
// another alert; moving it out first releases what it captured once it returns.
void Alert::dismiss(const AlertEvent& e) {
    if (!m_shown) return;
    m_shown = false;
    auto keep = shared_from_this();
    removeSelf();
    m_onKey.reset();
    if (auto fn = std::move(m_onComplete)) fn(e);
}

AlertPtr showAlert(const WidgetContext& ctx, const std::string& title, const std::string& message,
                   std::vector<std::string> buttons,
                   std::function<void(const AlertEvent&)> onComplete) {
    auto alert =
        std::make_shared<Alert>(ctx, title, message, std::move(buttons), std::move(onComplete));
    ctx.display.stage().systemLayer().insert(alert);
    return alert;
}

void cancelAlert(const AlertPtr& alert) {
    if (alert) alert->dismiss({AlertAction::Cancelled, 0});
}

bool isAlertShowing(const WidgetContext& ctx) {
    // The layer can hold other objects too, so each child is checked for being an Alert.
    for (const auto& child : ctx.display.stage().systemLayer().children())
        if (auto* a = dynamic_cast<const Alert*>(child.get()); a && a->isShown()) return true;
    return false;
}

}  // namespace engine
