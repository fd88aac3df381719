// Every scene and overlay by the name the scene manager knows it by: one table, so a screen,
// a manager and the registration can never spell a name two ways.
#pragma once

namespace quivera::scenes {

inline constexpr const char* START = "StartScene";
inline constexpr const char* AVATAR_CREATOR = "AvatarCreatorScreen";
inline constexpr const char* TEAM = "TeamScene";
inline constexpr const char* MAIN = "MainScene";
inline constexpr const char* CHARACTER = "CharacterScene";
inline constexpr const char* CAMERA = "CameraScene";
inline constexpr const char* GAME_OVER = "GameOverScene";
inline constexpr const char* ACTIVITIES = "ActivitiesScene";
inline constexpr const char* MINIGAME = "MinigameScene";
inline constexpr const char* MINIGAME_RESULT = "MiniGameGameOverScene";
inline constexpr const char* COIN_STORE = "CoinStoreScene";
inline constexpr const char* ENERGY_STORE = "EnergyStoreScene";
inline constexpr const char* SETTINGS = "SettingsScene";
inline constexpr const char* ALERT = "AlertScene";
inline constexpr const char* CREDITS = "CreditsScene";
inline constexpr const char* HELP = "HelpScene";

}  // namespace quivera::scenes
