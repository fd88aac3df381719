// The energy store: the recharge paid in coins, the refusals for full energy and too few coins,
// and the way on to the coin store.
#include <string>
#include <vector>

#include "screens/ActivitiesScene.h"
#include "screens/CoinStoreScene.h"
#include "screens/EnergyStoreScene.h"
#include "screens/StoreFixture.h"
#include "ui/common.h"

namespace quivera::testing {
namespace {

// Drives the energy store overlay through the buttons a player would touch, then compares wallet,
// alert, analytics and open overlay with what the starting wallet calls for. A test enters the
// house, sets the wallet, opens the store from the top bar and confirms the popup. The helpers
// settle the game after their tap, so the next lookup finds finished transitions. The last test
// reaches the same overlay by another way, through the question an activity asks when energy runs
// short.
class EnergyStoreSceneTest : public StoreFixture {
protected:
    void openFromTopBar() {
        tapCentre(house()->topBar()->energyButton.get());
        g.settle();
        ASSERT_EQ(scenes().overlayName(), sceneName(SceneId::EnergyStore));
    }
    // The popup is looked up again at each press, since reopening the store may build another. A
    // failed ASSERT leaves this helper alone, and the calling test runs on.
    void pressOk() {
        auto* popup = dynamic_cast<Popup*>(g.find("energyStorePopup"));
        ASSERT_NE(popup, nullptr);
        tapCentre(popup->confirmButton.get());
        g.settle();
    }
};

TEST_F(EnergyStoreSceneTest, TheRechargeAnswersEachWalletAsItShould) {
    struct Case {
        int energy, coins;
        int energyAfter, coinsAfter;
        const char* alertTitle;  // "" for none
        bool staysOpen;
        const char* event;
    };
    // The price is a flat 50 coins and fills energy to 500 from whatever level: 320 energy and 75
    // coins end as 500 and 25. Exactly 50 coins are enough, 49 are not, and full energy is refused
    // even with 1000 coins.
    const std::vector<Case> cases = {
        {500, 1000, 500, 1000, EnergyStoreScene::FULL_TITLE, true, "energyMax"},
        {0, 50, 500, 0, "", false, "energyPurchased"},
        {320, 75, 500, 25, "", false, "energyPurchased"},
        {499, 49, 499, 49, "VUZavud insufficienti", true, ""},
    };
    enterHouse();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.energy) + " energy, " + std::to_string(c.coins) + " coins");
        setWallet(c.energy, c.coins);
        // The fake keeps alerts from earlier rows, so without this the count of one would fail on
        // the last row.
        g.alert().shown.clear();
        openFromTopBar();
        EXPECT_NE(g.findText(EnergyStoreScene::offerText()), nullptr);
        pressOk();
        EXPECT_EQ(game().store().getEnergy(), c.energyAfter);
        EXPECT_EQ(game().store().getCoins(), c.coinsAfter);
        if (*c.alertTitle) {
            ASSERT_EQ(g.alert().shown.size(), 1u);
            EXPECT_EQ(g.alert().shown[0].title, c.alertTitle);
        } else {
            EXPECT_TRUE(g.alert().shown.empty());
        }
        if (*c.event) {
            EXPECT_EQ(g.analytics().names().back(), c.event);
        }
        EXPECT_EQ(scenes().overlay() != nullptr, c.staysOpen);
        if (!c.staysOpen) {
            // 500 energy reads as 5/5 on the label.
            EXPECT_EQ(house()->topBar()->energyLabel->text(), "5/5")
                << "the house writes its counters again when the store closes";
        }
        // Button 2 declines. On the coin alert button 1 would swap the overlay for the coin store,
        // and the next row needs a plain house.
        if (g.alert().isShowing()) g.alert().press(2);
        scenes().hideOverlay();
        g.settle();
    }
}

TEST_F(EnergyStoreSceneTest, ShortOfCoinsTheAlertLeadsToTheCoinStoreOrStays) {
    enterHouse();
    // One short of full and one short of the price, so the refusal can come from the coins alone.
    setWallet(499, 49);
    openFromTopBar();
    pressOk();
    ASSERT_TRUE(g.alert().isShowing());
    g.alert().press(2);
    g.settle();
    EXPECT_EQ(scenes().overlayName(), sceneName(SceneId::EnergyStore));
    EXPECT_EQ(g.analytics().names().back(), "energyCancel");

    // Declining left the store open, so it can be confirmed again without a new visit. Alert
    // buttons count from 1, which makes 1 "Ok" and 2 "Cancel" in the list below.
    pressOk();
    ASSERT_TRUE(g.alert().isShowing());
    EXPECT_EQ(g.alert().shown.back().buttons, (std::vector<std::string>{"Ok", "Cancel"}));
    g.alert().press(1);
    g.settle();
    EXPECT_EQ(scenes().overlayName(), sceneName(SceneId::CoinStore))
        << "it takes the energy store's place";
    EXPECT_NE(g.find("coinPack1"), nullptr);
}

TEST_F(EnergyStoreSceneTest, TheNoEnergyQuestionOfTheActivitiesOpensIt) {
    setWallet(50, 0);
    // Recording the tutorial as seen keeps its overlay from covering the activities.
    game().store().addHelpShown("ActivitiesScene");
    scenes().gotoScene("ActivitiesScene");
    g.settle();
    auto* activities = dynamic_cast<ActivitiesScene*>(scenes().getScene("ActivitiesScene"));
    ASSERT_NE(activities, nullptr);
    // Starts the game by a direct call rather than a tap; 50 energy is too little for memory, so
    // the question comes up instead.
    activities->play(*game().rules().minigameByName("memory"));
    ASSERT_TRUE(g.alert().isShowing());
    g.alert().press(1);
    g.settle();
    EXPECT_EQ(scenes().overlayName(), sceneName(SceneId::EnergyStore));
    EXPECT_EQ(g.analytics().names().back(), "energyOpen");
}

}  // namespace
}  // namespace quivera::testing
