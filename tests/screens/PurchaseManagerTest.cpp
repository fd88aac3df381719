// The purchase manager over a fake store: the packs known on either kind of store, what each
// kind of transaction does to the balance, and a store that takes no payments.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "screens/StoreFixture.h"
#include "support/fakes/FakePlatformStore.h"

namespace quivera::testing {
namespace {

// Drives the purchase manager from both ends: a test buys a product or has a store report a
// transaction, then checks the callback, the coin balance, the analytics and whether the
// transaction was finished. Tests that need control over the store's answers swap in the fake with
// useFakeStore, whose argument decides whether the packs come from a product query. The sheet
// tests keep the sandbox store and tap its controls on screen. The two tests after the fixture's
// own cover a sandbox store that loads its products and the shipped build settings.
class PurchaseManagerTest : public StoreFixture {
protected:
    InAppPurchaseManager& purchases() { return game().purchases(); }
    // Every callback the manager makes, in order.
    std::vector<std::pair<std::string, bool>> heard;
    // The callback appends to heard, so heard holds only what is reported after this call. Tests
    // that swap the store do so first and listen afterwards.
    void listen() {
        purchases().purchasedCallback = [this](const std::string& id, bool ok) {
            heard.push_back({id, ok});
        };
    }
};

TEST_F(PurchaseManagerTest, WithoutProductQueriesTheFourPacksAreKnownAtOnceWithTheGamesPrices) {
    useFakeStore(false);
    EXPECT_TRUE(purchases().isAndroid);
    const std::vector<std::pair<int, std::string>> expected = {
        {140, "0,90 €"}, {320, "1,79 €"}, {740, "2,69 €"}, {2510, "3,59 €"}};
    // Stops the test on a wrong size, because the loop indexes the list directly.
    ASSERT_EQ(purchases().listOfProducts.size(), 4u);
    // Pack numbers start at 1 and both lists at 0: pack 3 is checked against entry 2, which is 740
    // coins at "2,69 €".
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(purchases().listOfProducts[i - 1].coins, expected[i - 1].first);
        std::optional<ProductDetails> d = purchases().getProductDetails(packId(i));
        // Has to be an assertion that ends the test, since the next line dereferences the
        // optional.
        ASSERT_TRUE(d);
        EXPECT_EQ(d->localizedPrice, expected[i - 1].second);
    }
}

TEST_F(PurchaseManagerTest, AProductQueryReplacesTheKnownPacksOnlyWithItsLatestAnswer) {
    FakePlatformStore& store = useFakeStore(true);
    EXPECT_FALSE(purchases().isAndroid);
    // The test has not called init() itself yet: putting the querying store in place already sent
    // this one query.
    ASSERT_EQ(store.queried.size(), 1u);
    EXPECT_EQ(store.queried[0],
              (std::vector<std::string>{packId(1), packId(2), packId(3), packId(4)}));
    EXPECT_FALSE(purchases().getProductDetails(packId(1))) << "nothing before the answer";

    // A split answer: packs 1 and 3 are on sale, while 2 and 4 come back as unknown to the store
    // and must land in invalidProducts.
    store.answerProducts({{packId(1), "140", "1,09 €"}, {packId(3), "740", "2,99 €"}},
                         {packId(2), packId(4)});
    EXPECT_EQ(purchases().getProductDetails(packId(3))->localizedPrice, "2,99 €");
    EXPECT_FALSE(purchases().getProductDetails(packId(2)));
    EXPECT_EQ(purchases().invalidProducts, (std::vector<std::string>{packId(2), packId(4)}));

    // Two retries: the older answer, arriving late, must not overwrite the newer one.
    purchases().init();
    purchases().init();
    // One init came with the fake store and two from the retries, which makes three.
    EXPECT_EQ(store.initCount, 3);
    // Two queries are open now and the older one is answered first. The fake accepts the answer,
    // but the manager must ignore it because a newer query has been sent since.
    EXPECT_TRUE(store.answerProducts({{packId(4), "", "4,49 €"}}));
    EXPECT_FALSE(purchases().getProductDetails(packId(4))) << "a stale answer is dropped";
    // This answers the latest query. Pack 2, invalid in the first answer, becomes available, and
    // pack 1, known from the first answer, disappears because lists are replaced and not merged.
    // The empty coin text does not keep the pack from being listed.
    EXPECT_TRUE(store.answerProducts({{packId(2), "", "1,99 €"}}));
    EXPECT_EQ(purchases().getProductDetails(packId(2))->localizedPrice, "1,99 €");
    EXPECT_FALSE(purchases().getProductDetails(packId(1))) << "the answer replaces the list";
}

TEST_F(PurchaseManagerTest, EachTransactionStateAddsCoinsOnlyWhenPurchasedAndIsAlwaysFinished) {
    FakePlatformStore& store = useFakeStore(false);
    listen();
    struct Case {
        Transaction::State state;
        int pack;
        // Added to the 30 coins each case starts with.
        int64_t gained;
        bool success;
        const char* event;  // analytics, "" for none
    };
    // Pack 4 purchased takes the balance from 30 to 30 + 2510 = 2540. The same pack restored
    // leaves it at 30, reports false and logs nothing beyond the request.
    const std::vector<Case> cases = {
        {Transaction::State::Purchased, 4, 2510, true, "coinsPurchased"},
        {Transaction::State::Purchased, 1, 140, true, "coinsPurchased"},
        {Transaction::State::Restored, 4, 0, false, ""},
        {Transaction::State::Cancelled, 2, 0, false, "coinsCancelled"},
        {Transaction::State::Failed, 3, 0, false, "coinsFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        SCOPED_TRACE(c.pack);
        // All cases share one game and one store, so the balance, the callbacks heard and the
        // analytics are reset before each purchase.
        setWallet(0, 30);
        heard.clear();
        g.analytics().clear();
        // The fake's list of finished transactions grows across the cases, so each case compares
        // against the length it found: exactly one more, whatever the state.
        const size_t finished = store.finished.size();
        purchases().buyProduct(packId(c.pack));
        EXPECT_EQ(store.requested.back(), packId(c.pack));
        EXPECT_TRUE(heard.empty()) << "nothing is reported before the store answers";
        // The same reason text goes with every state, including Purchased, where it must make no
        // difference.
        store.report(c.state, packId(c.pack), "paymentDeclined");
        EXPECT_EQ(game().store().getCoins(), 30 + c.gained);
        EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{packId(c.pack), c.success}}));
        EXPECT_EQ(store.finished.size(), finished + 1);
        std::vector<std::string> names = g.analytics().names();
        EXPECT_EQ(names.front(), "coinsPurchaseRequest");
        // An empty event name starts with the terminating zero, which is false. The request must
        // then be the only event logged.
        if (*c.event) {
            EXPECT_EQ(names.back(), c.event);
        } else {
            EXPECT_EQ(names.size(), 1u);
        }
    }
}

TEST_F(PurchaseManagerTest, APurchasedProductThatIsNoPackAddsNothing) {
    FakePlatformStore& store = useFakeStore(false);
    listen();
    setWallet(0, 30);
    // Reported with no buyProduct before it: the manager has to handle transactions it did not ask
    // for in this run.
    store.report(Transaction::State::Purchased, "someone.elses.product");
    EXPECT_EQ(game().store().getCoins(), 30);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"someone.elses.product", false}}))
        << "nothing was added, so the purchase is not reported as done";
    // Finished although it added nothing, unlike a purchase whose coins could not be saved, which
    // stays open.
    EXPECT_EQ(store.finished.size(), 1u);
}

TEST_F(PurchaseManagerTest, CoinsThatCannotBeSavedAreNotReportedAndThePurchaseStaysOpen) {
    FakePlatformStore& store = useFakeStore(false);
    listen();
    g.analytics().clear();
    // Without its user row the database has nowhere to put the coins, so the save fails after the
    // store has already reported the purchase.
    game().store().database().exec("DELETE FROM QV_USER");
    store.report(Transaction::State::Purchased, packId(2));
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{packId(2), false}}));
    EXPECT_TRUE(store.finished.empty()) << "the platform hands it over again";
    EXPECT_EQ(g.analytics().count("coinsPurchased"), 0);
    // Still no row: the failed save must not create a player as a side effect.
    EXPECT_EQ(game().store().database().queryInt("SELECT count(*) FROM QV_USER"), 0);
}

TEST_F(PurchaseManagerTest, AnalyticsSeesAnInstallIdNeverTheMachineId) {
    FakePlatformStore& store = useFakeStore(false);
    // Reports one purchase and returns the device id its event carried. Clearing the analytics
    // first ties the count of 1 and the last event to this purchase, and at() throws if the id is
    // absent.
    auto idOfPurchase = [&] {
        g.analytics().clear();
        store.report(Transaction::State::Purchased, packId(1));
        EXPECT_EQ(g.analytics().count("coinsPurchased"), 1);
        return g.analytics().events.back().params.at("deviceID");
    };
    const std::string machine = game().device().deviceId();
    const std::string first = idOfPurchase();
    // 64 lowercase hexadecimal digits are the 32 bytes of an HMAC-SHA256 result.
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(first.find(machine), std::string::npos);
    EXPECT_EQ(idOfPurchase(), first) << "stable for the install";
    // The secret is kept in the data folder, the player's alone, and never logged.
    const std::filesystem::path key = g.dataDir() / InstallIdentity::SECRET_FILE;
    ASSERT_TRUE(std::filesystem::exists(key));
    // Masks out everything but the group's and others' bits: mode 0600 leaves none, while 0640
    // would leave the group's read bit and fail.
    EXPECT_EQ(std::filesystem::status(key).permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    // Another install of the same machine gets another id.
    InstallIdentity other(g.dataDir() / "elsewhere");
    EXPECT_NE(other.identify(machine), first);
    // A new object over the same folder reads the secret kept there, so a restart of the game
    // gives the same id.
    EXPECT_EQ(InstallIdentity(g.dataDir()).identify(machine), first);
    // A key passed in takes the place of the folder's secret, so the same machine id gives a
    // different result.
    EXPECT_NE(InstallIdentity(g.dataDir(), "a build key").identify(machine), first);
    // Standard HMAC-SHA256 (the published test vector), so an install keeps its id from one
    // version of the game to the next.
    EXPECT_EQ(InstallIdentity(g.dataDir(), "Jefe").identify("what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST_F(PurchaseManagerTest, AStoreThatTakesNoPaymentsSaysSoAndReportsThePurchaseAsNotDone) {
    FakePlatformStore& store = useFakeStore(false);
    store.purchasesEnabled = false;
    listen();
    purchases().buyProduct(packId(2));
    // The refusal comes before the store is asked, so no transaction exists that would need
    // finishing. The listener still hears false, so a waiting caller gets its answer.
    EXPECT_TRUE(store.requested.empty());
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{packId(2), false}}));
    ASSERT_TRUE(g.alert().isShowing());
    EXPECT_EQ(g.alert().shown.back().message,
              "Store purchases are not available, please try again later");
}

TEST_F(PurchaseManagerTest, TheSandboxStoreSellsThroughItsSheetAndRefusesAnUnknownProduct) {
    // No useFakeStore here: the game keeps its sandbox store, which sells through a sheet on
    // screen.
    listen();
    setWallet(0, 0);
    purchases().buyProduct(packId(3));
    ASSERT_NE(g.find(SandboxStore::SHEET_NAME), nullptr);
    EXPECT_NE(g.findText("2,69 €"), nullptr);
    purchases().buyProduct(packId(1));  // a second one while the sheet is up
    // Only the second purchase is answered, with a refusal. Pack 3 is still waiting on its sheet,
    // so the tap below brings 740 coins and not pack 1's 140.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{packId(1), false}}));
    tapNamed("sandboxBuy");
    EXPECT_EQ(g.find(SandboxStore::SHEET_NAME), nullptr);
    EXPECT_EQ(game().store().getCoins(), 740);
    purchases().buyProduct("not.a.pack");
    // An unknown product is refused at once, without a sheet ever opening.
    EXPECT_EQ(heard.back(), (std::pair<std::string, bool>{"not.a.pack", false}));
    EXPECT_EQ(g.find(SandboxStore::SHEET_NAME), nullptr);
    auto* sandbox = dynamic_cast<SandboxStore*>(&purchases().platformStore());
    ASSERT_NE(sandbox, nullptr);
    EXPECT_EQ(sandbox->unfinishedCount(), 0) << "every transaction is finished";
}

TEST_F(PurchaseManagerTest, TheBackKeyClosesThePurchaseSheetAsCancelled) {
    listen();
    setWallet(0, 0);
    purchases().buyProduct(packId(2));
    ASSERT_NE(g.find(SandboxStore::SHEET_NAME), nullptr);
    g.pressKey("back");
    // Gives the sheet time to go before the checks.
    g.advance(100);
    EXPECT_EQ(g.find(SandboxStore::SHEET_NAME), nullptr);
    EXPECT_FALSE(g.alert().isShowing()) << "no exit question over the sheet";
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{packId(2), false}}));
    EXPECT_EQ(game().store().getCoins(), 0);
    // The same key now reaches the game itself, which shows that the sheet took the first press
    // and no longer holds it.
    g.pressKey("back");
    EXPECT_TRUE(g.alert().isShowing()) << "with the sheet gone the key asks to leave again";
}

TEST(SandboxStoreAsAnAppleStore, ThePacksAreKnownOnlyOnceItsAnswerHasCome) {
    GameHarnessOptions o;
    o.settings.storeLoadsProducts = true;
    o.settings.coinPackIds = {"a.140", "a.320", "a.740", "a.2510"};
    StoreWorld w(o);
    InAppPurchaseManager& p = w.game().purchases();
    EXPECT_FALSE(p.isAndroid);
    EXPECT_FALSE(p.getProductDetails("a.140"));
    // The sandbox store answers a product query after a delay, and the extra 50 ms carry the clock
    // safely past it.
    w.g.advance(SandboxStore::PRODUCTS_ANSWER_MS + 50);
    for (const char* id : {"a.140", "a.320", "a.740", "a.2510"})
        EXPECT_TRUE(p.getProductDetails(id)) << id;
    EXPECT_EQ(p.listOfProducts[3].coins, 2510);
}

TEST(BuildSettingsForTheStore, ThePackIdentifiersAndTheStoreBehaviourComeFromTheShippedFile) {
    const char* src = std::getenv("QUIVERA_SOURCE_DIR");
    // Ends the test here, because a path cannot be built from a null pointer.
    ASSERT_NE(src, nullptr);
    BuildSettings s = BuildSettings::load(std::filesystem::path(src) / "config/settings.json");
    ASSERT_EQ(s.coinPackIds.size(), 4u);
    for (const std::string& id : s.coinPackIds) EXPECT_FALSE(id.empty());
    // The shipped game takes its packs as known at once, without a product query.
    EXPECT_FALSE(s.storeLoadsProducts);
}

}  // namespace
}  // namespace quivera::testing
