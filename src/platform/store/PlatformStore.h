// The phone's in-app store as the purchase manager sees it: product queries, purchase requests
// and the transactions that come back. The desktop has a sandbox store; tests have the fake.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quivera {

struct ProductDetails {
    std::string productIdentifier;
    std::string title;
    std::string localizedPrice;
};

struct Transaction {
    enum class State { Purchased, Restored, Cancelled, Failed };
    State state = State::Failed;
    std::string productIdentifier;
    std::string identifier;  // the store's own, for the records
    std::string errorType;   // only when failed
};

class PlatformStore {
public:
    using TransactionHandler = std::function<void(const Transaction&)>;
    using ProductsAnswer =
        std::function<void(std::vector<ProductDetails> valid, std::vector<std::string> invalid)>;
    virtual ~PlatformStore() = default;

    // Every transaction from now on goes to this handler (a second call replaces it).
    virtual void init(TransactionHandler handler) = 0;
    // Whether product information comes from the store (an Apple store) or not (Android).
    virtual bool canLoadProducts() const = 0;
    // The answer comes later, once.
    virtual void loadProducts(const std::vector<std::string>& ids, ProductsAnswer answer) = 0;
    virtual bool canMakePurchases() const = 0;
    // The outcome comes to the transaction handler, one transaction per identifier.
    virtual void purchase(const std::vector<std::string>& ids) = 0;
    virtual void finishTransaction(const Transaction& t) = 0;
    // The back key while the store's own purchase sheet is up: the sheet closes as cancelled.
    // False when the store shows no sheet of its own.
    virtual bool cancelPurchaseSheet() { return false; }
};

}  // namespace quivera
