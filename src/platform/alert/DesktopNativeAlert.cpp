/*
 * Shows one engine alert at a time and reduces its events to a single number for the caller.
 */
#include "platform/alert/DesktopNativeAlert.h"

namespace quivera {

DesktopNativeAlert::~DesktopNativeAlert() {
    // Nobody is left to hear the answer.
    if (m_alert && m_alert->isShown()) {
        // Moved out first, so isShowing() is already false while the alert is being removed.
        auto alert = std::move(m_alert);
        alert->removeSelf();
    }
}

void DesktopNativeAlert::show(const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttons, Done done) {
    if (isShowing()) engine::cancelAlert(m_alert);
    m_alert = engine::showAlert(
        m_widgets, title, message, buttons, [done = std::move(done)](const engine::AlertEvent& e) {
            // A click passes its index, another action passes 0; an empty callback is allowed.
            if (done) done(e.action == engine::AlertAction::Clicked ? e.index : 0);
        });
}

}  // namespace quivera
