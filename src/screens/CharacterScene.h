// The card of one person in the house, a housemate or the player: the figure on its podium, the
// three statistics, the rank and the nomination or elimination banner.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Button.h"
#include "managers/HouseStatus.h"
#include "managers/SceneId.h"
#include "ui/HousemateCard.h"
#include "ui/common.h"

namespace quivera {

class Analytics;
class AvatarManager;
class Navigator;
class PersistentDataManager;
class SoundManager;

class CharacterScene : public engine::Scene {
public:
    static constexpr const char* BACK_LABEL = "<< INDIETRO";
    static constexpr const char* NOMINATED_WORD = "NOMINATO";
    static constexpr const char* ELIMINATED_WORD = "ELIMINATO";
    static constexpr const char* NOMINATED_WORD_F = "NOMINATA";
    static constexpr const char* ELIMINATED_WORD_F = "ELIMINATA";
    static constexpr float PORTRAIT_W = HousemateCard::PORTRAIT_W;
    static constexpr float PORTRAIT_H = HousemateCard::PORTRAIT_H;

    struct Services {
        PersistentDataManager& store;
        const AvatarManager& avatars;
        SoundManager& sound;
        Analytics& analytics;
        Navigator& navigator;
    };
    CharacterScene(const ui::Kit& kit, const Services& services)
        : m_kit(kit), m_services(services) {}

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;
    void enter(const engine::Params& params) override;
    void destroy() override;

    // "GIULIA è al 3° POSTO"
    static std::string rankText(const std::string& name, int order);
    // Which banner a guest shows: eliminated wins over nominated, never both.
    static bool showsEliminated(const ChartEntry& e) { return !e.active; }
    static bool showsNominated(const ChartEntry& e) { return e.active && e.nominated; }
    // The banners' words agree with the person on the card: "NOMINATA" for a woman.
    static const char* nominatedWord(const ChartEntry& e) {
        return e.gender == "M" ? NOMINATED_WORD : NOMINATED_WORD_F;
    }
    static const char* eliminatedWord(const ChartEntry& e) {
        return e.gender == "M" ? ELIMINATED_WORD : ELIMINATED_WORD_F;
    }

    // The person on show (null before the first card).
    const RankedGuest* shown() const { return m_shown ? &*m_shown : nullptr; }
    engine::Text* nameLabel() const { return m_card ? m_card->nameLabel() : nullptr; }
    engine::Text* rankLabel() const { return m_rank.get(); }
    engine::Group* nominatedBanner() const { return m_nominated.get(); }
    engine::Group* eliminatedBanner() const { return m_eliminated.get(); }
    engine::Text* nominatedWordLabel() const { return m_nominatedWord.get(); }
    engine::Text* eliminatedWordLabel() const { return m_eliminatedWord.get(); }
    engine::DisplayObject* portrait() const { return m_card ? m_card->portrait() : nullptr; }
    // The picture file the portrait was asked for.
    const std::string& portraitFile() const { return m_portraitFile; }
    LedBar* bar(int i) const { return m_card ? m_card->bar(i) : nullptr; }

    void showCard(const std::vector<RankedGuest>& team, int index);

private:
    void buildCard();
    void layout();
    void makeBanners();
    engine::GroupPtr makeBanner(const char* frame, const char* word, const char* name,
                                engine::TextPtr& label);

    ui::Kit m_kit;
    Services m_services;
    std::optional<RankedGuest> m_shown;
    bool m_cardBuilt = false;
    engine::RectPtr m_floor;
    engine::ImagePtr m_background;
    HelpCanvasPtr m_help;
    engine::ButtonPtr m_camera, m_back;
    std::unique_ptr<HousemateCard> m_card;
    engine::TextPtr m_rank;
    engine::GroupPtr m_nominated, m_eliminated;
    engine::TextPtr m_nominatedWord, m_eliminatedWord;
    std::string m_portraitFile;
};

}  // namespace quivera
