// The coin store: its rows for the packs known, buying through the sandbox sheet up to the
// confirmation, a cancelled purchase, and the popup for a store that knows no pack.
#include <string>
#include <vector>

#include "managers/SceneId.h"
#include "screens/AlertScene.h"
#include "screens/CoinStoreScene.h"
#include "screens/StoreFixture.h"
#include "support/fakes/FakePlatformStore.h"
#include "ui/common.h"

namespace quivera::testing {
namespace {

// The helpers look the store and its rows up again at each call, so their results follow the
// overlay now on screen. A pointer kept from before a close or reopen would not.
class CoinStoreSceneTest : public StoreFixture {
protected:
    // Null when no overlay is open or when the open one is something else, such as the alert. The
    // tests use that to tell whether the store is still up.
    CoinStoreScene* coinStore() { return dynamic_cast<CoinStoreScene*>(scenes().overlay()); }
    // Needs the house to be entered first, since it taps the house's top bar. A failed ASSERT ends
    // this helper but not the test that called it.
    void openFromTopBar() {
        tapCentre(house()->topBar()->coinsButton.get());
        g.settle();
        ASSERT_NE(coinStore(), nullptr);
    }
    // Null when the pack has no row, which is what the tests for missing packs check. Rows are
    // numbered from 1, so row(2) is "coinPack2".
    engine::Button* row(int i) {
        return dynamic_cast<engine::Button*>(g.find("coinPack" + std::to_string(i)));
    }
    // Searches inside the one row, because the same part names occur in each of them. The row must
    // exist, so check row(i) for null first; a part that is not a text gives "".
    std::string rowText(int i, const char* part) {
        auto* t = dynamic_cast<engine::Text*>(row(i)->find(part));
        return t ? t->text() : "";
    }
};

TEST_F(CoinStoreSceneTest, BuyingAPackConfirmsTheNewBalanceAndTheHouseShowsItAfterwards) {
    // The second number is the coins: 30 plus the 320 of pack 2 makes the 350 expected after the
    // purchase.
    setWallet(200, 30);
    enterHouse();
    openFromTopBar();
    EXPECT_TRUE(game().application().disableAdsOnResume) << "no ad page while the store is open";
    EXPECT_EQ(g.analytics().names().back(), "coinsStore");

    tapCentre(row(2));
    EXPECT_TRUE(coinStore()->isBusy());
    ASSERT_NE(g.find(SandboxStore::SHEET_NAME), nullptr);
    EXPECT_NE(g.findText("1,79 €"), nullptr);
    tapNamed("sandboxBuy");
    g.settle();

    EXPECT_EQ(game().store().getCoins(), 350);
    EXPECT_EQ(scenes().overlayName(), sceneName(SceneId::Alert))
        << "the alert takes the store's place";
    EXPECT_NE(g.findText(CoinStoreScene::doneText(350)), nullptr);
    EXPECT_NE(g.findText(CoinStoreScene::DONE_TITLE), nullptr);
    EXPECT_FALSE(game().application().disableAdsOnResume);

    // The alert has to go before the house is in front again; after that its coin label must show
    // the new balance.
    tapCentre(g.findText("OK"));
    g.settle();
    EXPECT_EQ(scenes().overlay(), nullptr);
    EXPECT_EQ(house()->topBar()->coinsLabel->text(), "350");
}

TEST_F(CoinStoreSceneTest, ACancelledPurchaseLeavesTheBalanceAndTheStoreReadyForAnotherTry) {
    setWallet(200, 30);
    enterHouse();
    openFromTopBar();
    tapCentre(row(4));
    // The tint lowers the red channel below 1. After the cancel it must be exactly 1 again, so the
    // row looks untouched.
    EXPECT_LT(row(4)->defaultImage()->fillColor.r, 1.f) << "the tapped row is tinted";

    // While the store works nothing below answers, the close button included.
    tapCentre(coinStore() ? g.find("closeButton") : nullptr);
    g.settle();
    ASSERT_NE(coinStore(), nullptr);

    tapNamed("sandboxCancel");
    g.settle();
    EXPECT_EQ(game().store().getCoins(), 30);
    ASSERT_NE(coinStore(), nullptr);
    EXPECT_FALSE(coinStore()->isBusy());
    EXPECT_EQ(g.find("spinner"), nullptr);
    EXPECT_FLOAT_EQ(row(4)->defaultImage()->fillColor.r, 1.f);
    EXPECT_EQ(g.analytics().names().back(), "coinsCancelled");

    // Another try works.
    tapCentre(row(1));
    tapNamed("sandboxBuy");
    g.settle();
    // 30 coins plus the 140 of pack 1. The second purchase gets through only if the cancel ended
    // the busy state.
    EXPECT_EQ(game().store().getCoins(), 170);
}

TEST_F(CoinStoreSceneTest, TheConfirmationWritesTheBalanceWithAThousandsDot) {
    // With the fake store no sheet is pressed: the test itself reports how the purchase ended. It
    // is put in place before the overlay opens, so the scene works with it from the start.
    FakePlatformStore& store = useFakeStore(false);
    setWallet(200, 30);
    openOverlay(sceneName(SceneId::CoinStore));
    tapCentre(row(4));
    // 30 plus the 2510 of pack 4 is 2540, the smallest kind of balance that needs the dot:
    // "2.540".
    store.report(Transaction::State::Purchased, packId(4));
    g.settle();
    EXPECT_NE(g.findText("Il tuo acquisto di VUZavud è stato completato con successo.\n"
                         "Ora hai 2.540 VUZavud."),
              nullptr);
}

TEST_F(CoinStoreSceneTest, APaidProductThatIsNoPackOfOursIsNotConfirmed) {
    FakePlatformStore& store = useFakeStore(false);
    setWallet(200, 30);
    openOverlay(sceneName(SceneId::CoinStore));
    tapCentre(row(2));
    // The state is a success, but the product id matches no pack. The balance must stay at 30 and
    // the busy state must still end.
    store.report(Transaction::State::Purchased, "someone.elses.product");
    g.settle();
    EXPECT_EQ(game().store().getCoins(), 30);
    EXPECT_EQ(g.findText(CoinStoreScene::DONE_TITLE), nullptr);
    ASSERT_NE(coinStore(), nullptr) << "the store stays open for another try";
    EXPECT_FALSE(coinStore()->isBusy());
}

TEST_F(CoinStoreSceneTest, TheRowsShowThePacksInTheirPlacesWithTheirCoinsAndPrices) {
    struct Case {
        bool apple;
        std::vector<int> known;  // with the Apple store, the packs the store answers
        std::vector<std::pair<std::string, std::string>> rows;  // coins and price, "" none
    };
    const std::vector<Case> cases = {
        {false, {}, {{"140", "0,90 €"}, {"320", "1,79 €"}, {"740", "2,69 €"}, {"2.510", "3,59 €"}}},
        {true, {1, 3}, {{"140", "1,09 €"}, {"", ""}, {"740", "0€"}, {"", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apple);
        FakePlatformStore& store = useFakeStore(c.apple);
        // Packs 2 and 4 are left out of the answer and get no row. Pack 3 comes with an empty
        // price, which its row shows as "0€".
        if (c.apple) store.answerProducts({{packId(1), "", "1,09 €"}, {packId(3), "", ""}});
        openOverlay(sceneName(SceneId::CoinStore));
        ASSERT_NE(coinStore(), nullptr);
        float firstY = 0;
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            const auto& [coins, price] = c.rows[i - 1];
            if (coins.empty()) {
                EXPECT_EQ(row(i), nullptr);
                continue;
            }
            ASSERT_NE(row(i), nullptr);
            EXPECT_EQ(rowText(i, "packCoins"), coins);
            EXPECT_EQ(rowText(i, "packPrice"), price);
            // Row 1 exists in both cases, so firstY is set before a later row is measured from it.
            // Pack 3 must sit two steps below even when pack 2 is missing.
            if (i == 1) firstY = row(i)->y;
            EXPECT_FLOAT_EQ(row(i)->y - firstY, CoinStoreScene::ROW_STEP * float(i - 1))
                << "a missing pack leaves its place empty";
        }
        scenes().hideOverlay();
        g.settle();
    }
}

TEST_F(CoinStoreSceneTest, WithNoPackKnownItSaysSoAndClosingInTheHouseRetriesTheStore) {
    enterHouse();
    FakePlatformStore& store = useFakeStore(true);  // its answer never comes
    // Read after the fake is in place, so the one extra start expected at the end covers opening
    // and closing the store together.
    const int inits = store.initCount;
    openFromTopBar();
    EXPECT_EQ(row(1), nullptr);
    EXPECT_NE(g.findText(CoinStoreScene::EMPTY_TEXT), nullptr);
    tapCentre(g.findText("OK"));
    g.settle();
    EXPECT_EQ(scenes().overlay(), nullptr);
    EXPECT_FALSE(game().application().disableAdsOnResume);
    EXPECT_EQ(store.initCount, inits + 1);
}

TEST_F(CoinStoreSceneTest, EveryOverlayClosingOnTheHouseRetriesTheStoreWhileItKnowsNoPack) {
    enterHouse();
    for (bool packsKnown : {false, true}) {
        // On Android the packs are known at once; an Apple store that never answers knows none.
        FakePlatformStore& store = useFakeStore(!packsKnown);
        for (const char* overlay : {sceneName(SceneId::Settings), sceneName(SceneId::EnergyStore),
                                    sceneName(SceneId::Credits), sceneName(SceneId::Alert),
                                    sceneName(SceneId::CoinStore)}) {
            SCOPED_TRACE(std::string(overlay) + (packsKnown ? " known" : " none"));
            // Read anew for each overlay, because one fake serves the whole inner loop and its
            // count keeps growing: with no pack known, the five overlays add 5 in all.
            const int inits = store.initCount;
            openOverlay(overlay);
            // Makes sure that the overlay about to be closed is the one named in the trace.
            ASSERT_EQ(scenes().overlayName(), overlay);
            scenes().hideOverlay();
            g.settle();
            EXPECT_EQ(store.initCount, inits + (packsKnown ? 0 : 1));
        }
    }
}

TEST_F(CoinStoreSceneTest, AnAnswerAfterTheStoreHasGoneStillPaysAndTouchesNoScreen) {
    FakePlatformStore& store = useFakeStore(false);
    setWallet(200, 0);
    openOverlay(sceneName(SceneId::CoinStore));
    tapCentre(row(2));
    scenes().hideOverlay();  // e.g. the back key
    g.settle();
    // The scene that began the purchase is closed by now, so the coins must arrive without it: 0
    // plus the 320 of pack 2, and no confirmation opens.
    store.report(Transaction::State::Purchased, packId(2));
    g.settle();
    EXPECT_EQ(game().store().getCoins(), 320);
    EXPECT_EQ(scenes().overlay(), nullptr);
}

}  // namespace
}  // namespace quivera::testing
