/*
 * Runs a tutorial as a chain of steps over the current scene. showOverlay checks that one is due,
 * showStep builds and displays a step, and each ended touch calls goToNextStep, which either
 * replaces the step or records the tutorial as shown and fades it out. m_sceneId and m_step say
 * where the tutorial stands, with steps counted from 1, and destroyOverlay clears the screen
 * between steps and at the end. Step positions are cached for one screen shape and looked up
 * through helpSteps.
 */
#include "managers/HelpManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/display/Transition.h"
#include "engine/input/InputEvents.h"
#include "engine/scene/SceneManager.h"
#include "managers/PersistentDataManager.h"
#include "managers/SceneId.h"
#include "managers/SpritesManager.h"

namespace quivera {

HelpManager::HelpManager(engine::Display& display, engine::Tweens& tweens, engine::EventBus& events,
                         const engine::SceneManager& scenes, SpritesManager& sprites,
                         PersistentDataManager& store)
    : m_display(display), m_scenes(scenes), m_sprites(sprites), m_store(store), m_tweens(tweens) {
    // A resized window moves the visible edges: the step on screen is laid out again.
    m_resized = events.subscribe<engine::ResizeEvent>([this](const engine::ResizeEvent&) {
        // An overlay that is fading out is left to finish: laying it out again would cut the fade
        // short and, after a plain hideOverlay, bring the step back.
        if (m_overlay && !m_fadingOut) {
            destroyOverlay();
            showStep(m_sceneId, m_step);
        }
    });
}

HelpManager::~HelpManager() {
    // The fade's completion and the layer's touch handler both capture this, so the tweens are
    // cancelled and the overlay removed before the object goes.
    destroyOverlay();
}

HelpManager::Shape HelpManager::currentShape() const {
    const engine::Display& d = m_display;
    return {d.screenOriginX(), d.screenOriginY(), d.actualContentWidth(), d.actualContentHeight()};
}

void HelpManager::computeSteps(const Shape& s) {
    const float left = s.left, right = s.left + s.width;
    const float top = s.top, bottom = s.top + s.height;
    const float centre = engine::Display::contentCenterX, middle = engine::Display::contentCenterY;
    // The extra width a wide screen adds at each side of the canvas.
    const float margin = std::max(0.f, -s.left);
    // Each list is in step order. With s.left at -40 the margin is 40, so the main scene's fourth
    // picture is centred 40 points left of the centre and its fifth 40 points right; with s.left
    // at 0 both sit on the centre line.
    m_helpSteps = {
        {sceneName(SceneId::AvatarCreator),
         {{right - 140, top + 105},
          {left + 135, bottom - 105},
          {right - 180, top + 305},
          {centre, middle}}},
        {sceneName(SceneId::Main),
         {{centre, middle},
          {centre, top + 105},
          {centre, bottom - 260},
          {centre - margin, bottom - 120},
          {centre + margin, bottom - 145},
          {centre - margin, top + 230}}},
        {sceneName(SceneId::Activities), {{centre, top + 180}, {centre, top + 380}}},
    };
    m_stepsShape = s;
    m_stepsReady = true;
}

const std::map<std::string, std::vector<HelpManager::Position>>& HelpManager::helpSteps() {
    const Shape s = currentShape();
    // A new shape replaces the whole map, so an iterator kept from an earlier call is no longer
    // valid; callers look the scene up again.
    if (!m_stepsReady || !(s == m_stepsShape)) computeSteps(s);
    return m_helpSteps;
}

void HelpManager::showOverlay() {
    const std::string id = m_scenes.currentSceneName();
    const auto& steps = helpSteps();
    // Tested before anything is changed, so a refused call leaves an overlay already on screen as
    // it is.
    if (!steps.count(id) || m_store.hasHelpBeenShown(id)) return;
    destroyOverlay();
    m_sceneId = id;
    m_step = 1;
    showStep(id, m_step);
}

engine::GroupPtr HelpManager::createStep(const std::string& sceneId, int step) {
    const auto& steps = helpSteps();
    auto it = steps.find(sceneId);
    // Refused before m_picture is assigned, so a bad scene or step leaves the present picture
    // alone. A successful call does replace m_picture, which showStep then fades in.
    if (it == steps.end() || step < 1 || step > static_cast<int>(it->second.size())) return nullptr;
    const Position pos = it->second[step - 1];
    const Shape s = currentShape();
    SpritesManager& sprites = m_sprites;

    auto group = std::make_shared<engine::Group>();
    group->name = "tutorial";
    // The layer over the whole visible screen takes every touch, so none reaches the screen.
    engine::DisplayObjectPtr layer =
        sprites.newImageRect(group.get(), sheetFor(sceneId, step), "blank", s.left + s.width / 2,
                             s.top + s.height / 2, s.width, s.height);
    // Without the "blank" image a fully transparent rectangle takes its place, so touches are
    // still caught.
    if (!layer) {
        auto rect = m_display.newRect(group.get(), s.left + s.width / 2, s.top + s.height / 2,
                                      s.width, s.height);
        rect->setFillColor(0, 0, 0, 0);
        layer = rect;
    }
    layer->name = "tutorialLayer";
    layer->isHitTestable = true;
    // Every phase returns true, but only the end of the touch advances, so one press moves one
    // step however many phases it reports.
    layer->onTouch = [this](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Ended) goToNextStep();
        return true;
    };
    layer->onTap = [](const engine::TapEvent&) { return true; };

    m_picture = sprites.newImageRect(group.get(), sheetFor(sceneId, step),
                                     sceneId + "_" + std::to_string(step), pos.x, pos.y);
    // A missing picture is tolerated: the step is then the layer alone, and a touch still moves
    // on.
    if (m_picture) {
        m_picture->name = "tutorialPicture";
        m_picture->xScale = m_picture->yScale = PICTURE_SCALE;
    }
    return group;
}

void HelpManager::showStep(const std::string& sceneId, int step) {
    engine::GroupPtr group = createStep(sceneId, step);
    if (!group) return;
    m_overlay = group;
    m_fadingOut = false;
    // On the stage's top: above the current scene and any overlay shown now or later.
    m_display.stage().insert(group);
    if (m_picture) {
        m_picture->alpha = 0;
        engine::transition::to(m_tweens, m_picture, {.time = FADE_IN_MS, .alpha = 1.f});
    }
}

void HelpManager::goToNextStep() {
    // The layer stays on the stage during the closing fade, so a touch arriving then must not
    // advance the step or record the tutorial a second time.
    if (!m_overlay || m_fadingOut) return;
    const std::string passed = sheetFor(m_sceneId, m_step);
    ++m_step;
    const auto& steps = helpSteps();
    auto it = steps.find(m_sceneId);
    if (it != steps.end() && static_cast<int>(it->second.size()) >= m_step) {
        // The pictures go before their sheet is released. From step 1 to 2 the main scene leaves
        // tuts_house1 for tuts_house2, so the first is released; the avatar creator uses
        // tuts_creator throughout, so its sheet stays.
        destroyOverlay();
        // A page with a sheet of its own is not shown again in this tutorial.
        if (sheetFor(m_sceneId, m_step) != passed) m_sprites.releaseSheet(passed);
        showStep(m_sceneId, m_step);
        return;
    }
    // Here m_step is one past the last step, 7 for the main scene's six, which is why
    // destroyOverlay subtracts one to find the last sheet. The tutorial is recorded before the
    // fade starts, so it counts as seen even if the fade is interrupted.
    m_store.addHelpShown(m_sceneId);
    hideOverlay();
    m_finished = true;
}

void HelpManager::hideOverlay() {
    if (!m_overlay) return;
    m_fadingOut = true;
    // Stops a picture's fade-in that may still be running before the whole group fades.
    m_tweens.cancelAll();
    engine::transition::to(
        m_tweens, m_overlay,
        {.time = FADE_OUT_MS, .alpha = 0.f, .onComplete = [this] { destroyOverlay(); }});
}

// Leaves m_sceneId and m_step alone, which lets the resize handler show the same step again. It
// may be called with no overlay present.
void HelpManager::destroyOverlay() {
    m_tweens.cancelAll();
    if (m_overlay) m_overlay->removeSelf();
    m_overlay.reset();
    m_picture.reset();
    m_fadingOut = false;
    // A tutorial seen to its end is never shown again: its pictures need not stay.
    if (m_finished) m_sprites.releaseSheet(sheetFor(m_sceneId, m_step - 1));
    m_finished = false;
}

std::string HelpManager::sheetFor(const std::string& sceneId, int step) {
    if (sceneId == sceneName(SceneId::AvatarCreator)) return "tuts_creator";
    if (sceneId == sceneName(SceneId::Activities)) return "tuts_activities";
    return "tuts_house" + std::to_string(step);
}

}  // namespace quivera
