#include "screens/StartScene.h"

#include "Game.h"

namespace quivera {

// A bare backdrop until the screen's own build lands.
void StartScene::create(const engine::Params&) {
    auto bg = m_game.display().newRect(&view(), engine::Display::contentCenterX,
                                       engine::Display::contentCenterY, 320, 480);
    bg->setFillColor(engine::Color::rgb255(24, 18, 64));
    m_game.sprites().newImageRect(&view(), "gui", "title_base", 160, 120);
}

void StartScene::enter(const engine::Params&) { m_game.sound().playSceneMusic(); }

}  // namespace quivera
