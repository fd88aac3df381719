// The scene manager: scenes registered by name and created on first use, gotoScene with a
// transition, one overlay at a time above the current scene, purging, and a queue for changes
// asked for while a transition runs (they are applied, in order, when it ends).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EnterFrame.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/scene/Params.h"
#include "engine/scene/Scene.h"

namespace engine {

class App;

enum class Effect { None, Fade, CrossFade, ZoomOutIn, ZoomOutInFade, SlideLeft, SlideRight };

struct SceneOptions {
    Effect effect = Effect::None;
    uint64_t time = 500;  // ms
    Params params{};
    // The scene left is destroyed as the change starts, before the next one loads its pictures,
    // and the transition shows a still picture of it: the two screens' pictures are never held
    // at once. For a scene that is not visited again soon.
    bool dropLeaving = false;
};

struct OverlayOptions {
    Effect effect = Effect::None;
    uint64_t time = 500;  // ms
    Params params{};
    bool isModal = false;  // touches never reach the scene below
    // A modal overlay's veil over the scene below: its colour (transparent by default), faded
    // in over veilFadeMs and out with the overlay's hiding.
    Color veilColor{0, 0, 0, 0};
    uint64_t veilFadeMs = 250;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

class SceneManager {
public:
    explicit SceneManager(App& app);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void registerScene(const std::string& name, SceneFactory factory);
    template <typename T>
    void registerScene(const std::string& name) {
        registerScene(name, [] { return std::make_unique<T>(); });
    }
    bool isRegistered(const std::string& name) const { return m_entries.count(name) != 0; }

    // Leaves the current scene for another (or re-enters the current one). An overlay showing
    // is closed first. An unknown name is logged and ignored.
    void gotoScene(const std::string& name, SceneOptions options = {});
    // Shows an overlay above the current scene; one showing already is closed first.
    void showOverlay(const std::string& name, OverlayOptions options = {});
    void hideOverlay(Effect effect = Effect::None, uint64_t time = 0);

    // Starts decoding again the pictures a hidden scene let go, ahead of a change to it that is
    // coming (a result screen that leads back to it), and makes their textures a few a frame as
    // they are decoded: its first frame then has none to wait for or to make.
    void prepare(const std::string& name);

    // Destroys a scene that is not in front; its next visit creates it again.
    void purgeScene(const std::string& name);
    // Purges every scene but the current one.
    void purgeAll();

    const std::string& currentSceneName() const { return m_current; }
    // The scene in front before the current one ("" at first), for going back.
    const std::string& previousSceneName() const { return m_previous; }
    Scene* currentScene() const;
    const std::string& overlayName() const { return m_overlayName; }
    Scene* overlay() const { return m_overlay.get(); }
    // The scene's instance while it exists (created and not purged), else nullptr.
    Scene* getScene(const std::string& name) const;
    bool isTransitioning() const { return m_busy; }
    size_t queuedRequests() const { return m_queue.size(); }

    Group& sceneLayer() { return *m_sceneLayer; }
    Group& overlayLayer() { return *m_overlayLayer; }

private:
    struct Entry {
        SceneFactory factory;
        std::unique_ptr<Scene> scene;
    };
    void doGoto(const std::string& name, const SceneOptions& o);
    void doShowOverlay(const std::string& name, const OverlayOptions& o);
    void doHideOverlay(Effect effect, uint64_t time);
    void closeOverlayNow();
    void fadeVeil(float to, uint64_t ms);
    void destroyScene(Entry& e);
    // Lets the pictures go that only scenes hidden and not taking part in this change hold
    // (the house under a minigame opened from the activities); they are decoded again when
    // their scene comes back.
    void restHiddenScenes(const std::string& leaving, const std::string& entering);
    // One opaque picture of what the view shows on the visible screen, in the scene layer;
    // nullptr when it cannot be drawn (no renderer).
    GroupPtr stillOf(Scene& scene);
    void runTransition(GroupPtr out, GroupPtr in, Effect effect, uint64_t time,
                       std::function<void()> done);
    void finish();
    void enqueue(std::function<void()> request);
    std::unique_ptr<Scene> make(const std::string& name, bool overlay);
    static void resetView(Group& v);

    App& m_app;
    std::map<std::string, Entry> m_entries;
    std::string m_current;
    std::string m_previous;
    std::unique_ptr<Scene> m_overlay;
    std::string m_overlayName;
    GroupPtr m_sceneLayer, m_overlayLayer;
    RectPtr m_veil, m_blocker;
    bool m_busy = false;
    bool m_draining = false;
    std::string m_leaving;  // the scene transitioning out, whose purge must wait
    std::deque<std::function<void()>> m_queue;
    std::set<std::string> m_pendingPurges;
    // Pictures of a prepared scene still to become textures, and the frame callback doing it.
    std::vector<std::weak_ptr<Texture>> m_preparing;
    FrameCallbackId m_preparer = 0;
    void makePreparedTextures();
};

}  // namespace engine
