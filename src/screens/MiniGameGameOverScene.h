// The result of a minigame play, laid over the host once the host has recorded it: the popup with
// the points and the statistics raised, and the buttons to post, share and look at the leaderboard.
// Closing it goes back to the house.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/widget/Button.h"
#include "managers/GameManager.h"
#include "managers/MinigameResult.h"
#include "managers/SceneId.h"
#include "ui/ShareRow.h"
#include "ui/common.h"

namespace quivera {

class Analytics;
class FacebookManager;
class GameNetworkManager;
class NativeAlert;
class Navigator;
class PersistentDataManager;
class ShareSheet;
class SoundManager;
class ApplicationManager;

class MiniGameGameOverScene : public engine::Scene {
public:
    static constexpr const char* FACEBOOK_TITLE = "Quivera - Il gioco mobile";
    static constexpr const char* SHARED_TITLE = "Fatto!";
    static constexpr const char* SHARED_MESSAGE =
        "I tuoi progressi sono stati condivisi su Facebook.";
    static constexpr const char* SHARE_IMAGE = "images/logo.png";
    static constexpr uint64_t POST_DELAY_MS = 1000;
    static constexpr uint64_t SOUND_DELAY_MS = 400;
    static constexpr uint64_t HIDE_FADE_MS = 150;
    static constexpr float POINTS_ROW_Y = 28;
    static constexpr float FIRST_STAT_ROW_Y = 90, STAT_ROW_STEP = 45;
    static constexpr float CONTENT_BASE = 75;
    static constexpr float BUTTONS_ABOVE_BOTTOM = ShareRow::ABOVE_BOTTOM;
    // The points count up once the popup is in; then each statistic row fills in turn.
    static constexpr uint64_t COUNT_DELAY_MS = 200, COUNT_MS = 700;
    static constexpr uint64_t FILL_DELAY_MS = 700, FILL_STAGGER_MS = 150, FILL_MS = 450;

    // One line of the popup: its frame, the label and the amount shown.
    struct Row {
        std::string frame;
        std::string icon;  // empty for the points
        std::string label;
        std::string value;
        long long amount = 0;  // what the value counts up to
        float share = 0;       // of the statistic's weight, which its bar fills; 0 for the points
    };
    // The rows for a record's weights and the gains: the points, then popularity, charm and
    // likeability, each only where the minigame weighs it.
    static std::vector<Row> rowsFor(const MinigameRecord& game, int score,
                                    const MinigameGains& gains);

    struct Services {
        PersistentDataManager& store;
        SoundManager& sound;
        FacebookManager& facebook;
        GameNetworkManager& gameNetwork;
        ShareSheet& share;
        NativeAlert& alert;
        Analytics& analytics;
        Navigator& navigator;
        ApplicationManager& application;
    };
    MiniGameGameOverScene(const ui::Kit& kit, const Services& services)
        : m_kit(kit), m_services(services) {}

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;
    void enter(const engine::Params& params) override;

    void hide();
    void onFacebookPressed();
    void onTwitterPressed();
    void onLeaderboardPressed();

    const MinigameGains& gains() const { return m_gains; }
    const std::vector<Row>& rows() const { return m_rows; }
    Popup* popup() const { return m_popup.get(); }
    bool isClosing() const { return m_closing; }
    // "Sono ospite della Casa e ho appena giocato a ..."
    static std::string scoreText(const MinigameRecord& game, int score);
    std::string scoreText() const { return scoreText(m_record, m_score); }

private:
    // The popup centred above the buttons, the buttons on the visible bottom.
    void layout();
    void buildRows();
    ui::Kit m_kit;
    Services m_services;
    MinigameRecord m_record{};
    int m_score = 0;
    int m_level = 1;
    int m_duration = 0;
    MinigameGains m_gains;
    std::vector<Row> m_rows;
    PopupPtr m_popup;
    engine::GroupPtr m_rowsGroup;
    std::unique_ptr<ShareRow> m_share;
    // Starts the count-up and the fills; every step runs on this overlay's scope.
    void animateRows();
    std::vector<engine::EmbossedTextPtr> m_values;  // one per row
    std::vector<engine::DisplayObjectPtr> m_bars;   // one per statistic row
    bool m_closing = false;
};

}  // namespace quivera
