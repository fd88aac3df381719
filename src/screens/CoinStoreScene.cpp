/*
 * Sells coin packs in an overlay popup, one row for each pack the purchase manager has details
 * for, or a plain message when it has none. A tap runs buy(), which raises a veil and a spinner,
 * registers the callback and starts the purchase; the answer reaches purchased(), which either
 * clears the busy state or hands over to the alert. m_busy and m_closing shut each other out, so
 * closing and buying cannot overlap. The ads-on-resume switch is turned on in willEnter() and must
 * be turned off on both ways out, close() and a successful purchase.
 */
#include "screens/CoinStoreScene.h"

#include "engine/scene/SceneManager.h"
#include "managers/ApplicationManager.h"
#include "managers/InAppPurchaseManager.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SpritesManager.h"
#include "platform/analytics/Analytics.h"
#include "screens/AlertScene.h"
#include "screens/OverlayVeil.h"
#include "ui/Style.h"
#include "ui/common.h"
#include "utilities/utils.h"

namespace quivera {

namespace {
// Text boxes are placed by their middle but aligned right. The coins box runs from -128 to -48, so
// its digits end just left of the icon at -32; the price box runs from -68 to 122, and its text
// ends at 122.
constexpr float COINS_LEFT = -128, COINS_BOX = 80;
constexpr float ICON_X = -32;
constexpr float PRICE_RIGHT = 122, PRICE_BOX = 190;
constexpr float PACK_FONT_SIZE = 14;
constexpr engine::Color BUSY_COLOR{0.04f, 0.08f, 0.3f, CoinStoreScene::BUSY_ALPHA};
}  // namespace

CoinStoreScene::CoinStoreScene(const ui::Kit& kit, const Services& services)
    : m_kit(kit), m_services(services) {}

// Lowered before any member is destroyed, so a purchase callback that finds the flag still there
// does not call into a dying scene.
CoinStoreScene::~CoinStoreScene() {
    *m_alive = false;
}

std::string CoinStoreScene::doneText(long long n) {
    return "Il tuo acquisto di VUZavud è stato completato con successo.\nOra hai " +
           utils::comma_value(n) + " VUZavud.";
}

void CoinStoreScene::create(const engine::Params&) {
    addOverlayVeil(m_kit.display, *this);
    InAppPurchaseManager& purchases = m_services.purchases;
    // Only an empty list triggers init(); reopening the store keeps the products already listed.
    if (purchases.listOfProducts.empty()) purchases.init();

    bool anyKnown = false;
    for (const CoinPack& p : purchases.listOfProducts)
        anyKnown = anyKnown || purchases.getProductDetails(p.productId).has_value();

    auto closeNow = [this] { close(); };
    // Covers both an empty list and a list in which no product has details. m_rows stays empty
    // here, so no purchase can start.
    if (!anyKnown) {
        m_popup = common::createPopup(m_kit, TITLE, std::string(EMPTY_TEXT), EMPTY_HEIGHT, closeNow,
                                      closeNow);
        view().insert(m_popup);
        m_popup->name = "coinStorePopup";
        m_popup->x = engine::Display::contentCenterX;
        m_popup->y = EMPTY_TOP;
        return;
    }

    m_popup = common::createPopup(m_kit, TITLE, std::nullopt, PACKS_HEIGHT, closeNow, closeNow);
    view().insert(m_popup);
    m_popup->name = "coinStorePopup";
    m_popup->x = engine::Display::contentCenterX;
    m_popup->y = PACKS_TOP;

    for (size_t i = 0; i < purchases.listOfProducts.size(); ++i) addPackRow(i);
}

// A pack's button with its coins and price; a pack the store does not know leaves its place
// empty.
void CoinStoreScene::addPackRow(size_t i) {
    InAppPurchaseManager& purchases = m_services.purchases;
    engine::Display& d = m_kit.display;
    const CoinPack& pack = purchases.listOfProducts[i];
    std::optional<ProductDetails> details = purchases.getProductDetails(pack.productId);
    if (!details) {
        // The null keeps m_rows in step with listOfProducts, since buy() uses one index for both.
        m_rows.push_back(nullptr);
        return;
    }
    // Counts the pack's place in the list, not the rows shown: the third pack sits 18 + 2 * 40 =
    // 98 below contentY even when the second is missing.
    const float y = m_popup->contentY + FIRST_ROW + ROW_STEP * static_cast<float>(i);
    const int index = static_cast<int>(i);
    auto row = m_kit.sprites.newButton(
        m_popup.get(), "coinPack" + std::to_string(i + 1), "popups", "popup_buy_coins",
        "popup_buy_coins", [this, index](const engine::ButtonEvent&) { buy(index); }, 0, y);
    m_rows.push_back(row);
    if (!row) return;

    engine::TextOptions t;
    t.font = ui::font::MEDIUM;
    t.fontSize = PACK_FONT_SIZE;
    t.align = engine::TextAlign::Right;
    t.text = utils::comma_value(pack.coins);
    t.width = COINS_BOX;
    t.x = COINS_LEFT + COINS_BOX / 2;
    t.y = 0;
    auto coins = d.newEmbossedText(row.get(), t);
    coins->name = "packCoins";
    m_kit.sprites.newImageRect(row.get(), "gui", "icon_coins", ICON_X, 0);
    // The same options serve the price: font, size and right alignment carry over, and only text,
    // width and x change.
    t.text = details->localizedPrice.empty() ? "0€" : details->localizedPrice;
    t.width = PRICE_BOX;
    t.x = PRICE_RIGHT - PRICE_BOX / 2;
    auto price = d.newEmbossedText(row.get(), t);
    price->name = "packPrice";
}

void CoinStoreScene::willEnter(const engine::Params&) {
    // The store's own sheet sends the app to the background on a phone: no ad page on return.
    m_services.application.disableAdsOnResume = true;
    m_services.analytics.logEvent("coinsStore");
}

void CoinStoreScene::close() {
    // A second tap during the closing delay does nothing, and neither does a tap while a purchase
    // waits for its answer.
    if (m_closing || m_busy) return;
    m_closing = true;
    m_services.application.disableAdsOnResume = false;
    engine::SceneManager& scenes = m_kit.scenes;
    // The callback holds the scene manager and not this scene.
    timers().after(CLOSE_DELAY_MS,
                   [&scenes] { scenes.hideOverlay(engine::Effect::Fade, OVERLAY_CLOSE_MS); });
}

void CoinStoreScene::buy(int index) {
    if (m_busy || m_closing) return;
    InAppPurchaseManager& purchases = m_services.purchases;
    const CoinPack& pack = purchases.listOfProducts.at(static_cast<size_t>(index));

    engine::Display& d = m_kit.display;
    // Up before the purchase starts: a store that answers at once takes it down again.
    m_busy = d.newRect(&view(), d.screenOriginX() + d.actualContentWidth() / 2,
                       d.screenOriginY() + d.actualContentHeight() / 2, d.actualContentWidth(),
                       d.actualContentHeight());
    m_busy->name = "busyVeil";
    m_busy->setFillColor(BUSY_COLOR);
    // Returning true marks touches and taps as handled, so they do not reach the rows or the close
    // button under the veil.
    m_busy->onTouch = [](const engine::TouchEvent&) { return true; };
    m_busy->onTap = [](const engine::TapEvent&) { return true; };
    m_spinner = common::createSpinner(m_kit);
    view().insert(m_spinner);
    m_spinner->x = engine::Display::contentCenterX;
    m_spinner->y = engine::Display::contentCenterY;
    if (auto& row = m_rows.at(static_cast<size_t>(index)); row && row->defaultImage())
        row->defaultImage()->setFillColor(SpritesManager::PRESS_TINT_R,
                                          SpritesManager::PRESS_TINT_G,
                                          SpritesManager::PRESS_TINT_B, 1);

    // The purchase manager keeps the callback and may outlive this scene. The weak pointer does
    // not prolong the flag's life, so once the scene is gone lock() fails and the raw this is
    // never used.
    std::weak_ptr<bool> alive = m_alive;
    purchases.purchasedCallback = [this, alive](const std::string&, bool success) {
        if (auto a = alive.lock(); a && *a) purchased(success);
    };
    purchases.buyProduct(pack.productId);
}

void CoinStoreScene::purchased(bool success) {
    if (!success) {
        clearBusy();  // the store stays open for another try
        return;
    }
    // The veil stays up on success, so the store takes no further taps while the alert replaces
    // it. close() does not run on this path, hence the switch is reset here. The alert reads the
    // stored balance, so the new coins must be credited before the callback comes.
    m_services.application.disableAdsOnResume = false;
    AlertScene::show(m_services.navigator, DONE_TITLE, doneText(m_services.store.getCoins()),
                     DONE_HEIGHT);
}

void CoinStoreScene::clearBusy() {
    if (m_spinner) {
        m_spinner->stop();
        m_spinner->removeSelf();
        m_spinner = nullptr;
    }
    if (m_busy) {
        m_busy->removeSelf();
        m_busy = nullptr;
    }
    // Which row was tinted is not recorded, so all of them go back to white, which means no tint.
    for (auto& row : m_rows)
        if (row && row->defaultImage()) row->defaultImage()->setFillColor(ui::palette::WHITE);
}

}  // namespace quivera
