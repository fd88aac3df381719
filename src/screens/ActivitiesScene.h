// The minigame chooser: the six minigames as rows with their picture, rules, statistics and
// energy cost; a tap pays the energy and opens the minigame, or offers the energy store.
#pragma once

#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Button.h"
#include "engine/widget/TableView.h"
#include "managers/GameManager.h"
#include "managers/SceneId.h"
#include "ui/Style.h"
#include "ui/common.h"

namespace quivera {

class Analytics;
class ApplicationManager;
class GameNetworkManager;
class HelpManager;
class LanguageManager;
class NativeAlert;
class Navigator;
class PersistentDataManager;
class SoundManager;
class TimeManager;

class ActivitiesScene : public engine::Scene {
public:
    static constexpr const char* TITLE = "ATTIVITA'";
    static constexpr const char* RECORD_PARAM = "record";
    static constexpr float ROW_HEIGHT = 116;
    static constexpr float ROW_DESIGN_WIDTH = 320;
    // The list begins under the title's band, so no row shows behind the plate.
    static constexpr float LIST_TOP = 85, LIST_TOP_PADDING = 4, LIST_BOTTOM_PADDING = 100;
    static constexpr uint64_t RELEASE_DELAY_MS = 300;
    static constexpr float COMING_SOON_HEIGHT = 120;
    static constexpr engine::Color PRESS_TINT = ui::palette::YELLOW;

    struct Services {
        TopBar::Services topBar;
        PersistentDataManager& store;
        GameManager& rules;
        TimeManager& time;
        LanguageManager& strings;
        engine::Random& random;
        ApplicationManager& application;
        HelpManager* help;  // the tutorials, when the game has them
        GameNetworkManager& gameNetwork;
        SoundManager& sound;
        NativeAlert& alert;
        Analytics& analytics;
        Navigator& navigator;
    };
    ActivitiesScene(const ui::Kit& kit, const Services& services)
        : m_kit(kit), m_services(services) {}

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;
    void enter(const engine::Params& params) override;
    void exit() override;
    void destroy() override;
    void overlayEnded(const std::string& overlayName) override;

    void onMinigameRowRender(const engine::RowRenderEvent& event);
    void onMinigameTouch(const engine::RowTouchEvent& event);
    void onClose();
    // What a tap on a row does once its press is over: the alert of a minigame not yet out, the
    // no-energy question, or the paid play.
    void play(const MinigameRecord& record);

    engine::TableView* list() const { return m_list.get(); }
    TopBar* topBar() const { return m_topBar.get(); }
    // Whether a paid play is on its way to the host (further taps wait for the next visit).
    bool isStarting() const { return m_starting; }

private:
    void addRowTexts(engine::TableRow& row, const MinigameRecord& rec, float ox);
    void showComingSoon(const MinigameRecord& record, bool hasDate);
    // The list fills the visible screen below the title plate; built again for a new shape.
    void buildList();
    void layout();

    ui::Kit m_kit;
    Services m_services;
    engine::ImagePtr m_background;
    engine::ImagePtr m_band;  // under the title plate, over the list
    engine::TableViewPtr m_list;
    float m_listTop = 0, m_listLeft = 0, m_listWidth = 0, m_listHeight = 0;
    engine::GroupPtr m_title;
    engine::ButtonPtr m_closeButton;
    TopBarPtr m_topBar;
    bool m_starting = false;
};

}  // namespace quivera
