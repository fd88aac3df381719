// Every scene and overlay of the game as a typed identity, the name the scene manager (and the
// save file's tutorial list) knows it by, and the one argument type of each scene entered with
// arguments. A scene is entered through Navigator, so a misspelled scene or argument does not
// compile.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "managers/GameManager.h"
#include "managers/HouseStatus.h"
#include "managers/MinigameResult.h"

namespace quivera {

enum class SceneId {
    Start,
    AvatarCreator,
    Team,
    Main,
    Character,
    Camera,
    GameOver,
    Activities,
    Minigame,
    MinigameResult,
    CoinStore,
    EnergyStore,
    Settings,
    Alert,
    Credits,
    Help,
};

inline constexpr std::array ALL_SCENES{
    SceneId::Start,     SceneId::AvatarCreator,  SceneId::Team,      SceneId::Main,
    SceneId::Character, SceneId::Camera,         SceneId::GameOver,  SceneId::Activities,
    SceneId::Minigame,  SceneId::MinigameResult, SceneId::CoinStore, SceneId::EnergyStore,
    SceneId::Settings,  SceneId::Alert,          SceneId::Credits,   SceneId::Help,
};

// Named by the game but without a screen in this build yet: entering one is logged and ignored.
// A screen that gets built leaves this list (a test holds the two in step).
inline constexpr std::array<SceneId, 0> UNBUILT_SCENES{};

// The name the scene manager registers the scene under.
const char* sceneName(SceneId id);
std::optional<SceneId> sceneFromName(std::string_view name);

// --- the arguments of the scenes that take them; each names its scene.

// One housemate's card, among the ranked house it was picked from.
struct CharacterArgs {
    static constexpr SceneId scene = SceneId::Character;
    std::vector<RankedGuest> team{};
    int index = 0;
};

struct AlertArgs {
    static constexpr SceneId scene = SceneId::Alert;
    std::string title{};
    std::optional<std::string> text{};  // empty or absent: no inner box
    std::optional<float> height{};      // absent or not a positive size: the default
};

struct HelpArgs {
    static constexpr SceneId scene = SceneId::Help;
    std::string text{};
    std::string gamename{};  // recorded as seen when the player ticks the box
    std::optional<float> height{};
};

struct MinigameArgs {
    static constexpr SceneId scene = SceneId::Minigame;
    MinigameRecord record{};
    int level = 1;  // the chooser always starts at 1; measuring tools start on a later board
};

// A play already recorded (recordMinigamePlay): the overlay only shows it.
struct MinigameResultArgs {
    static constexpr SceneId scene = SceneId::MinigameResult;
    MinigameRecord record{};
    int score = 0;
    int level = 1;
    int duration = 0;  // whole seconds
    MinigameGains gains{};
};

// Whether the scene is entered with one of the argument types above.
bool takesArgs(SceneId id);

// A scene entered without its arguments, or with another scene's: a fault of the caller. In a
// debug build and under the tests it throws; a release build logs it and the scene gets default
// arguments, so the player's game goes on.
void failSceneArgs(SceneId id, std::string_view why);
void setStrictSceneArgs(bool strict);
bool strictSceneArgs();

}  // namespace quivera
