/*
 * Works out the end of an edition from the store's figures and composes the texts to share. An
 * eliminated player is compared with nobody: winnerName stays empty and the points are the
 * minigame score alone.
 */
#include "managers/EditionOutcome.h"

#include "managers/GameManager.h"
#include "managers/PersistentDataManager.h"

namespace quivera {

namespace {
// With popolarita 40, fascino 30 and simpatia 20 the standing is 40 + 15 + 10 = 65.
double standing(int simpatia, int fascino, int popolarita) {
    return popolarita + 0.5 * fascino + 0.5 * simpatia;
}
}  // namespace

EditionOutcome decideEditionOutcome(PersistentDataManager& store) {
    EditionOutcome o;
    o.points = store.getTotalMinigameScore();
    const std::string player = store.getCurrentUser().value_or("");
    if (store.checkUserEliminated()) {
        o.eliminated = true;
    } else {
        // Below a standing of 0, so a housemate whose values are missing and count as 0 can still
        // be the best. With no active housemates, a player at 0 or more wins.
        double best = -1;
        std::string bestName;
        for (const auto& h : store.getActiveOpponents()) {
            double s = standing(store.getOpponentSimpatia(h.name).value_or(0),
                                store.getOpponentFascino(h.name).value_or(0),
                                store.getOpponentPopolarita(h.name).value_or(0));
            if (s > best) {
                best = s;
                bestName = h.name;
            }
        }
        double mine = standing(store.getSimpatia(), store.getFascino(), store.getPopolarita());
        if (mine < best) {
            o.winnerName = bestName;
        } else {
            o.isWinner = true;
            o.points += GameManager::WIN_BONUS;
            o.winnerName = player;
        }
    }
    const std::string points = std::to_string(o.points);
    // A player who lost on the last day gets the same text as an eliminated one.
    o.facebookText = o.isWinner ? "Ho appena vinto con l'app del Quivera e ho fatto " + points +
                                      " punti. Chi riesce a battermi?"
                                : "Sono ormai fuori dalla casa del Quivera e ho fatto " + points +
                                      " punti. Si potrà fare di meglio?";
    o.shortMessage = o.facebookText + " #QVTV";
    return o;
}

}  // namespace quivera
