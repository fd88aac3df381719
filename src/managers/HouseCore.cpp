#include "managers/HouseCore.h"

namespace quivera {

HouseCore::HouseCore(std::string dataDir, int64_t nowSec, uint64_t seed)
    : wallClock(nowSec), random(seed), store(wallClock, std::move(dataDir)) {}

void HouseCore::coldStart() {
    app.isFirstLaunch = store.isFirstLaunch();
    // The store gives a save without a player (a first launch among them) the player "user".
    store.init(app, &strings);
    // A save file that could not be read was kept aside: this start is a first launch.
    if (store.startedFresh() || store.createdPlayer()) app.isFirstLaunch = true;
    strings.init();
    time.init(app.isFirstLaunch);
}

void HouseCore::startEdition(const std::string& name, const std::string& sex) {
    PersistentDataManager::Transaction tx(store);
    time.resetGame();
    store.renameCurrentUser(name, sex);
    time.maximizeEnergy();
    for (const TeamMember& m : rules.getTeamParameters(sex, store.getCurrentUser().value_or("")))
        store.addOpponent(m.name, m.gender, m.simpatia, m.popolarita, m.fascino);
    store.setSimpatia(80);
    store.setFascino(80);
    store.setPopolarita(80);
    store.setStartGame();
}

}  // namespace quivera
