// The measuring tools' edition: under way, with every housemate's pictures saved and the named
// tutorials seen, as after a real start.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "Game.h"
#include "engine/display/Display.h"
#include "managers/AvatarManager.h"
#include "managers/GameManager.h"
#include "managers/PersistentDataManager.h"
#include "managers/TimeManager.h"

namespace quivera::bench {

// Resets the game, names the player, fills the energy and adds the opponents from the rules before
// marking the edition as started. The pictures come last, because that loop reads the opponents
// back from the store.
inline void startEditionWithPictures(Game& game, std::initializer_list<std::string> helpSeen) {
    game.time().resetGame();
    game.store().renameCurrentUser("Giulia", "F");
    game.time().maximizeEnergy();
    for (const TeamMember& m : game.rules().getTeamParameters("F", "Giulia"))
        game.store().addOpponent(m.name, m.gender, m.simpatia, m.popolarita, m.fascino);
    game.store().setStartGame();
    for (const std::string& scene : helpSeen) game.store().addHelpShown(scene);
    // Each avatar is on the stage while it is saved and is removed straight after, so none of them
    // stays in the scene being measured.
    auto save = [&](const AvatarPtr& a, bool isPlayer) {
        game.display().stage().insert(a);
        a->save(isPlayer);
        a->removeSelf();
    };
    save(game.avatars().createAvatar(std::nullopt, "F"), true);
    for (const Opponent& o : game.store().getOpponents())
        save(game.avatars().createAvatar(o.name, o.sex), false);
}

}  // namespace quivera::bench
