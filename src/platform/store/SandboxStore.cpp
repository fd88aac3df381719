/*
 * Plays the part of a phone's store with a fixed catalogue, a timer for product answers and an
 * on-screen sheet for purchases. purchase either fails an identifier at once or shows the sheet;
 * both buttons and cancelSheet end in closeSheet. Every outcome passes through report, which
 * numbers the transaction, lists it as unfinished and hands it to the handler set by init. It
 * stays listed until finishTransaction gets the same transaction identifier.
 */
#include "platform/store/SandboxStore.h"

#include <algorithm>
#include <utility>

#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "platform/SheetParts.h"

namespace quivera {

namespace {
constexpr float SHEET_WIDTH = 270, SHEET_HEIGHT = 176;
constexpr float BUTTON_WIDTH = 112, BUTTON_HEIGHT = 40;
constexpr engine::Color PANEL{0.97f, 0.97f, 0.98f, 1};
constexpr engine::Color INK{0.1f, 0.1f, 0.12f, 1};
constexpr engine::Color NOTE{0.45f, 0.45f, 0.5f, 1};
constexpr engine::Color BLUE{0.0f, 0.48f, 1.0f, 1};
constexpr engine::Color GREY_BUTTON{0.88f, 0.88f, 0.9f, 1};
}  // namespace

SandboxStore::SandboxStore(engine::Display& display, engine::Timers& timers, bool loadsProducts,
                           std::vector<ProductDetails> catalogue)
    : m_display(display),
      m_timers(timers),
      m_loadsProducts(loadsProducts),
      m_catalogue(std::move(catalogue)) {}

// The pending timers and the sheet's buttons both hold this object. The timers are only borrowed
// by reference and may outlive the store, so its own entries must be cancelled one by one.
SandboxStore::~SandboxStore() {
    for (engine::TimerId id : m_pendingAnswers) m_timers.cancel(id);
    // Nobody is left to hear the answer.
    if (m_sheet) m_sheet->removeSelf();
}

// A transaction reported earlier is not sent again to the new handler; it only stays in the
// unfinished list.
void SandboxStore::init(TransactionHandler handler) {
    m_handler = std::move(handler);
}

void SandboxStore::loadProducts(const std::vector<std::string>& ids, ProductsAnswer answer) {
    std::vector<ProductDetails> valid;
    std::vector<std::string> invalid;
    for (const std::string& id : ids) {
        if (const ProductDetails* p = find(id))
            valid.push_back(*p);
        else
            invalid.push_back(id);
    }
    // A real store answers over the network: never within the call.
    auto slot = std::make_shared<engine::TimerId>(0);
    *slot = m_timers.after(PRODUCTS_ANSWER_MS,
                           [this, slot, valid = std::move(valid), invalid = std::move(invalid),
                            answer = std::move(answer)]() mutable {
                               std::erase(m_pendingAnswers, *slot);
                               if (answer) answer(std::move(valid), std::move(invalid));
                           });
    m_pendingAnswers.push_back(*slot);
}

void SandboxStore::purchase(const std::vector<std::string>& ids) {
    // For {bad, a, b}, with a and b in the catalogue and no sheet up, bad fails as invalidProduct,
    // a opens the sheet and b fails as purchaseInProgress. Both failures reach the handler before
    // purchase returns.
    for (const std::string& id : ids) {
        const ProductDetails* p = find(id);
        if (!p)
            report(Transaction::State::Failed, id, "invalidProduct");
        else if (m_sheet)  // one purchase at a time, as on a phone
            report(Transaction::State::Failed, id, "purchaseInProgress");
        else
            showSheet(*p);
    }
}

void SandboxStore::finishTransaction(const Transaction& t) {
    std::erase(m_unfinished, t.identifier);
}

bool SandboxStore::cancelSheet() {
    if (!m_sheet) return false;
    closeSheet(Transaction::State::Cancelled);
    return true;
}

// The pointer leads into the catalogue, which is filled at construction and not changed after, so
// it stays good as long as the store does. An empty id is never found, even if the catalogue holds
// one.
const ProductDetails* SandboxStore::find(const std::string& id) const {
    auto it = std::find_if(m_catalogue.begin(), m_catalogue.end(),
                           [&](const ProductDetails& p) { return p.productIdentifier == id; });
    return it == m_catalogue.end() || id.empty() ? nullptr : &*it;
}

void SandboxStore::showSheet(const ProductDetails& product) {
    engine::Display& d = m_display;
    m_sheet = d.newGroup(&d.stage().systemLayer());
    m_sheet->name = SHEET_NAME;
    // Kept for closeSheet, which learns only the state from the buttons.
    m_sheetProduct = product.productIdentifier;
    engine::Group* g = m_sheet.get();

    // Over the whole visible screen, catching every touch: the game waits for the answer.
    addTouchVeil(d, g, {0, 0, 0, 0.45f});

    const float cx = engine::Display::contentCenterX, cy = engine::Display::contentCenterY;
    const float top = cy - SHEET_HEIGHT / 2;
    auto panel = d.newRoundedRect(g, cx, cy, SHEET_WIDTH, SHEET_HEIGHT, 14);
    panel->setFillColor(PANEL);

    auto text = [&](const std::string& s, float y, float size, const char* font,
                    engine::Color color, float x = engine::Display::contentCenterX,
                    float width = SHEET_WIDTH - 30) {
        return addSheetText(d, g, s, x, y, size, font, color, engine::TextAlign::Center, width);
    };
    text("Conferma l'acquisto", top + 24, 16, engine::fonts::SYSTEM_BOLD, INK);
    text(product.title.empty() ? product.productIdentifier : product.title, top + 56, 14,
         engine::fonts::SYSTEM, INK);
    text(product.localizedPrice, top + 80, 15, engine::fonts::SYSTEM_BOLD, INK);
    text("Ambiente di prova: non ti sarà addebitato nulla.", top + 108, 11, engine::fonts::SYSTEM,
         NOTE);

    auto button = [&](const char* label, const char* name, float x, bool primary,
                      Transaction::State state) {
        auto b = d.newRoundedRect(g, x, top + SHEET_HEIGHT - 32, BUTTON_WIDTH, BUTTON_HEIGHT, 10);
        b->name = name;
        b->setFillColor(primary ? BLUE : GREY_BUTTON);
        b->onTouch = [](const engine::TouchEvent&) { return true; };
        b->onTap = [this, state](const engine::TapEvent&) {
            closeSheet(state);
            return true;
        };
        auto t = text(label, b->y, 15, engine::fonts::SYSTEM_BOLD,
                      primary ? engine::Color{1, 1, 1, 1} : BLUE, x, BUTTON_WIDTH);
        // The label lies over the button; out of hit testing, it lets a tap on the words reach the
        // button.
        t->isHitTestable = false;
    };
    button(CANCEL_LABEL, "sandboxCancel", cx - 64, false, Transaction::State::Cancelled);
    button(BUY_LABEL, "sandboxBuy", cx + 64, true, Transaction::State::Purchased);
}

void SandboxStore::closeSheet(Transaction::State state) {
    if (!m_sheet) return;
    // Removed before the answer goes out, so whoever hears it finds the screen free.
    engine::GroupPtr sheet = std::move(m_sheet);
    sheet->removeSelf();
    // The product is cleared before the handler runs: a handler that starts another purchase sets
    // it anew, and clearing afterwards would wipe that out.
    report(state, std::exchange(m_sheetProduct, std::string()));
}

void SandboxStore::report(Transaction::State state, const std::string& productId,
                          const std::string& error) {
    // Every outcome takes a number, failures too: sandbox-1, sandbox-2 and so on, starting again
    // with each store object.
    Transaction t{state, productId, "sandbox-" + std::to_string(++m_serial), error};
    // Listed before the handler is called, since a handler may finish the transaction within the
    // call; added later, it would stay counted as unfinished.
    m_unfinished.push_back(t.identifier);
    if (m_handler) m_handler(t);
}

}  // namespace quivera
