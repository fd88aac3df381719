// The device's alert: a title, a message and one to three buttons in a neutral system style,
// drawn in the stage's system layer above every scene and overlay, with a veil that swallows
// touches below it. The callback gets the 1-based index of the button pressed; the back key
// (or cancelAlert) dismisses it as cancelled, with index 0. Enter presses the preferred button,
// the last one (drawn in bold).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/widget/WidgetContext.h"

namespace engine {

enum class AlertAction { Clicked, Cancelled };

struct AlertEvent {
    AlertAction action = AlertAction::Clicked;
    int index = 0;  // 1-based button, 0 when cancelled
};

class Alert : public Group {
public:
    static constexpr int MAX_BUTTONS = 3;
    static constexpr float PANEL_WIDTH = 270;
    static constexpr float BUTTON_HEIGHT = 44;

    // Builds it; showAlert puts it on screen. Buttons beyond three are dropped (logged); no
    // button gives a single "OK".
    Alert(const WidgetContext& ctx, const std::string& title, const std::string& message,
          std::vector<std::string> buttons, std::function<void(const AlertEvent&)> onComplete);

    bool isShown() const { return m_shown; }
    // Takes the alert away and reports it.
    void dismiss(const AlertEvent& e);
    int numButtons() const { return static_cast<int>(m_buttons.size()); }
    // The button's box in content coordinates (tests tap its centre).
    Bounds buttonBounds(int index) const;

private:
    struct ButtonParts {
        std::shared_ptr<Rect> face;
        std::shared_ptr<Text> label;
    };
    bool handleButton(int index, const TouchEvent& e);

    std::function<void(const AlertEvent&)> m_onComplete;
    std::vector<ButtonParts> m_buttons;
    bool m_shown = true;
    bool m_enterDown = false;
    Subscription m_onKey;
};

using AlertPtr = std::shared_ptr<Alert>;

// Shows an alert in the system layer and returns it.
AlertPtr showAlert(const WidgetContext& ctx, const std::string& title, const std::string& message,
                   std::vector<std::string> buttons,
                   std::function<void(const AlertEvent&)> onComplete);
// Dismisses an alert as cancelled; nothing for one already gone.
void cancelAlert(const AlertPtr& alert);
// Whether an alert is up. The phone's dialog takes the back key for itself, so the game's own
// back-key handler should leave the key alone while this is true.
bool isAlertShowing(const WidgetContext& ctx);

}  // namespace engine
