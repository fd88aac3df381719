/*
 * Builds a popup over a veil and runs the purchase behind its button. create() makes the popup,
 * willEnter() sets its height and repeats that on a resize, and the popup's callbacks lead to
 * buy() or close(). A purchase is tested in a fixed order: full energy, then the coins, then the
 * save, and a success closes the overlay. m_closing is set once and never cleared, so neither
 * callback does anything more once the overlay is on its way out.
 */
#include "screens/EnergyStoreScene.h"

#include "engine/scene/SceneManager.h"
#include "managers/GameManager.h"
#include "managers/LanguageManager.h"
#include "managers/PersistentDataManager.h"
#include "platform/alert/NativeAlert.h"
#include "platform/analytics/Analytics.h"
#include "screens/OverlayVeil.h"
#include "ui/common.h"

namespace quivera {

std::string EnergyStoreScene::offerText() {
    return "Ricarica subito la tua energia portandola di nuovo a 5 per " +
           std::to_string(GameManager::ENERGY_RECHARGE_COST) + " VUZavud.";
}

void EnergyStoreScene::create(const engine::Params&) {
    addOverlayVeil(m_kit.display, *this);
    auto closeNow = [this] { close(); };
    m_popup = common::createPopup(
        m_kit, TITLE, offerText(), CONTENT_HEIGHT, closeNow, [this] { buy(); }, closeNow);
    view().insert(m_popup);
    m_popup->name = "energyStorePopup";
    m_popup->x = engine::Display::contentCenterX;
    m_popup->y = m_kit.display.screenOriginY() + POPUP_TOP;
}

void EnergyStoreScene::willEnter(const engine::Params&) {
    // The popup hangs from the visible top, which moves when the window changes shape.
    auto place = [this] { m_popup->y = m_kit.display.screenOriginY() + POPUP_TOP; };
    place();
    listen<engine::ResizeEvent>([place](const engine::ResizeEvent&) { place(); });
    m_services.analytics.logEvent("energyOpen");
}

void EnergyStoreScene::close() {
    if (m_closing) return;
    m_closing = true;
    // The delayed callback holds the scene manager rather than this scene, so it needs nothing of
    // the overlay it takes down.
    engine::SceneManager& scenes = m_kit.scenes;
    timers().after(CLOSE_DELAY_MS,
                   [&scenes] { scenes.hideOverlay(engine::Effect::Fade, OVERLAY_CLOSE_MS); });
}

void EnergyStoreScene::buy() {
    // One answer at a time: a second tap while the alert is up, or while closing, does nothing.
    if (m_closing || m_services.alert.isShowing()) return;
    PersistentDataManager& store = m_services.store;
    Analytics& analytics = m_services.analytics;
    // Tested before the coins, so a player with full energy is told so and pays nothing, however
    // many coins there are.
    if (store.getEnergy() >= GameManager::ENERGY_MAX) {
        m_services.alert.show(FULL_TITLE, FULL_MESSAGE, {"OK"}, [](int) {});
        analytics.logEvent("energyMax");
        return;
    }
    // Holding exactly the price is enough.
    if (store.getCoins() >= GameManager::ENERGY_RECHARGE_COST) {
        // A failed save returns before close(), so the popup stays up and the player can try again
        // after the alert.
        if (!store.rechargeEnergy(GameManager::ENERGY_MAX, GameManager::ENERGY_RECHARGE_COST)) {
            m_services.alert.show(SAVE_FAILED_TITLE, SAVE_FAILED_MESSAGE, {"OK"}, [](int) {});
            return;
        }
        close();
        analytics.logEvent("energyPurchased");
        return;
    }
    LanguageManager& s = m_services.strings;
    Navigator& navigator = m_services.navigator;
    // The answer may come after this screen has gone: it reaches only the game's services.
    m_services.alert.show(s.text("NOT_ENOUGH_COINS_TITLE"), s.text("NOT_ENOUGH_COINS_MESSAGE"),
                          {s.text("OK"), s.text("CANCEL")}, [&analytics, &navigator](int index) {
                              // Index 1 opens the coin store; any other answer counts as a refusal
                              // and is just logged.
                              if (index == 1) {
                                  analytics.logEvent("energyOpenCoinsStore");
                                  common::coinsAction(navigator);  // it takes this store's place
                              } else {
                                  analytics.logEvent("energyCancel");
                              }
                          });
}

}  // namespace quivera
