/*
 * Adds three buttons, spaced evenly about the screen's centre, to the caller's group and ties each
 * to one of the caller's actions.
 */
#include "ui/ShareRow.h"

#include "managers/SpritesManager.h"

namespace quivera {

ShareRow::ShareRow(engine::Display& display, SpritesManager& sprites, engine::Group& parent,
                   const std::string& prefix, Actions actions)
    : m_display(display) {
    const float cx = engine::Display::contentCenterX;
    // With a screen origin of -44 and an actual height of 568 the centres stand at -44 + 568 - 40
    // = 484. layout() repeats this sum, so the two must change together.
    const float y = display.screenOriginY() + display.actualContentHeight() - ABOVE_BOTTOM;
    auto button = [&](const char* id, const char* frame, std::function<void()> action, float x) {
        return sprites.newButton(
            &parent, prefix + id, "gui", frame, frame,
            [action = std::move(action)](const engine::ButtonEvent&) {
                if (action) action();
            },
            x, y);
    };
    m_facebook = button("Facebook", "btn_facebook", std::move(actions.facebook), cx - DX);
    m_shortMessage = button("ShortMessage", "btn_twitter", std::move(actions.shortMessage), cx);
    m_leaderboards =
        button("Leaderboards", "btn_leaderboards", std::move(actions.leaderboards), cx + DX);
}

// Nothing here listens for resizes, so the owner has to call this.
void ShareRow::layout() {
    const float y = m_display.screenOriginY() + m_display.actualContentHeight() - ABOVE_BOTTOM;
    for (const engine::ButtonPtr& b : {m_facebook, m_shortMessage, m_leaderboards})
        if (b) b->y = y;
}

}  // namespace quivera
