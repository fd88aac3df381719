#include "screens/SettingsScene.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "managers/AdsManager.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "managers/TimeManager.h"
#include "platform/alert/NativeAlert.h"
#include "platform/analytics/Analytics.h"
#include "screens/OverlayVeil.h"
#include "screens/StartScene.h"
#include "ui/Style.h"
#include "ui/UiText.h"

namespace quivera {

namespace {
constexpr float FIRST_ROW = 10;     // the first check box's middle, below contentY
constexpr float ROW_STEP = 35;      // between the check boxes
constexpr float RESTART_ROW = 125;  // from the first check box
constexpr float HOME_ROW = 45;      // from the restart button
constexpr float LABEL_GAP = 12;     // from a check box to its label
// The labels sit on the white panel: white text would vanish there.
constexpr engine::Color LABEL_COLOR = ui::palette::INK;

engine::ButtonOptions wideLabel() {
    engine::ButtonOptions o = ui::buttonLabel(14);
    return o;
}
}  // namespace

void SettingsScene::create(const engine::Params&) {
    addOverlayVeil(m_kit.display, *this);
    engine::Display& d = m_kit.display;
    SpritesManager& sprites = m_kit.sprites;

    auto closeNow = [this] { close(CLOSE_DELAY_MS); };
    m_popup = common::createPopup(m_kit, TITLE, std::nullopt, CONTENT_HEIGHT, closeNow, closeNow);
    view().insert(m_popup);
    m_popup->name = "settingsPopup";
    m_popup->x = engine::Display::contentCenterX;
    m_popup->y = POPUP_TOP;
    engine::Group* p = m_popup.get();

    const float firstY = m_popup->contentY + FIRST_ROW;
    const float box = SpritesManager::CHECKBOX_SIZE;
    auto sounds = ui::newEmbossedLabel(d, p, "SUONI", ui::font::BLACK, 18, engine::TextAlign::Left);
    auto music = ui::newEmbossedLabel(d, p, "MUSICA", ui::font::BLACK, 18, engine::TextAlign::Left);
    auto colorAid =
        ui::newEmbossedLabel(d, p, COLOR_AID_LABEL, ui::font::BLACK, 18, engine::TextAlign::Left);
    // The boxes and their labels stand as one block in the middle of the panel.
    const float boxLeft =
        -(box + LABEL_GAP + std::max({sounds->width(), music->width(), colorAid->width()})) / 2;
    auto addRow = [&](const char* id, const engine::EmbossedTextPtr& label, bool on, float y,
                      SwitchHandler handler) {
        auto sw = sprites.newSwitch(p, id, std::move(handler), on, boxLeft, y - box / 2);
        label->name = std::string(id) + "Label";
        label->setFillColor(LABEL_COLOR);
        label->x = boxLeft + box + LABEL_GAP;
        label->y = y;
        return sw;
    };
    m_sounds = addRow(SOUNDS_ID, sounds, m_services.sound.soundFxOn, firstY,
                      [this](bool on) { onSounds(on); });
    m_music = addRow(MUSIC_ID, music, m_services.sound.musicOn, firstY + ROW_STEP,
                     [this](bool on) { onMusic(on); });
    m_colorAid = addRow(COLOR_AID_ID, colorAid, m_services.store.isColorAidOn(),
                        firstY + 2 * ROW_STEP, [this](bool on) { onColorAid(on); });

    const float restartY = firstY + RESTART_ROW;
    sprites.newButton(
        p, "restartButton", "popups", "popup_buy_coins", "popup_buy_coins",
        [this](const engine::ButtonEvent&) { onRestart(); }, 0, restartY, RESTART_LABEL,
        wideLabel());
    sprites.newButton(
        p, "homeButton", "popups", "popup_buy_energy", "popup_buy_energy",
        [this](const engine::ButtonEvent&) { onHome(); }, 0, restartY + HOME_ROW, HOME_LABEL,
        wideLabel());
}

void SettingsScene::willEnter(const engine::Params&) {
    // The boxes say what the sound is doing now, whatever changed it since.
    if (m_sounds) m_sounds->setState(m_services.sound.soundFxOn);
    if (m_music) m_music->setState(m_services.sound.musicOn);
    if (m_colorAid) m_colorAid->setState(m_services.store.isColorAidOn());
    m_services.analytics.logEvent("settings");
}

void SettingsScene::close(uint64_t delayMs) {
    if (m_closing) return;
    m_closing = true;
    engine::SceneManager& scenes = m_kit.scenes;
    timers().after(delayMs,
                   [&scenes] { scenes.hideOverlay(engine::Effect::CrossFade, OVERLAY_CLOSE_MS); });
}

// The click comes first: switching effects on is therefore silent, switching them off is not.
void SettingsScene::onSounds(bool on) {
    m_services.sound.playSoundEffect(EVENT_BTNCLICK);
    m_services.analytics.logEvent("sounds", {{"value", on ? "on" : "off"}});
    m_services.sound.enableSoundEffects(on);
    m_services.store.saveSettingsData("sfxon", on ? "1" : "0");
}

void SettingsScene::onMusic(bool on) {
    m_services.sound.playSoundEffect(EVENT_BTNCLICK);
    m_services.analytics.logEvent("music", {{"value", on ? "on" : "off"}});
    m_services.sound.enableAmbienceAndMusic(on);
    m_services.store.saveSettingsData("musicon", on ? "1" : "0");
}

void SettingsScene::onColorAid(bool on) {
    m_services.sound.playSoundEffect(EVENT_BTNCLICK);
    m_services.analytics.logEvent("colorAid", {{"value", on ? "on" : "off"}});
    m_services.store.saveSettingsData(COLOR_AID_SETTING, on ? "1" : "0");
}

void SettingsScene::onRestart() {
    // The answer counts only while this overlay is still the one showing.
    engine::SceneManager& scenes = m_kit.scenes;
    m_services.alert.show(RESTART_TITLE, RESTART_MESSAGE, {RESTART_NO, RESTART_YES},
                          [this, &scenes](int index) {
                              if (scenes.overlay() != this) return;
                              if (index == 1) {
                                  m_services.analytics.logEvent("startNewGame", {{"value", "no"}});
                              } else if (index == 2) {
                                  restartConfirmed();
                              }
                          });
}

void SettingsScene::restartConfirmed() {
    // The time simulation forgets its last update along with the edition.
    m_services.time.resetGame();
    Navigator& nav = m_services.navigator;
    nav.purge(SceneId::AvatarCreator);
    nav.purge(SceneId::Team);
    if (onStartScreen()) {
        close(0);
        return;
    }
    m_services.analytics.logEvent("startNewGame", {{"value", "yes"}});
    // Going home closes this overlay at once: nothing of it is touched after this line.
    NativeAlert& alert = m_services.alert;
    nav.go(SceneId::Start, {.effect = engine::Effect::CrossFade});
    // The start screen keeps the alert's timer, so leaving it (or closing the game) first
    // drops the alert with it.
    auto tell = [&alert] { alert.show(ENDED_TITLE, ENDED_MESSAGE, {"Ok"}, nullptr); };
    if (engine::Scene* start = nav.find(SceneId::Start))
        start->timers().after(ENDED_ALERT_DELAY_MS, tell);
    else
        nav.defer(ENDED_ALERT_DELAY_MS, tell);
}

void SettingsScene::onHome() {
    if (onStartScreen()) {
        close(0);
        return;
    }
    m_services.ads.showBanner(true);
    m_services.navigator.go(SceneId::Start, {.effect = engine::Effect::CrossFade});
}

bool SettingsScene::onStartScreen() const {
    return m_services.navigator.isCurrent(SceneId::Start);
}

}  // namespace quivera
