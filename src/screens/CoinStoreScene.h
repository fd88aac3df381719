// The coin store: the four coin packs with their prices, bought with a tap. A completed purchase
// is confirmed by the game's alert, which takes the store's place; while a purchase is under way
// a busy veil keeps the whole screen, close button included, until the store answers.
#pragma once

#include <memory>
#include <vector>

#include "engine/display/Rect.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Button.h"
#include "engine/widget/Spinner.h"
#include "ui/Popups.h"

namespace quivera {

class Analytics;
class ApplicationManager;
class InAppPurchaseManager;
class Navigator;
class PersistentDataManager;

class CoinStoreScene : public engine::Scene {
public:
    static constexpr const char* TITLE = "DURoza Store";
    static constexpr float PACKS_HEIGHT = 165, PACKS_TOP = 85;
    static constexpr float EMPTY_HEIGHT = 85, EMPTY_TOP = 120;
    static constexpr float FIRST_ROW = 18, ROW_STEP = 40;  // row middles below contentY
    static constexpr const char* EMPTY_TEXT =
        "In questo momento non è possibile caricare i pacchetti di VUZavud disponibili.\n"
        "Controlla lo stato della tua rete.";
    static constexpr const char* DONE_TITLE = "Acquisto completato!";
    static constexpr float DONE_HEIGHT = 72;
    static constexpr uint64_t CLOSE_DELAY_MS = 200;
    static constexpr float BUSY_ALPHA = 0.1f;

    struct Services {
        InAppPurchaseManager& purchases;
        PersistentDataManager& store;
        ApplicationManager& application;
        Analytics& analytics;
        Navigator& navigator;
    };
    CoinStoreScene(const ui::Kit& kit, const Services& services);
    ~CoinStoreScene() override;

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;

    // The alert's text for a balance of n coins.
    static std::string doneText(long long n);
    bool isBusy() const { return m_busy != nullptr; }

private:
    void addPackRow(size_t i);
    void close();
    void buy(int index);
    void purchased(bool success);
    void clearBusy();

    ui::Kit m_kit;
    Services m_services;
    PopupPtr m_popup;
    // One per pack of the list; null where the pack is not known.
    std::vector<engine::ButtonPtr> m_rows;
    engine::RectPtr m_busy;
    engine::SpinnerPtr m_spinner;
    bool m_closing = false;
    // The purchase's answer may come after this screen has gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace quivera
