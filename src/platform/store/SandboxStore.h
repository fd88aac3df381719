// The desktop's store: it sells the game's packs without charging anyone. A purchase shows an
// in-game sheet above everything with "Acquista" and "Annulla"; the sheet's answer is the
// transaction. It behaves as an Apple store (product query, answered shortly after) or as an
// Android one (no query), by the build's setting.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Timers.h"
#include "engine/display/Display.h"
#include "engine/display/Group.h"
#include "platform/store/PlatformStore.h"

namespace quivera {

class SandboxStore : public PlatformStore {
public:
    static constexpr uint64_t PRODUCTS_ANSWER_MS = 300;
    static constexpr const char* SHEET_NAME = "sandboxSheet";
    static constexpr const char* BUY_LABEL = "Acquista";
    static constexpr const char* CANCEL_LABEL = "Annulla";

    SandboxStore(engine::Display& display, engine::Timers& timers, bool loadsProducts,
                 std::vector<ProductDetails> catalogue);
    ~SandboxStore() override;

    void init(TransactionHandler handler) override;
    bool canLoadProducts() const override { return m_loadsProducts; }
    void loadProducts(const std::vector<std::string>& ids, ProductsAnswer answer) override;
    bool canMakePurchases() const override { return true; }
    void purchase(const std::vector<std::string>& ids) override;
    void finishTransaction(const Transaction& t) override;

    bool isSheetShowing() const { return m_sheet != nullptr; }
    // The back key's answer: the sheet closes as cancelled. False when no sheet is up.
    bool cancelSheet();
    bool cancelPurchaseSheet() override { return cancelSheet(); }
    // Transactions reported and not yet finished.
    int unfinishedCount() const { return static_cast<int>(m_unfinished.size()); }

private:
    const ProductDetails* find(const std::string& id) const;
    void showSheet(const ProductDetails& product);
    void closeSheet(Transaction::State state);
    void report(Transaction::State state, const std::string& productId,
                const std::string& error = "");

    engine::Display& m_display;
    engine::Timers& m_timers;
    bool m_loadsProducts;
    std::vector<ProductDetails> m_catalogue;
    TransactionHandler m_handler;
    std::vector<engine::TimerId> m_pendingAnswers;
    engine::GroupPtr m_sheet;
    std::string m_sheetProduct;
    std::vector<std::string> m_unfinished;
    int m_serial = 0;
};

}  // namespace quivera
