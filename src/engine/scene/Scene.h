// A screen of the game, entered by name through the scene manager; an overlay is a scene too,
// shown above the current one and destroyed when it hides. Each phase comes once, in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EnterFrame.h"
#include "engine/core/Events.h"
#include "engine/core/Scope.h"
#include "engine/core/Timers.h"
#include "engine/core/Tweens.h"
#include "engine/display/Group.h"
#include "engine/scene/Params.h"

namespace engine {

class App;
class SceneManager;

class Scene {
public:
    Scene() = default;
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // First visit, or the first after a purge: build the view.
    virtual void create(const Params& params) {}
    // Every visit, before the transition in (the "will" half of showing).
    virtual void willEnter(const Params& params) {}
    // Every visit, once the transition in has finished (the "did" half).
    virtual void enter(const Params& params) {}
    // Leaving (hiding); right after it the scene's timers, tweens, frame callbacks and
    // listeners are cancelled.
    virtual void exit() {}
    // Purged, or the app closes; the view goes after it.
    virtual void destroy() {}
    // An overlay shown above this scene has gone.
    virtual void overlayEnded(const std::string& overlayName) {}

    const std::string& sceneName() const { return m_name; }
    // The scene's own group; everything it shows goes in here.
    Group& view() { return *m_view; }
    const GroupPtr& viewPtr() const { return m_view; }
    App& app() { return *m_app; }
    SceneManager& composer();
    bool isOverlay() const { return m_isOverlay; }
    // For an overlay, the scene it was shown above.
    Scene* parentScene() const { return m_parent; }
    // Whether the scene is in front (between willEnter and exit).
    bool isActive() const { return m_active; }

    // What the scene starts through its scope is stopped when it exits or is destroyed.
    Scope& scope() { return *m_scope; }
    TimerGroup& timers() { return m_scope->timers(); }
    TweenGroup& tweens() { return m_scope->tweens(); }
    FrameGroup& frames() { return m_scope->frames(); }
    // Listens on the app's bus until the scene exits.
    template <typename Event>
    void listen(std::function<void(const Event&)> fn) {
        m_scope->listen<Event>(std::move(fn));
    }

    // Cancels everything the scene owns (called by the manager).
    void cancelOwned();

private:
    friend class SceneManager;
    void attach(App& app, std::string name, bool overlay);

    App* m_app = nullptr;
    std::string m_name;
    bool m_isOverlay = false;
    bool m_active = false;
    bool m_created = false;
    Scene* m_parent = nullptr;
    GroupPtr m_view;
    std::unique_ptr<Scope> m_scope;
};

}  // namespace engine

#include "engine/app/App.h"
