// Buying coin packs from the platform's store. The store service comes with its own issue; until
// then every operation logs once that it is not available and does nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Unavailable.h"

namespace quivera {

struct ProductDetails {
    std::string productIdentifier;
    std::string title;
    std::string localizedPrice;
};

class InAppPurchaseManager {
public:
    void init();
    std::optional<ProductDetails> getProductDetails(const std::string& productId);
    void buyProduct(const std::string& productId);
    // Called after every transaction with the product and whether coins were added.
    std::function<void(const std::string& productId, bool success)> purchasedCallback;

private:
    Unavailable m_unavailable{"InAppPurchaseManager"};
};

}  // namespace quivera
