/*
 * Builds a popup with a text, a strip of logos and a link button, stacked at fixed distances below
 * the popup's contentY. The button leads to openApps(), which leaves the overlay open, while the
 * popup's own controls lead to close(), which takes effect once. A missing logo picture or a link
 * that fails to open is logged and does not stop the rest.
 */
#include "screens/CreditsScene.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "managers/SpritesManager.h"
#include "platform/alert/NativeAlert.h"
#include "platform/analytics/Analytics.h"
#include "platform/links/LinkOpener.h"
#include "screens/OverlayVeil.h"
#include "ui/Style.h"
#include "ui/UiText.h"
#include "ui/common.h"

namespace quivera {

namespace {
constexpr float TEXT_WIDTH = 280;
// Offsets within the content height of 200: the logos, 50 high around 106, cover 81 to 131, and
// the button's middle follows at 162.
constexpr float TEXT_TOP = 6;        // below contentY
constexpr float LOGOS_MIDDLE = 106;  // below contentY
constexpr float APPS_MIDDLE = 162;   // below contentY
constexpr engine::Color DARK_TEXT = ui::palette::INK;
}  // namespace

void CreditsScene::create(const engine::Params&) {
    addOverlayVeil(m_kit.display, *this);
    engine::Display& d = m_kit.display;

    auto closeNow = [this] { close(); };
    m_popup = common::createPopup(m_kit, TITLE, std::nullopt, CONTENT_HEIGHT, closeNow, closeNow);
    view().insert(m_popup);
    m_popup->name = "creditsPopup";
    m_popup->x = engine::Display::contentCenterX;
    // Centred on the canvas.
    m_popup->y = (engine::Display::contentHeight - m_popup->height) / 2;
    engine::Group* p = m_popup.get();
    const float top = m_popup->contentY;

    engine::TextOptions t;
    t.text = TEXT;
    t.font = ui::font::MEDIUM;
    t.fontSize = 13;
    t.width = TEXT_WIDTH;
    t.align = engine::TextAlign::Center;
    auto text = d.newText(p, t);
    text->name = "creditsText";
    text->setFillColor(DARK_TEXT);
    // Anchored at its top, so the text grows downwards from y however many lines it wraps to.
    text->anchorY = 0;
    text->y = top + TEXT_TOP;

    if (auto logos = d.newImageRect(p, LOGOS, 265, 50)) {
        logos->name = "creditsLogos";
        logos->y = top + LOGOS_MIDDLE;
    } else {
        engine::logWarning(std::string("credits: ") + LOGOS + " is missing");
    }

    engine::ButtonOptions o = ui::buttonLabel(14);
    m_apps = m_kit.sprites.newButton(
        p, "appsButton", "popups", "popup_buy_coins", "popup_buy_coins",
        [this](const engine::ButtonEvent&) { openApps(); }, 0, top + APPS_MIDDLE, APPS_LABEL, o);
    // An empty link leaves the button in place but not enabled.
    common::enableLinkButton(m_apps.get(), !m_services.appsPageLink.empty());
}

void CreditsScene::willEnter(const engine::Params&) {
    m_services.analytics.logEvent("credits");
}

void CreditsScene::close() {
    // Keeps a second tap during the fade from hiding the overlay twice.
    if (m_closing) return;
    m_closing = true;
    m_kit.scenes.hideOverlay(engine::Effect::CrossFade, OVERLAY_CLOSE_MS);
}

// The page opens in the browser; the overlay stays as it is for the player's return.
void CreditsScene::openApps() {
    m_services.analytics.logEvent("openLeNostreApp");
    // The event above counts taps, so it is logged even when the page does not open; the player is
    // then told by an alert.
    if (!m_services.links.openURL(m_services.appsPageLink)) {
        engine::logInfo("credits: the apps page could not be opened");
        common::tellLinkNotOpened(m_services.alert);
    }
}

}  // namespace quivera
