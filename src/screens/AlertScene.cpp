#include "screens/AlertScene.h"

#include "Game.h"
#include "engine/scene/SceneManager.h"
#include "screens/OverlayVeil.h"

namespace quivera {

void AlertScene::show(Game& game, const std::string& title, std::optional<std::string> text,
                      std::optional<float> height) {
    engine::OverlayOptions o;
    o.effect = engine::Effect::ZoomOutInFade;
    o.time = OPEN_MS;
    o.isModal = true;
    o.params.set("title", title);
    if (text) o.params.set("text", *text);
    if (height) o.params.set("height", *height);
    game.scenes().showOverlay(Game::ALERT_SCENE, o);
}

void AlertScene::create(const engine::Params& params) {
    addOverlayVeil(m_game, *this);
    const std::string title = params.get<std::string>("title");
    std::optional<std::string> text;
    // An empty text is no text: no empty inner box.
    if (std::string t = params.get<std::string>("text"); !t.empty()) text = t;
    float height = params.get<float>("height", DEFAULT_HEIGHT);
    // A height that is not a number of points would draw a broken panel.
    if (!(height > 0)) height = DEFAULT_HEIGHT;

    engine::SceneManager& scenes = m_game.scenes();
    m_popup = common::createPopup(m_game, title, text, height, {}, [this, &scenes] {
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
