// The game's fonts and palette, named once for every screen and interface element, and the
// label style of the game's sheet buttons.
#pragma once

#include "engine/display/Color.h"
#include "engine/widget/Button.h"
#include "ui/Style.h"

namespace quivera::ui {

namespace font {
inline constexpr const char* LIGHT = "Orbitron-Light";
inline constexpr const char* MEDIUM = "Orbitron-Medium";
inline constexpr const char* BOLD = "Orbitron-Bold";
inline constexpr const char* BLACK = "Orbitron-Black";
// What the player types, in a plain face that shows every letter.
inline constexpr const char* INPUT = "HelveticaNeue-Light";
}  // namespace font

namespace palette {
inline constexpr engine::Color WHITE{1, 1, 1, 1};
inline constexpr engine::Color BLACK{0, 0, 0, 1};
inline constexpr engine::Color CLEAR{1, 1, 1, 0};
inline constexpr engine::Color YELLOW{1, 1, 0, 1};
inline constexpr engine::Color BLUE{0, 0, 1, 1};
// Text on the white popups and cards.
inline constexpr engine::Color INK{0.1f, 0.14f, 0.4f, 1};
// A sheet button's label while a touch is on it.
inline constexpr engine::Color LABEL_PRESSED{0, 0, 0, 0.5f};
// A text-only button's label while a touch is on it.
inline constexpr engine::Color LINK_PRESSED{0.55f, 0.8f, 1, 1};
// The player's own tile and row.
inline constexpr engine::Color PLAYER_BLUE{0.6f, 0.9f, 1, 1};
inline constexpr engine::Color INACTIVE_GREY{0.55f, 0.55f, 0.55f, 1};
// Behind the stage pictures, where a tall screen shows past them.
inline constexpr engine::Color STAGE_FLOOR{0.05f, 0.03f, 0.12f, 1};
inline constexpr engine::Color HOUSE_FLOOR{0.08f, 0.04f, 0.16f, 1};
// The dark blue behind the full-screen overlays, and the veil of the popups.
inline constexpr engine::Color NIGHT{0, 0, 0.2f, 1};
inline constexpr engine::Color VEIL{0.02f, 0.04f, 0.2f, 1};
// The diary's day numbers; a count on a red badge; a tile dimmed for an inactive guest.
inline constexpr engine::Color DAY_BLUE{0.11f, 0.3f, 0.85f, 1};
inline constexpr engine::Color BADGE_RED{0.85f, 0.1f, 0.15f, 1};
inline constexpr engine::Color DIMMED_TILE{0.45f, 0.45f, 0.45f, 1};
// A strip or table laid over a picture.
inline constexpr engine::Color SHADE{0, 0, 0, 0.5f};
}  // namespace palette

// White embossed Orbitron on a sheet button, darkened while pressed.
inline engine::ButtonOptions buttonLabel(float fontSize = 18) {
    engine::ButtonOptions o;
    o.font = font::MEDIUM;
    o.fontSize = fontSize;
    o.emboss = true;
    o.labelColorDefault = palette::WHITE;
    o.labelColorOver = palette::LABEL_PRESSED;
    return o;
}

}  // namespace quivera::ui
