/*
 * Turns a scene identity into its registered name and back by scanning one constant table, so both
 * directions share the same rows. It also says which scenes take arguments and reports a bad
 * entry: failSceneArgs puts the scene's name in front of the reason, then throws or logs. One flag
 * shared by the whole process makes that choice; the build type sets its first value and
 * setStrictSceneArgs replaces it.
 */
#include "managers/SceneId.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace quivera {

namespace {
struct Named {
    SceneId id;
    const char* name;
};
constexpr Named NAMES[] = {
    {SceneId::Start, "StartScene"},         {SceneId::AvatarCreator, "AvatarCreatorScreen"},
    {SceneId::Team, "TeamScene"},           {SceneId::Main, "MainScene"},
    {SceneId::Character, "CharacterScene"}, {SceneId::Camera, "CameraScene"},
    {SceneId::GameOver, "GameOverScene"},   {SceneId::Activities, "ActivitiesScene"},
    {SceneId::Minigame, "MinigameScene"},   {SceneId::MinigameResult, "MiniGameGameOverScene"},
    {SceneId::CoinStore, "CoinStoreScene"}, {SceneId::EnergyStore, "EnergyStoreScene"},
    {SceneId::Settings, "SettingsScene"},   {SceneId::Alert, "AlertScene"},
    {SceneId::Credits, "CreditsScene"},     {SceneId::Help, "HelpScene"},
};
// Compares counts only, so a scene added to ALL_SCENES without a row here stops the build.
static_assert(std::size(NAMES) == ALL_SCENES.size(), "every scene has its name");

#ifdef NDEBUG
bool g_strict = false;
#else
bool g_strict = true;
#endif
}  // namespace

const char* sceneName(SceneId id) {
    for (const Named& n : NAMES)
        if (n.id == id) return n.name;
    // An empty text rather than null, because failSceneArgs builds a std::string from the result.
    return "";
}

std::optional<SceneId> sceneFromName(std::string_view name) {
    for (const Named& n : NAMES)
        if (name == n.name) return n.id;
    return std::nullopt;
}

// Listed by hand: a new argument struct needs its scene added here too.
bool takesArgs(SceneId id) {
    return id == CharacterArgs::scene || id == AlertArgs::scene || id == HelpArgs::scene ||
           id == MinigameArgs::scene || id == MinigameResultArgs::scene;
}

void failSceneArgs(SceneId id, std::string_view why) {
    const std::string message = std::string(sceneName(id)) + ": " + std::string(why);
    if (g_strict) throw std::logic_error(message);
    engine::logWarning(message);
}

void setStrictSceneArgs(bool strict) {
    g_strict = strict;
}

bool strictSceneArgs() {
    return g_strict;
}

}  // namespace quivera
