#include "managers/InAppPurchaseManager.h"

namespace quivera {

void InAppPurchaseManager::init() {
    m_unavailable.note("init");
}

std::optional<ProductDetails> InAppPurchaseManager::getProductDetails(const std::string&) {
    m_unavailable.note("getProductDetails");
    return std::nullopt;
}

void InAppPurchaseManager::buyProduct(const std::string& productId) {
    m_unavailable.note("buyProduct");
    // Whoever waits for the answer must not wait for ever.
    if (purchasedCallback) purchasedCallback(productId, false);
}

}  // namespace quivera
