// The title screen: the logo, "Gioca" for a new edition or "Continua" for the running one, and
// the ways to the credits, the settings, sharing, the companion app and the leaderboards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Button.h"
#include "managers/SceneId.h"
#include "ui/Kit.h"

namespace quivera {

class AdsManager;
class Analytics;
class ApplicationManager;
class FacebookManager;
class GameNetworkManager;
class HelpManager;
class LinkOpener;
class NativeAlert;
class Navigator;
class PersistentDataManager;
class ShareSheet;
class SoundManager;
struct BuildSettings;

class StartScene : public engine::Scene {
public:
    static constexpr const char* LOGO_FILE = "images/logo.png";
    static constexpr const char* NEON_FILE = "images/logo_neon.png";
    // What the screen's first frame shows, so that it can be decoded before the screen is made.
    static std::vector<std::string> firstFramePictures();

    static constexpr const char* LABEL_NEW = "Gioca";
    static constexpr const char* LABEL_CONTINUE = "Continua";
    static constexpr const char* SHARE_MESSAGE = "Sto giocando con l'app del Quivera! #QVTV";
    static constexpr const char* FACEBOOK_TITLE = "Post su Facebook?";
    static constexpr const char* FACEBOOK_ASK =
        "Vuoi postare i tuoi progressi nel gioco su Facebook?";
    static constexpr const char* FACEBOOK_CONFIRM =
        "I tuoi progressi nel gioco sono postati su Facebook automaticamente. Vuoi continuare a "
        "farlo?";
    static constexpr const char* FACEBOOK_NO = "No, grazie.";
    static constexpr const char* FACEBOOK_OK = "Ok";

    struct Services {
        PersistentDataManager& store;
        ApplicationManager& application;
        const BuildSettings& settings;
        AdsManager& ads;
        HelpManager* help;  // the tutorials, when the game has them
        FacebookManager& facebook;
        GameNetworkManager& gameNetwork;
        ShareSheet& share;
        LinkOpener& links;
        SoundManager& sound;
        NativeAlert& alert;
        Analytics& analytics;
        Navigator& navigator;
    };
    StartScene(const ui::Kit& kit, const Services& services) : m_kit(kit), m_services(services) {}

    void create(const engine::Params& params) override;
    void willEnter(const engine::Params& params) override;
    void enter(const engine::Params& params) override;
    void exit() override;
    void overlayEnded(const std::string& overlayName) override;

    // Where the pieces stand on a screen of this shape; plain numbers so the rules can be checked
    // without drawing.
    struct Layout {
        float logoY, logoScale;
        float playY;                     // the light and the play button
        float rowY;                      // the bottom row of round buttons
        float top, bottom, left, right;  // the visible screen, in content points
    };
    static Layout layoutFor(float screenOriginX, float screenOriginY, float visibleWidth,
                            float visibleHeight, bool bannerLoaded);

private:
    void buildButtons();
    void placePieces();
    void refreshPlayLabel();
    void onPlay();
    void onFacebook();
    void onConnect();
    bool hasCompanionLink() const;

    ui::Kit m_kit;
    Services m_services;
    engine::RectPtr m_background;
    engine::ImagePtr m_logo, m_light;
    engine::ImagePtr m_neon;  // the roof's glow over the logo, breathing while the screen shows
    engine::ButtonPtr m_playButton, m_playArrow, m_credits, m_settings;
    engine::ButtonPtr m_row[4];  // Facebook, short message, companion app, leaderboards
};

}  // namespace quivera
