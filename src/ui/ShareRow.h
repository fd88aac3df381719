// The row of three buttons under a result: post it on the feed, send it as a short message and
// open the leaderboards. It stands on the visible bottom edge.
#pragma once

#include <functional>
#include <string>

#include "engine/display/Display.h"
#include "engine/widget/Button.h"

namespace quivera {

class SpritesManager;

class ShareRow {
public:
    static constexpr float ABOVE_BOTTOM = 40;  // the buttons' centres above the visible bottom
    static constexpr float DX = 80;            // between the centres

    struct Actions {
        std::function<void()> facebook, shortMessage, leaderboards;
    };

    // The buttons go straight into parent, named prefix + "Facebook", "ShortMessage" and
    // "Leaderboards".
    ShareRow(engine::Display& display, SpritesManager& sprites, engine::Group& parent,
             const std::string& prefix, Actions actions);
    ShareRow(const ShareRow&) = delete;
    ShareRow& operator=(const ShareRow&) = delete;

    // Back on the visible bottom edge, which moves when the window changes shape.
    void layout();

    engine::Button* facebook() const { return m_facebook.get(); }
    engine::Button* shortMessage() const { return m_shortMessage.get(); }
    engine::Button* leaderboards() const { return m_leaderboards.get(); }

private:
    engine::Display& m_display;
    engine::ButtonPtr m_facebook, m_shortMessage, m_leaderboards;
};

}  // namespace quivera
