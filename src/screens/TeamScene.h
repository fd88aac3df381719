// The team screen: the 19 housemates of a new edition are drawn and stored, their pictures built
// one at a time out of sight, then the player browses them and starts the edition.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Button.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Spinner.h"
#include "managers/AvatarManager.h"
#include "managers/GameManager.h"
#include "ui/HousemateCard.h"
#include "ui/Kit.h"

namespace quivera {

class Analytics;
class Navigator;
class PersistentDataManager;
class SoundManager;
class HelpCanvas;

class TeamScene : public engine::Scene {
public:
    // Steps of the building sequence, in ms: the figure is drawn once before it is saved, and
    // the next one follows after a pause; the team shows a second after the last.
    static constexpr uint64_t SAVE_DELAY_MS = 200;
    static constexpr uint64_t NEXT_DELAY_MS = 500;
    static constexpr uint64_t SHOW_DELAY_MS = 1000;

    struct Services {
        PersistentDataManager& store;
        GameManager& rules;
        AvatarManager& avatars;
        engine::Random& random;
        SoundManager& sound;
        Analytics& analytics;
        Navigator& navigator;
    };
    TeamScene(const ui::Kit& kit, const Services& services) : m_kit(kit), m_services(services) {}

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;
    void enter(const engine::Params& params) override;
    void exit() override;
    void destroy() override;

    // What tests and the tour look at.
    const std::vector<TeamMember>& team() const { return m_team; }
    bool isBuilding() const { return m_building; }
    bool isBrowsing() const { return m_browsing; }
    // 1-based housemate being built (0 when none is under construction).
    int buildingIndex() const { return m_figure ? m_index : 0; }
    Avatar* figureUnderConstruction() const { return m_figure.get(); }
    engine::Button* continueButton() const { return m_continue.get(); }
    engine::Button* restartButton() const { return m_restart.get(); }
    engine::ScrollView* teamStrip() const { return m_strip.get(); }
    // The housemate whose card is on show (0: none yet).
    int cardIndex() const { return m_cardIndex; }
    engine::Group* card() const { return m_card ? m_card->card() : nullptr; }

    void showCard(int index);
    void startEdition();
    void restart();

private:
    void storeTeam();
    void buildButtons();
    void buildNext();
    void saveCurrent();
    void showTeam();
    void buildTeamStrip();
    void layout();
    engine::GroupPtr makeTile(const TeamMember& member, int index);

    ui::Kit m_kit;
    Services m_services;
    std::vector<TeamMember> m_team;
    int m_index = 0;
    bool m_building = false, m_browsing = false;
    AvatarPtr m_figure;

    std::shared_ptr<HelpCanvas> m_help;
    engine::ButtonPtr m_continue, m_restart;
    engine::SpinnerPtr m_spinner;
    engine::ScrollViewPtr m_strip;
    std::vector<engine::GroupPtr> m_tiles;

    int m_cardIndex = 0;
    std::unique_ptr<HousemateCard> m_card;
};

}  // namespace quivera
