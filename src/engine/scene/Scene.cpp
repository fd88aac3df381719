#include "engine/scene/Scene.h"

#include "engine/scene/SceneManager.h"

namespace engine {

SceneManager& Scene::composer() {
    return m_app->scenes();
}

void Scene::attach(App& app, std::string name, bool overlay) {
    m_app = &app;
    m_name = std::move(name);
    m_isOverlay = overlay;
    m_view = std::make_shared<Group>();
    m_view->name = m_name;
    m_timers = std::make_unique<TimerGroup>(app.timers());
    m_tweens = std::make_unique<TweenGroup>(app.tweens());
    m_frames = std::make_unique<FrameGroup>(app.enterFrame());
}

void Scene::cancelOwned() {
    if (m_timers) m_timers->cancelAll();
    if (m_tweens) m_tweens->cancelAll();
    if (m_frames) m_frames->removeAll();
    m_subscriptions.clear();
}

}  // namespace engine
