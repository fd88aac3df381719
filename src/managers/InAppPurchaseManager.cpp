/*
 * Sells four coin packs through a platform store and credits the coins. init connects the
 * transaction handler and fills validProducts, from the store's answer or from the fixed terms;
 * buyProduct only sends the request, and the outcome comes through onTransaction, which saves the
 * coins, finishes the transaction and tells purchasedCallback. Without a store set from outside,
 * platformStore builds a SandboxStore on first use. A store given to setPlatformStore has no
 * handler until init is called after it.
 */
#include "managers/InAppPurchaseManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/display/Display.h"
#include "managers/LanguageManager.h"
#include "managers/PersistentDataManager.h"
#include "platform/alert/NativeAlert.h"
#include "platform/analytics/Analytics.h"
#include "platform/settings/BuildSettings.h"
#include "platform/store/SandboxStore.h"

namespace quivera {

namespace {
struct PackTerms {
    int coins;
    const char* androidPrice;
};
// Matched to the pack identifiers by position, so the settings and the defaults must list them in
// this order: the third identifier buys 740 coins.
constexpr PackTerms TERMS[4] = {
    {140, "0,90 €"}, {320, "1,79 €"}, {740, "2,69 €"}, {2510, "3,59 €"}};

std::vector<CoinPack> packsFrom(const BuildSettings& settings) {
    const std::vector<std::string>& ids = settings.coinPackIds;
    // All or nothing: three identifiers, or four with one empty, bring in all four defaults, so
    // the two sets are never mixed.
    const bool usable = ids.size() == 4 && std::none_of(ids.begin(), ids.end(),
                                                        [](const auto& id) { return id.empty(); });
    // An empty list counts as no setting at all and takes the defaults without a warning.
    if (!ids.empty() && !usable)
        engine::logWarning("purchases: the settings do not name four coin packs; using defaults");
    std::vector<CoinPack> packs;
    for (int i = 0; i < 4; ++i)
        packs.push_back({usable ? ids[i] : InAppPurchaseManager::DEFAULT_PACK_IDS[i],
                         TERMS[i].coins, TERMS[i].androidPrice});
    return packs;
}
}  // namespace

InAppPurchaseManager::InAppPurchaseManager(Services services) : m_s(services) {}

InAppPurchaseManager::~InAppPurchaseManager() = default;

void InAppPurchaseManager::setPlatformStore(std::unique_ptr<PlatformStore> store) {
    m_platform = std::move(store);
    // Nothing is known of the new store yet, and the old one's answers no longer count.
    validProducts.clear();
    invalidProducts.clear();
    ++m_query;
}

PlatformStore& InAppPurchaseManager::platformStore() {
    if (!m_platform) {
        // buyProduct can get here before init, and the catalogue below needs the packs, so the
        // list is filled here too. The emptiness test keeps a list that already exists.
        if (listOfProducts.empty()) listOfProducts = packsFrom(m_s.settings);
        std::vector<ProductDetails> catalogue;
        for (const CoinPack& p : listOfProducts)
            catalogue.push_back(
                {p.productId, std::to_string(p.coins) + " VUZavud", p.androidPrice});
        m_platform = std::make_unique<SandboxStore>(
            m_s.display, m_s.timers, m_s.settings.storeLoadsProducts, std::move(catalogue));
    }
    return *m_platform;
}

void InAppPurchaseManager::init() {
    if (listOfProducts.empty()) listOfProducts = packsFrom(m_s.settings);
    PlatformStore& store = platformStore();
    // Connected once the pack list is filled, because onTransaction looks purchases up there and
    // one left open by an earlier run may be handed over at the start.
    store.init([this](const Transaction& t) { onTransaction(t); });

    // The answer's handler captures this number. If a first load is number 1 and a second init
    // raises m_query to 2, the late answer to 1 fails the test and cannot overwrite newer lists.
    const int query = ++m_query;
    if (store.canLoadProducts()) {
        isAndroid = false;
        std::vector<std::string> ids;
        for (const CoinPack& p : listOfProducts) ids.push_back(p.productId);
        store.loadProducts(ids, [this, query](std::vector<ProductDetails> valid,
                                              std::vector<std::string> invalid) {
            if (query != m_query) return;
            validProducts = std::move(valid);
            invalidProducts = std::move(invalid);
        });
        return;
    }
    // The flag follows the store's ability to load products, not the device. With no answer to
    // wait for, the packs are listed at once with their fixed prices.
    isAndroid = true;
    validProducts.clear();
    invalidProducts.clear();
    for (const CoinPack& p : listOfProducts)
        validProducts.push_back({p.productId, "", p.androidPrice});
}

std::optional<ProductDetails> InAppPurchaseManager::getProductDetails(
    const std::string& productId) const {
    // Hands out a copy, which stays good when a later answer replaces the list.
    for (const ProductDetails& p : validProducts)
        if (p.productIdentifier == productId) return p;
    return std::nullopt;
}

void InAppPurchaseManager::buyProduct(const std::string& productId) {
    PlatformStore& store = platformStore();
    if (store.canMakePurchases()) {
        m_s.analytics.logEvent("coinsPurchaseRequest", {{"productId", productId}});
        store.purchase({productId});
        return;
    }
    const LanguageManager& s = m_s.strings;
    m_s.alert.show("", s.text("PURCHASE_KO"), {s.text("OK")}, [](int) {});
    // Whoever waits for the answer must not wait for ever.
    if (purchasedCallback) purchasedCallback(productId, false);
}

// A transaction ends in one of three ways. A known pack whose coins are saved is finished and
// reported as true; a restored, cancelled, failed or unknown one is finished and reported as
// false; one whose coins could not be saved is reported as false but not finished.
void InAppPurchaseManager::onTransaction(const Transaction& t) {
    Analytics& analytics = m_s.analytics;
    bool success = false;
    switch (t.state) {
        case Transaction::State::Purchased:
            success = true;
            break;
        case Transaction::State::Restored:
            break;  // consumable: a restored pack brings nothing
        case Transaction::State::Cancelled:
            analytics.logEvent("coinsCancelled", {{"productId", t.productIdentifier}});
            break;
        case Transaction::State::Failed:
            analytics.logEvent("coinsFailed", {{"errorType", t.errorType}});
            break;
    }
    if (success) {
        auto pack =
            std::find_if(listOfProducts.begin(), listOfProducts.end(),
                         [&](const CoinPack& p) { return p.productId == t.productIdentifier; });
        if (pack == listOfProducts.end()) {
            // Paid for, but nothing of ours to give: the player must not be told it worked.
            engine::logWarning("purchases: bought an unknown product " + t.productIdentifier +
                               "; no coins added");
            success = false;
        } else {
            // This Transaction is the data store's write scope, not the platform's purchase held
            // in t.
            PersistentDataManager::Transaction tx(m_s.store);
            const bool added = m_s.store.increaseCoins(pack->coins).has_value();
            // commit stands first in the test, so it runs even when no coins were added; a failure
            // of either keeps the purchase open.
            if (!tx.commit() || !added) {
                // Left unfinished, so the platform hands it over again at the next start.
                engine::logWarning("purchases: the coins of " + t.identifier +
                                   " could not be saved; the purchase stays open");
                // Returning here skips finishTransaction, which is what leaves the purchase open,
                // and the callback is called first so that its listener still gets an answer.
                if (purchasedCallback) purchasedCallback(t.productIdentifier, false);
                return;
            }
        }
        analytics.logEvent("coinsPurchased", {{"productId", t.productIdentifier},
                                              {"transactionIdentifier", t.identifier},
                                              {"deviceID", m_s.installId()}});
    }
    // Finished before the callback, so a callback that buys again meets a clean store.
    platformStore().finishTransaction(t);
    if (purchasedCallback) purchasedCallback(t.productIdentifier, success);
}

}  // namespace quivera
