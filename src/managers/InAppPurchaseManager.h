// Selling coin packs through the platform's store. Packs are consumable: a completed purchase
// adds its coins to the balance and the transaction is finished at once; nothing is restored.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/PlatformStore.h"

namespace engine {
class Device;
class Display;
class Timers;
}  // namespace engine

namespace quivera {

class Analytics;
class LanguageManager;
class NativeAlert;
class PersistentDataManager;
struct BuildSettings;

struct CoinPack {
    std::string productId;
    int coins = 0;
    std::string androidPrice;
};

class InAppPurchaseManager {
public:
    // Used when the build's settings do not name four packs.
    static constexpr const char* DEFAULT_PACK_IDS[4] = {
        "it.quivera.vuzavud.140", "it.quivera.vuzavud.320", "it.quivera.vuzavud.740",
        "it.quivera.vuzavud.2510"};

    // What the manager works with; all outlive it.
    struct Services {
        const BuildSettings& settings;
        engine::Display& display;  // the sandbox store's sheet
        engine::Timers& timers;
        // The install's own id for the analytics log: never the machine's id in the clear.
        std::function<std::string()> installId;
        PersistentDataManager& store;
        const LanguageManager& strings;
        Analytics& analytics;
        NativeAlert& alert;
    };
    explicit InAppPurchaseManager(Services services);
    ~InAppPurchaseManager();
    InAppPurchaseManager(const InAppPurchaseManager&) = delete;
    InAppPurchaseManager& operator=(const InAppPurchaseManager&) = delete;

    // (Again) initialises the store and replaces the known products: at once on Android, when
    // the store answers on an Apple store. Safe to call any number of times.
    void init();
    std::optional<ProductDetails> getProductDetails(const std::string& productId) const;
    // The outcome reaches purchasedCallback, always: later from the store, or at once when the
    // store takes no payments (after the PURCHASE_KO alert).
    void buyProduct(const std::string& productId);
    // Called after every transaction with the product and whether coins were added (a purchase
    // of a product that is no pack of ours adds none, so it reports false).
    std::function<void(const std::string& productId, bool success)> purchasedCallback;

    // The four packs, smallest first.
    std::vector<CoinPack> listOfProducts;
    std::vector<ProductDetails> validProducts;
    std::vector<std::string> invalidProducts;
    bool isAndroid = false;

    // Puts another store behind the manager (the tests' fake); the next init uses it.
    void setPlatformStore(std::unique_ptr<PlatformStore> store);
    // The store in use, built on first need (the desktop's sandbox).
    PlatformStore& platformStore();

private:
    void onTransaction(const Transaction& t);

    Services m_s;
    std::unique_ptr<PlatformStore> m_platform;
    // Only the answer to the latest product query counts: an older one may arrive late.
    int m_query = 0;
};

}  // namespace quivera
