// The veil every overlay of ours lays over the screen below: dark blue at 60 %, fading in, and
// catching every touch so nothing below it is reached, whoever opened the overlay.
#pragma once

#include "engine/display/Display.h"
#include "engine/display/Rect.h"

namespace engine {
class Scene;
}

namespace quivera {

inline constexpr uint64_t OVERLAY_VEIL_FADE_MS = 250;
inline constexpr float OVERLAY_VEIL_ALPHA = 0.6f;
// The fade an overlay of ours closes with.
inline constexpr uint64_t OVERLAY_CLOSE_MS = 150;

// Inserted at the bottom of the scene's view, covering the whole visible screen.
engine::RectPtr addOverlayVeil(engine::Display& display, engine::Scene& scene);

}  // namespace quivera
