// The end of an edition, laid over the house: eliminated, or won or lost on the last day, with
// the points, the leaderboard and the posts; closing it wipes the edition and goes back to the
// start screen.
#pragma once

#include <memory>
#include <string>

#include "engine/display/Rect.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Button.h"
#include "managers/EditionOutcome.h"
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
class AvatarManager;
class TimeManager;

class GameOverScene : public engine::Scene {
public:
    static constexpr const char* ELIMINATED_TITLE = "Che peccato!";
    static constexpr const char* ELIMINATED_TEXT =
        "Sei stato eliminato.\n\nRicomincia subito un'altra edizione virtuale di Quivera, puoi "
        "sicuramente fare di meglio!";
    static constexpr const char* ELIMINATED_TEXT_F =
        "Sei stata eliminata.\n\nRicomincia subito un'altra edizione virtuale di Quivera, puoi "
        "sicuramente fare di meglio!";
    static constexpr float ELIMINATED_HEIGHT = 120;
    static constexpr float ELIMINATED_TOP = 100;
    static constexpr const char* FACEBOOK_TITLE = "Quivera - Il gioco mobile";
    static constexpr const char* SHARED_TITLE = "Fatto!";
    static constexpr const char* SHARED_MESSAGE = "Il tuo risultato è stato condiviso su Facebook.";
    static constexpr const char* SHARE_IMAGE = "images/logo.png";
    static constexpr uint64_t SOUND_DELAY_MS = 400;
    static constexpr uint64_t BACKDROP_FADE_MS = 250;
    static constexpr float BACKDROP_ALPHA = 0.6f;
    static constexpr float BUTTONS_ABOVE_BOTTOM = ShareRow::ABOVE_BOTTOM;
    // The minigame id of the edition's own score: none.
    static constexpr int NO_MINIGAME = 0;
    // The points count up as the popup comes in; a win's confetti falls once over its picture.
    static constexpr uint64_t COUNT_DELAY_MS = 300, COUNT_MS = 1200;
    static constexpr uint64_t CONFETTI_MS = 5000;

    struct Services {
        PersistentDataManager& store;
        SoundManager& sound;
        FacebookManager& facebook;
        GameNetworkManager& gameNetwork;
        ShareSheet& share;
        NativeAlert& alert;
        Analytics& analytics;
        Navigator& navigator;
        TimeManager& time;
        const AvatarManager& avatars;
    };
    GameOverScene(const ui::Kit& kit, const Services& services)
        : m_kit(kit), m_services(services) {}

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;
    void enter(const engine::Params& params) override;

    const EditionOutcome& outcome() const { return m_outcome; }
    Popup* popup() const { return m_popup.get(); }
    bool isClosing() const { return m_closing; }

    void onFacebook();
    void onShortMessage();
    void onLeaderboards();
    // Wipes the edition and returns to the start screen; a second call does nothing.
    void close();

    // The layer the win's confetti falls in; null unless the player won.
    engine::Group* confettiLayer() const { return m_confetti.get(); }

private:
    void layout();
    void buildBackdrop();
    void animate();
    ui::Kit m_kit;
    Services m_services;
    EditionOutcome m_outcome;
    engine::RectPtr m_backdrop;
    PopupPtr m_popup;
    engine::GroupPtr m_confetti;
    std::unique_ptr<ShareRow> m_share;
    bool m_closing = false;
};

}  // namespace quivera
