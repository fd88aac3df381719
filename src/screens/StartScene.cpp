#include "screens/StartScene.h"

#include "engine/core/Log.h"
#include "engine/input/InputEvents.h"
#include "engine/scene/SceneManager.h"
#include "managers/AdsManager.h"
#include "managers/ApplicationManager.h"
#include "managers/FacebookManager.h"
#include "managers/GameNetworkManager.h"
#include "managers/HelpManager.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "platform/alert/NativeAlert.h"
#include "platform/analytics/Analytics.h"
#include "platform/links/LinkOpener.h"
#include "platform/settings/BuildSettings.h"
#include "platform/share/ShareSheet.h"
#include "ui/Motion.h"
#include "ui/Style.h"
#include "ui/common.h"

namespace quivera {

namespace {
constexpr float PLAY_ARROW_DX = 67;     // the arrow sits on the base's right end
constexpr float PLAY_LABEL_LEFT = -84;  // the label's left edge, from the base's centre
constexpr float CORNER_INSET = 30;      // centre of a corner button from the visible edges
constexpr float ROW_INSET = 34;         // centre of an outer round button from the sides
constexpr float ROW_STEP = 60;          // between the round buttons on the left
constexpr float BACKDROP_MARGIN = 4;    // the black reaches past the edges, no seam shows
constexpr float LOGO_W = 380, LOGO_H = 400;
constexpr float PLAY_FONT_SIZE = 24;
// The roof's glow picture: its size, and its centre from the logo's centre (logo points).
constexpr float NEON_W = 220, NEON_H = 130, NEON_DY = -117;
// A slow breath, stepped five times a second: only the glow's box is drawn again, that often.
constexpr motion::GlowOptions NEON_GLOW{
    .low = 0.25f, .high = 0.7f, .periodMs = 4000, .stepMs = 200};
}  // namespace

StartScene::Layout StartScene::layoutFor(float screenOriginX, float screenOriginY,
                                         float visibleWidth, float visibleHeight,
                                         bool bannerLoaded) {
    Layout l{};
    l.left = screenOriginX;
    l.top = screenOriginY;
    l.right = screenOriginX + visibleWidth;
    l.bottom = screenOriginY + visibleHeight;
    // Less than 20 points to spare above and below: everything moves up to fit.
    const bool shortScreen = (visibleHeight - engine::Display::contentHeight) / 2 < 20;
    l.logoY = 190;
    l.logoScale = 1;
    l.playY = 370;
    if (shortScreen) {
        l.logoScale = 0.8f;
        l.logoY -= 20;
        l.playY -= 30;
    }
    l.rowY = l.bottom - 32;
    if (bannerLoaded) {
        // Room for the banner along the bottom.
        l.rowY -= shortScreen ? 60 : 50;
        l.playY -= shortScreen ? 35 : 30;
    }
    return l;
}

std::vector<std::string> StartScene::firstFramePictures() {
    // The buttons are frames of "gui", the roof's light one of "gui2".
    return {LOGO_FILE, NEON_FILE, SpritesManager::sheetPicture("gui"),
            SpritesManager::sheetPicture("gui2")};
}

void StartScene::create(const engine::Params&) {
    engine::Display& d = m_kit.display;
    SpritesManager& sprites = m_kit.sprites;
    engine::Group* v = &view();

    m_background = d.newRect(v, engine::Display::contentCenterX, engine::Display::contentCenterY,
                             engine::Display::contentWidth, engine::Display::contentHeight);
    m_background->name = "background";
    m_background->setFillColor(ui::palette::BLACK);

    m_logo = d.newImageRect(v, LOGO_FILE, LOGO_W, LOGO_H);
    if (m_logo) {
        m_logo->name = "logo";
        m_logo->x = engine::Display::contentCenterX;
    } else {
        engine::logWarning("start: images/logo.png is missing; the title shows no logo");
    }

    if (m_logo) {
        m_neon = d.newImageRect(v, NEON_FILE, NEON_W, NEON_H);
        if (m_neon) {
            m_neon->name = "logoNeon";
            m_neon->blendMode = engine::BlendMode::Add;
            m_neon->x = engine::Display::contentCenterX;
            m_neon->alpha = NEON_GLOW.low;
        }
    }

    m_light = sprites.newImageRect(v, "gui2", "fx_light", engine::Display::contentCenterX, 0);
    if (m_light) {
        m_light->name = "fx_light";
        m_light->blendMode = engine::BlendMode::Add;
    }
    buildButtons();
    placePieces();
}

// Play with its arrow, the two corner buttons and the row of four round ones; placePieces()
// puts them against the visible edges.
void StartScene::buildButtons() {
    SpritesManager& sprites = m_kit.sprites;
    engine::Group* v = &view();
    auto play = [this](const engine::ButtonEvent&) { onPlay(); };
    engine::ButtonOptions labelStyle = ui::buttonLabel(PLAY_FONT_SIZE);
    m_playButton = sprites.newButton(v, "playButton", "gui", "btn_base", "btn_base", play,
                                     engine::Display::contentCenterX, 0, LABEL_NEW, labelStyle);
    if (m_playButton && m_playButton->label()) {
        engine::Text* label = m_playButton->label();
        label->setAlign(engine::TextAlign::Left);
        label->anchorX = 0;
        label->x = PLAY_LABEL_LEFT;
    }
    m_playArrow = sprites.newButton(v, "playArrow", "gui", "btn_play", "btn_play", play,
                                    engine::Display::contentCenterX + PLAY_ARROW_DX, 0);

    m_credits = sprites.newButton(
        v, "creditsButton", "gui", "btn_credits", "btn_credits",
        [this](const engine::ButtonEvent&) { common::creditsAction(m_services.navigator); }, 0, 0);
    m_settings = sprites.newButton(
        v, "settingsButton", "gui", "btn_settings", "btn_settings",
        [this](const engine::ButtonEvent&) { common::settingsAction(m_services.navigator); }, 0, 0);

    m_row[0] = sprites.newButton(
        v, "facebookButton", "gui", "btn_facebook", "btn_facebook",
        [this](const engine::ButtonEvent&) { onFacebook(); }, 0, 0);
    m_row[1] = sprites.newButton(
        v, "twitterButton", "gui", "btn_twitter", "btn_twitter",
        [this](const engine::ButtonEvent&) {
            common::shareOnTwitter(m_services.share, m_services.analytics, SHARE_MESSAGE,
                                   "images/logo.png");
        },
        0, 0);
    m_row[2] = sprites.newButton(
        v, "connectButton", "gui", "btn_connect", "btn_connect",
        [this](const engine::ButtonEvent&) { onConnect(); }, 0, 0);
    m_row[3] = sprites.newButton(
        v, "leaderboardsButton", "gui", "btn_leaderboards", "btn_leaderboards",
        [this](const engine::ButtonEvent&) { m_services.gameNetwork.showLeaderboard(); }, 0, 0);
}

// Against the visible edges of the window as it is now: they move when it is resized.
void StartScene::placePieces() {
    engine::Display& d = m_kit.display;
    const Layout l = layoutFor(d.screenOriginX(), d.screenOriginY(), d.actualContentWidth(),
                               d.actualContentHeight(), m_services.ads.isLoaded);
    m_background->x = (l.left + l.right) / 2;
    m_background->y = (l.top + l.bottom) / 2;
    m_background->setSize(l.right - l.left + 2 * BACKDROP_MARGIN,
                          l.bottom - l.top + 2 * BACKDROP_MARGIN);
    if (m_logo) {
        m_logo->y = l.logoY;
        m_logo->xScale = m_logo->yScale = l.logoScale;
    }
    if (m_neon) {
        m_neon->y = l.logoY + NEON_DY * l.logoScale;
        m_neon->xScale = m_neon->yScale = l.logoScale;
    }
    for (engine::DisplayObject* o : {static_cast<engine::DisplayObject*>(m_light.get()),
                                     static_cast<engine::DisplayObject*>(m_playButton.get()),
                                     static_cast<engine::DisplayObject*>(m_playArrow.get())})
        if (o) o->y = l.playY;
    auto put = [](const engine::ButtonPtr& b, float x, float y) {
        if (b) b->x = x, b->y = y;
    };
    put(m_credits, l.left + CORNER_INSET, l.top + CORNER_INSET);
    put(m_settings, l.right - CORNER_INSET, l.top + CORNER_INSET);
    put(m_row[0], l.left + ROW_INSET, l.rowY);
    put(m_row[1], l.left + ROW_INSET + ROW_STEP, l.rowY);
    put(m_row[2], l.left + ROW_INSET + 2 * ROW_STEP, l.rowY);
    put(m_row[3], l.right - ROW_INSET, l.rowY);
}

void StartScene::willEnter(const engine::Params&) {
    placePieces();
    listen<engine::ResizeEvent>([this](const engine::ResizeEvent&) { placePieces(); });
}

void StartScene::enter(const engine::Params&) {
    m_services.sound.playSceneMusic();
    motion::glow(scope(), m_neon, NEON_GLOW);
    // The next end of an edition builds its overlay afresh.
    m_services.navigator.purge(SceneId::GameOver);
    refreshPlayLabel();
    // The platform is known by now; without an address for it the button could open nothing.
    common::enableLinkButton(m_row[2].get(), hasCompanionLink());
    // The title screen has no tutorial of its own; the help module decides.
    if (HelpManager* help = m_services.help) help->showOverlay();
    m_services.analytics.logEvent("home");
}

void StartScene::exit() {
    m_services.ads.removeAllBanner();
}

// The settings can end the edition while this screen stays in front: the label must follow.
void StartScene::overlayEnded(const std::string&) {
    if (isActive()) refreshPlayLabel();
}

void StartScene::refreshPlayLabel() {
    const bool running = m_services.store.getStartGameTime() != 0;
    if (m_playButton) m_playButton->setLabel(running ? LABEL_CONTINUE : LABEL_NEW);
    // The next edition gets a house built anew.
    if (!running) m_services.navigator.purge(SceneId::Main);
}

void StartScene::onPlay() {
    const bool running = m_services.store.getStartGameTime() != 0;
    m_services.analytics.logEvent(running ? "continua" : "gioca");
    const SceneId next = running ? SceneId::Main : SceneId::AvatarCreator;
    if (!m_services.navigator.isRegistered(next)) {
        engine::logWarning(std::string("start: ") + quivera::sceneName(next) +
                           " is not in this build; staying here");
        return;
    }
    m_services.navigator.go(next, {.effect = engine::Effect::CrossFade});
}

void StartScene::onFacebook() {
    const bool authorized = m_services.store.isFacebookAuthorized();
    m_services.alert.show(FACEBOOK_TITLE, authorized ? FACEBOOK_CONFIRM : FACEBOOK_ASK,
                          {FACEBOOK_NO, FACEBOOK_OK}, [this](int index) {
                              if (index == 1) {
                                  m_services.analytics.logEvent("facebookAuth", {{"value", "no"}});
                                  m_services.store.revokeFacebookAuth();
                              } else if (index == 2) {
                                  m_services.analytics.logEvent("facebookAuth", {{"value", "yes"}});
                                  if (!m_services.store.isFacebookAuthorized())
                                      m_services.facebook.postStartMsg();
                              }
                          });
}

bool StartScene::hasCompanionLink() const {
    const BuildSettings& s = m_services.settings;
    if (m_services.application.isAndroid) return !s.companionAppAndroidPage.empty();
    return !s.companionAppScheme.empty() || !s.companionAppApplePage.empty();
}

void StartScene::onConnect() {
    m_services.analytics.logEvent("openConnect");
    const BuildSettings& s = m_services.settings;
    bool opened = false;
    if (m_services.application.isAndroid)
        opened = m_services.links.openURL(s.companionAppAndroidPage);
    else
        opened = m_services.links.openURL(s.companionAppScheme) ||
                 m_services.links.openURL(s.companionAppApplePage);
    if (!opened) common::tellLinkNotOpened(m_services.alert);
}

}  // namespace quivera
