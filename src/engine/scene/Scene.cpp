/*
 * Gives a scene its app, name, empty view and scope in attach(), which must run before its other
 * methods use them; until then cancelOwned() does nothing.
 */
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
    m_scope = std::make_unique<Scope>(app.timers(), app.tweens(), app.enterFrame(), app.events());
}

void Scene::cancelOwned() {
    if (m_scope) m_scope->cancelAll();
}

}  // namespace engine
