/*
 * Shows a modal message box and closes it once. show packs title, text and height into the
 * overlay's arguments; create unpacks them, replaces unusable values and builds the popup, whose
 * callback hides the overlay after a short delay.
 */
#include "screens/AlertScene.h"

#include "engine/scene/SceneManager.h"
#include "managers/Navigator.h"
#include "screens/OverlayVeil.h"

namespace quivera {

void AlertScene::show(Navigator& navigator, const std::string& title,
                      std::optional<std::string> text, std::optional<float> height) {
    engine::OverlayOptions o;
    o.effect = engine::Effect::ZoomOutInFade;
    o.time = OPEN_MS;
    o.isModal = true;
    navigator.show(AlertArgs{.title = title, .text = std::move(text), .height = height}, o);
}

void AlertScene::create(const engine::Params& params) {
    addOverlayVeil(m_kit.display, *this);
    const AlertArgs& args = sceneArgs<AlertArgs>(params);
    const std::string title = args.title;
    std::optional<std::string> text;
    // An empty text is no text: no empty inner box.
    if (args.text && !args.text->empty()) text = args.text;
    float height = args.height.value_or(DEFAULT_HEIGHT);
    // A height that is not a number of points would draw a broken panel.
    if (!(height > 0)) height = DEFAULT_HEIGHT;

    engine::SceneManager& scenes = m_kit.scenes;
    m_popup = common::createPopup(m_kit, title, text, height, {}, [this, &scenes] {
        // A second tap during the closing delay must not schedule another hideOverlay, which could
        // hit an overlay opened since.
        if (m_closing) return;
        m_closing = true;
        timers().after(CLOSE_DELAY_MS, [&scenes] {
            scenes.hideOverlay(engine::Effect::CrossFade, OVERLAY_CLOSE_MS);
        });
    });
    view().insert(m_popup);
    m_popup->name = "alertPopup";
    m_popup->x = engine::Display::contentCenterX;
    m_popup->y = POPUP_TOP;
}

}  // namespace quivera
