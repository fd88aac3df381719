#include "screens/OverlayVeil.h"

#include "engine/display/Transition.h"
#include "engine/input/InputEvents.h"
#include "engine/scene/Scene.h"
#include "ui/Style.h"

namespace quivera {

engine::RectPtr addOverlayVeil(engine::Display& d, engine::Scene& scene) {
    // A little past every edge, so a rounding of the letter-box leaves no bright seam.
    const float margin = 4;
    auto veil =
        d.newRect(&scene.view(), d.screenOriginX() + d.actualContentWidth() / 2,
                  d.screenOriginY() + d.actualContentHeight() / 2,
                  d.actualContentWidth() + 2 * margin, d.actualContentHeight() + 2 * margin);
    veil->toBack();
    veil->name = "overlayBackdrop";
    veil->setFillColor(ui::palette::VEIL);
    veil->fillColor.a = OVERLAY_VEIL_ALPHA;
    veil->onTouch = [](const engine::TouchEvent&) { return true; };
    veil->onTap = [](const engine::TapEvent&) { return true; };
    veil->alpha = 0;
    engine::transition::to(scene.tweens(), veil, {.time = OVERLAY_VEIL_FADE_MS, .alpha = 1.f});
    // A resized window moves the visible edges: the veil follows them.
    engine::Rect* r = veil.get();
    scene.listen<engine::ResizeEvent>([r, &d, margin](const engine::ResizeEvent&) {
        r->x = d.screenOriginX() + d.actualContentWidth() / 2;
        r->y = d.screenOriginY() + d.actualContentHeight() / 2;
        r->setSize(d.actualContentWidth() + 2 * margin, d.actualContentHeight() + 2 * margin);
    });
    return veil;
}

}  // namespace quivera
