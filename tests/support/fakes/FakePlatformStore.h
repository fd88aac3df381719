// For tests: nothing happens until the test answers the product query or reports a transaction.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/store/PlatformStore.h"

namespace quivera {

class FakePlatformStore : public PlatformStore {
public:
    void init(TransactionHandler handler) override {
        ++initCount;
        m_handler = std::move(handler);
    }
    bool canLoadProducts() const override { return loadsProducts; }
    void loadProducts(const std::vector<std::string>& ids, ProductsAnswer answer) override {
        queried.push_back(ids);
        m_answers.push_back(std::move(answer));
    }
    bool canMakePurchases() const override { return purchasesEnabled; }
    void purchase(const std::vector<std::string>& ids) override {
        requested.insert(requested.end(), ids.begin(), ids.end());
    }
    void finishTransaction(const Transaction& t) override { finished.push_back(t); }

    // Answers the oldest product query still waiting; false when none is.
    bool answerProducts(std::vector<ProductDetails> valid, std::vector<std::string> invalid = {}) {
        if (m_answers.empty()) return false;
        ProductsAnswer answer = std::move(m_answers.front());
        m_answers.erase(m_answers.begin());
        if (answer) answer(std::move(valid), std::move(invalid));
        return true;
    }
    // What the phone's store reports at the end of a transaction.
    void report(Transaction::State state, const std::string& productId,
                const std::string& error = "") {
        Transaction t{state, productId, "T" + std::to_string(++m_serial), error};
        if (m_handler) m_handler(t);
    }

    bool loadsProducts = false;
    bool purchasesEnabled = true;
    int initCount = 0;
    std::vector<std::vector<std::string>> queried;
    std::vector<std::string> requested;
    std::vector<Transaction> finished;

private:
    TransactionHandler m_handler;
    std::vector<ProductsAnswer> m_answers;
    int m_serial = 0;
};

}  // namespace quivera
