// What the screen and journey tests share: starting an edition through the store as the avatar
// creator and the team screen will, tapping an object where it stands, reading the labels, and
// recording a play as the minigame host does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Game.h"
#include "engine/display/DisplayObject.h"
#include "engine/testing/Harness.h"
#include "screens/MinigameScene.h"
#include "support/GameHarness.h"
#include "ui/common.h"

namespace quivera::testing {

// The store's side of a new edition: a named player, a full energy bar, 19 housemates, the
// player's statistics and the edition's start time.
inline void startEdition(Game& game, const std::string& name = "Giulia",
                         const std::string& sex = "F") {
    game.time().resetGame();
    game.store().renameCurrentUser(name, sex);
    game.time().maximizeEnergy();
    for (const TeamMember& m :
         game.rules().getTeamParameters(sex, game.store().getCurrentUser().value_or("")))
        game.store().addOpponent(m.name, m.gender, m.simpatia, m.popolarita, m.fascino);
    game.store().setSimpatia(80);
    game.store().setFascino(80);
    game.store().setPopolarita(80);
    game.store().setStartGame();
}

// Taps the middle of the named object as a finger would; fails the test when it is not shown.
inline void tapNamed(GameHarness& g, const std::string& name) {
    engine::DisplayObject* obj = g.find(name);
    ASSERT_NE(obj, nullptr) << name << " is not on the stage";
    ASSERT_TRUE(engine::testing::Harness::isShown(obj)) << name << " is hidden";
    engine::Bounds b = obj->contentBounds();
    g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

// Taps the first object showing exactly this text.
inline void tapText(GameHarness& g, const std::string& text) {
    engine::DisplayObject* obj = g.findText(text);
    ASSERT_NE(obj, nullptr) << "\"" << text << "\" is not on the stage";
    engine::Bounds b = obj->contentBounds();
    g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

// What the minigame host records a finished play with, from this game.
inline MinigameScene::PlayRecording playRecording(Game& game) {
    return {game.store(),  game.rules(),    game.time(),       game.strings(),
            game.random(), game.facebook(), game.gameNetwork()};
}

}  // namespace quivera::testing
