// What the store tests share: a game in the house with an edition under way, and hands for the
// popups' buttons and the sandbox store's purchase sheet.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "Game.h"
#include "engine/scene/SceneManager.h"
#include "platform/store/PlatformStore.h"
#include "platform/store/SandboxStore.h"
#include "screens/MainScene.h"
#include "support/GameHarness.h"
#include "support/fakes/FakePlatformStore.h"

namespace quivera::testing {

// Prepares a running game for the store tests: the constructor writes a player, a team and a
// started edition straight into the store, and marks the house's help and notices as already dealt
// with. Tests then enter the house, set the wallet, and open overlays or tap objects by name, with
// each scene change settled before control returns. Purchases can be pointed at a fake store,
// which the purchase manager owns from then on.
class StoreWorld {
public:
    explicit StoreWorld(GameHarnessOptions options = {}) : g(std::move(options)) {
        game().time().resetGame();
        game().store().renameCurrentUser("Giulia", "F");
        for (const TeamMember& m : game().rules().getTeamParameters("F", "Giulia"))
            game().store().addOpponent(m.name, m.gender, m.simpatia, m.popolarita, m.fascino);
        game().store().setStartGame();
        game().store().addHelpShown("MainScene");
        game().application().unreadDiaryEvents = 0;
        game().application().hasNotifiedNomination = true;
    }

    Game& game() { return g.game(); }
    engine::SceneManager& scenes() { return game().scenes(); }
    void enterHouse() {
        scenes().gotoScene("MainScene");
        g.settle();
    }
    MainScene* house() { return dynamic_cast<MainScene*>(scenes().getScene("MainScene")); }
    // There is no direct setter for coins, so the whole balance is taken away first and the wanted
    // amount added.
    void setWallet(int energy, int coins) {
        game().store().setEnergy(energy);
        game().store().decreaseCoins(game().store().getCoins());
        game().store().increaseCoins(coins);
    }
    // A fake store behind the purchase manager, initialised.
    FakePlatformStore& useFakeStore(bool loadsProducts) {
        auto fake = std::make_unique<FakePlatformStore>();
        // Ownership moves to the purchase manager below; this plain pointer is what lets a test go
        // on steering the fake.
        FakePlatformStore* f = fake.get();
        // Set before init, so the fake already has its answer when the manager starts up.
        f->loadsProducts = loadsProducts;
        game().purchases().setPlatformStore(std::move(fake));
        game().purchases().init();
        return *f;
    }
    // Packs count from 1, so packId(1) is the first product; at() throws for a number outside the
    // list.
    const std::string& packId(int i) {
        return game().purchases().listOfProducts.at(i - 1).productId;
    }

    void tapCentre(engine::DisplayObject* obj) {
        // A failed ASSERT leaves this helper only, so the calling test carries on without the tap.
        ASSERT_NE(obj, nullptr);
        engine::Bounds b = obj->contentBounds();
        g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    void tapNamed(const std::string& name) { tapCentre(g.find(name)); }
    void openOverlay(const char* name) {
        // The alert is entered with its arguments.
        if (std::string(name) == sceneName(SceneId::Alert)) {
            g.game().navigator().show(AlertArgs{.title = "Attenzione"}, {.isModal = true});
            g.settle();
            return;
        }
        engine::OverlayOptions o;
        o.isModal = true;
        // The alert is the one of these entered with arguments.
        if (sceneFromName(name) == SceneId::Alert)
            g.game().navigator().show(AlertArgs{.title = "x"}, o);
        else
            scenes().showOverlay(name, o);
        g.settle();
    }

    GameHarness g;
};

class StoreFixture : public ::testing::Test, public StoreWorld {};

}  // namespace quivera::testing
