/*
 * Lays a panel of text over the current screen until a touch dismisses it. create() reads the
 * arguments, builds the backdrop and the panel, and keeps the backdrop fitted to the window. From
 * there two paths lead on: the check box goes to onCheck(), which records the choice, and a touch
 * on the backdrop goes to close(), which hides the overlay after a short delay.
 */
#include "screens/HelpScene.h"

#include "engine/display/Transition.h"
#include "engine/input/InputEvents.h"
#include "engine/scene/SceneManager.h"
#include "managers/Navigator.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "ui/Style.h"

namespace quivera {

void HelpScene::create(const engine::Params& params) {
    const HelpArgs& args = sceneArgs<HelpArgs>(params);
    m_gamename = args.gamename;
    const std::string text = args.text;
    // Without a height in the arguments the panel's middle piece is 250 high.
    const float height = args.height.value_or(DEFAULT_HEIGHT);
    engine::Display& d = m_kit.display;

    // Over the whole visible screen, so a touch anywhere around the panel closes the help.
    m_backdrop = d.newRect(&view(), d.screenOriginX() + d.actualContentWidth() / 2,
                           d.screenOriginY() + d.actualContentHeight() / 2, d.actualContentWidth(),
                           d.actualContentHeight());
    m_backdrop->name = "helpBackdrop";
    m_backdrop->setFillColor(ui::palette::NIGHT);
    m_backdrop->alpha = 0;
    m_backdrop->isHitTestable = true;
    m_backdrop->onTouch = [this](const engine::TouchEvent& e) {
        // Closes when the finger lifts, but claims the earlier phases too, so the screen
        // underneath does not get them.
        if (e.phase == engine::TouchPhase::Ended) close();
        return true;
    };
    engine::transition::to(tweens(), m_backdrop, {.time = FADE_IN_MS, .alpha = BACKDROP_ALPHA});
    listen<engine::ResizeEvent>([this, &d](const engine::ResizeEvent&) {
        m_backdrop->x = d.screenOriginX() + d.actualContentWidth() / 2;
        m_backdrop->y = d.screenOriginY() + d.actualContentHeight() / 2;
        m_backdrop->setSize(d.actualContentWidth(), d.actualContentHeight());
    });

    m_panel = common::createHelpPopup(m_kit, text, height, [this](bool isOn) { onCheck(isOn); });
    m_panel->x = engine::Display::contentCenterX;
    m_panel->y = PANEL_TOP;
    view().insert(m_panel);
}

void HelpScene::onCheck(bool isOn) {
    m_sound.playSoundEffect(EVENT_BTNCLICK);
    // Recorded at once; unticking afterwards does not bring the help back.
    if (isOn && !m_gamename.empty()) m_store.addHelpShown(m_gamename);
}

void HelpScene::close() {
    // Several touches can land during the delay; only the first schedules the hiding.
    if (m_closing) return;
    m_closing = true;
    timers().after(CLOSE_DELAY_MS,
                   [this] { composer().hideOverlay(engine::Effect::Fade, CLOSE_FADE_MS); });
}

}  // namespace quivera
