// The energy store: one recharge fills the energy for ENERGY_RECHARGE_COST coins. Full energy
// and too few coins are refused with the device's alert; the latter offers the coin store.
#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "ui/Popups.h"

namespace quivera {

class Analytics;
class LanguageManager;
class NativeAlert;
class Navigator;
class PersistentDataManager;

class EnergyStoreScene : public engine::Scene {
public:
    static constexpr const char* TITLE = "Ricarica energia";
    static constexpr float POPUP_TOP = 100;  // below the top of the visible screen
    static constexpr float CONTENT_HEIGHT = 60;
    static constexpr uint64_t CLOSE_DELAY_MS = 200;
    static constexpr const char* FULL_TITLE = "Energia al massimo";
    static constexpr const char* SAVE_FAILED_TITLE = "Ricarica non riuscita";
    static constexpr const char* SAVE_FAILED_MESSAGE =
        "Non è stato possibile salvare la ricarica: i tuoi VUZavud sono al sicuro. Riprova più "
        "tardi.";
    static constexpr const char* FULL_MESSAGE =
        "Non puoi ricare l'energia adesso. Riprova quando ne avrai di meno.";

    struct Services {
        NativeAlert& alert;
        Analytics& analytics;
        PersistentDataManager& store;
        LanguageManager& strings;
        Navigator& navigator;
    };
    EnergyStoreScene(const ui::Kit& kit, const Services& services)
        : m_kit(kit), m_services(services) {}

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;

    static std::string offerText();

private:
    void close();
    void buy();

    ui::Kit m_kit;
    Services m_services;
    PopupPtr m_popup;
    bool m_closing = false;
};

}  // namespace quivera
