// The credits overlay: the game's name and version, the makers' logos, and a link to the
// broadcaster's other apps.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/widget/Button.h"
#include "ui/Popups.h"

namespace quivera {

class Game;

class CreditsScene : public engine::Scene {
public:
    static constexpr const char* TITLE = "Credits";
    static constexpr float CONTENT_HEIGHT = 200;
    static constexpr const char* TEXT = "Quivera - The Reality Game\nVer.1.5\n\nsviluppato da";
    static constexpr const char* LOGOS = "images/loghi_credits.png";
    static constexpr const char* APPS_LABEL = "LE NOSTRE APP";

    explicit CreditsScene(Game& game) : m_game(game) {}

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;

private:
    void close();
    void openApps();

    Game& m_game;
    PopupPtr m_popup;
    bool m_closing = false;
    engine::ButtonPtr m_apps;
};

}  // namespace quivera
