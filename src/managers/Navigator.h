// The game's way into its scenes: typed identities over the engine's scene manager, and each
// scene's arguments carried as one typed value, so a scene or an argument spelt wrong does not
// compile and one forgotten fails loudly (see failSceneArgs).
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/Timers.h"
#include "engine/scene/SceneManager.h"
#include "managers/SceneId.h"

namespace quivera {

// The key the arguments travel under in the engine's parameters.
inline constexpr const char* SCENE_ARGS_KEY = "args";

// The scene's arguments as it was entered with them; a missing or wrong value is reported by
// failSceneArgs and, when that returns, read as default arguments.
template <typename Args>
const Args& sceneArgs(const engine::Params& params) {
    if (const Args* a = params.find<Args>(SCENE_ARGS_KEY)) return *a;
    failSceneArgs(Args::scene, params.has(SCENE_ARGS_KEY) ? "entered with another scene's arguments"
                                                          : "entered without its arguments");
    static const Args fallback{};
    return fallback;
}

class Navigator {
public:
    Navigator(engine::SceneManager& scenes, engine::Timers& timers)
        : m_scenes(scenes), m_deferred(timers) {}

    // A scene that takes no arguments.
    void go(SceneId id, engine::SceneOptions options = {});
    template <typename Args>
    void go(Args args, engine::SceneOptions options = {}) {
        options.params.set(SCENE_ARGS_KEY, std::move(args));
        enter(Args::scene, options);
    }
    void show(SceneId id, engine::OverlayOptions options = {});
    template <typename Args>
    void show(Args args, engine::OverlayOptions options = {}) {
        options.params.set(SCENE_ARGS_KEY, std::move(args));
        enterOverlay(Args::scene, options);
    }
    void hide(engine::Effect effect = engine::Effect::None, uint64_t time = 0) {
        m_scenes.hideOverlay(effect, time);
    }
    void purge(SceneId id) { m_scenes.purgeScene(sceneName(id)); }
    // Decodes again, ahead of going there, the pictures a hidden scene let go.
    void prepare(SceneId id) { m_scenes.prepare(sceneName(id)); }

    bool isCurrent(SceneId id) const { return m_scenes.currentSceneName() == sceneName(id); }
    bool isShowing(SceneId id) const { return m_scenes.overlayName() == sceneName(id); }
    std::optional<SceneId> current() const { return sceneFromName(m_scenes.currentSceneName()); }
    std::optional<SceneId> previous() const { return sceneFromName(m_scenes.previousSceneName()); }
    bool isRegistered(SceneId id) const { return m_scenes.isRegistered(sceneName(id)); }
    // The scene's instance while it exists, else nullptr.
    engine::Scene* find(SceneId id) const { return m_scenes.getScene(sceneName(id)); }
    template <typename T>
    T* find(SceneId id) const {
        return dynamic_cast<T*>(find(id));
    }

    engine::SceneManager& manager() { return m_scenes; }

    // Runs fn delayMs from now (0: on the next update, after the handler that asked has
    // returned). It belongs to the navigator, so it outlives the overlay that asked for it (an
    // overlay's own timers go with it as it hides) and is cancelled with the game.
    void defer(uint64_t delayMs, std::function<void()> fn) {
        m_deferred.after(delayMs, std::move(fn));
    }

private:
    void enter(SceneId id, const engine::SceneOptions& options);
    void enterOverlay(SceneId id, const engine::OverlayOptions& options);

    engine::SceneManager& m_scenes;
    engine::TimerGroup m_deferred;
};

}  // namespace quivera
