/*
 * Enters scenes and overlays by identity, asking the engine first whether the scene is registered.
 * The calls without arguments report a scene that needs them, then take the same private path as
 * the templates that carry typed arguments.
 */
#include "managers/Navigator.h"

#include "engine/core/Log.h"

namespace quivera {

namespace {
// An unregistered scene ends in a warning and no move, as both private entry methods act only on
// true.
bool ready(const engine::SceneManager& scenes, SceneId id) {
    if (scenes.isRegistered(sceneName(id))) return true;
    engine::logWarning(std::string("scenes: ") + sceneName(id) + " is not built yet");
    return false;
}
}  // namespace

void Navigator::go(SceneId id, engine::SceneOptions options) {
    // Should failSceneArgs return, the scene is entered all the same and sceneArgs serves it
    // default arguments.
    if (takesArgs(id)) failSceneArgs(id, "entered without its arguments");
    enter(id, options);
}

void Navigator::show(SceneId id, engine::OverlayOptions options) {
    if (takesArgs(id)) failSceneArgs(id, "entered without its arguments");
    enterOverlay(id, options);
}

void Navigator::enter(SceneId id, const engine::SceneOptions& options) {
    if (ready(m_scenes, id)) m_scenes.gotoScene(sceneName(id), options);
}

void Navigator::enterOverlay(SceneId id, const engine::OverlayOptions& options) {
    if (ready(m_scenes, id)) m_scenes.showOverlay(sceneName(id), options);
}

}  // namespace quivera
