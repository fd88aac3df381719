// How an edition ends for the player: eliminated, or at the last day won or lost against the
// best-standing housemate, and the points and messages that go with it.
#pragma once

#include <cstdint>
#include <string>

namespace quivera {

class PersistentDataManager;

struct EditionOutcome {
    bool eliminated = false;
    bool isWinner = false;
    int64_t points = 0;      // the edition's minigame score, plus the bonus on a win
    std::string winnerName;  // the player's name on a win, else the best housemate's
    std::string facebookText;
    std::string shortMessage;  // the Facebook text and " #QVTV"
};

// Standing: popolarita + 0.5 fascino + 0.5 simpatia. A tie with the best housemate goes to the
// player; among housemates the first of equal standings (in ranking order) is the best.
EditionOutcome decideEditionOutcome(PersistentDataManager& store);

}  // namespace quivera
