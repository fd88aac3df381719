// The start screen: the title, "Gioca" or "Continua", and the way to credits, settings,
// leaderboards and the companion app.
#pragma once

#include "engine/scene/Scene.h"

namespace quivera {

class Game;

class StartScene : public engine::Scene {
public:
    explicit StartScene(Game& game) : m_game(game) {}

    void create(const engine::Params& params) override;
    void enter(const engine::Params& params) override;

private:
    Game& m_game;
};

}  // namespace quivera
