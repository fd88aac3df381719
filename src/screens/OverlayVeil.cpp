#include "screens/OverlayVeil.h"

#include "Game.h"
#include "engine/display/Transition.h"
#include "engine/scene/Scene.h"

namespace quivera {

engine::RectPtr addOverlayVeil(Game& game, engine::Scene& scene) {
    engine::Display& d = game.display();
    // A little past every edge, so a rounding of the letter-box leaves no bright seam.
    const float margin = 4;
    auto veil =
        d.newRect(&scene.view(), d.screenOriginX() + d.actualContentWidth() / 2,
                  d.screenOriginY() + d.actualContentHeight() / 2,
                  d.actualContentWidth() + 2 * margin, d.actualContentHeight() + 2 * margin);
    veil->toBack();
    veil->name = "overlayBackdrop";
    veil->setFillColor(0.02f, 0.04f, 0.2f, OVERLAY_VEIL_ALPHA);
    veil->onTouch = [](const engine::TouchEvent&) { return true; };
    veil->onTap = [](const engine::TapEvent&) { return true; };
    veil->alpha = 0;
    engine::transition::to(scene.tweens(), veil, {.time = OVERLAY_VEIL_FADE_MS, .alpha = 1.f});
    return veil;
}

}  // namespace quivera
