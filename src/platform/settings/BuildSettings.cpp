/*
 * Turns a JSON settings file into a BuildSettings value, falling back to defaults instead of
 * failing. load reads the whole file and hands its text to parse, which copies each known key
 * whose value has the expected type and passes over the rest. defaultFile only picks a path and
 * does not read the settings.
 */
#include "platform/settings/BuildSettings.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/app/InstallPaths.h"
#include "engine/core/Log.h"

#ifndef QUIVERA_SETTINGS_FILE
// Used when the build defines no path of its own; being relative, it is looked up from the working
// directory.
#define QUIVERA_SETTINGS_FILE "config/settings.json"
#endif

namespace quivera {

namespace {
// A key that is missing or holds another type leaves out as it was, so a number where a string
// belongs reads as not set.
void read(const nlohmann::json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}
// Entries that are not strings are dropped and the later ones move up: ["a", 5, "b"] gives a and
// b. Strings are appended, so out is expected to be empty at the start.
void read(const nlohmann::json& j, const char* key, std::vector<std::string>& out) {
    if (auto it = j.find(key); it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) out.push_back(v.get<std::string>());
}
}  // namespace

std::filesystem::path BuildSettings::defaultFile() {
    // An installed copy reads the settings it was installed with.
    if (auto installed = engine::installedDataDir()) {
        // With ec, a path that cannot be examined counts as no file instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(*installed / "settings.json", ec))
            return *installed / "settings.json";
    }
    return QUIVERA_SETTINGS_FILE;
}

std::optional<BuildSettings> BuildSettings::parse(std::string_view text) {
    // The false turns off exceptions: malformed or empty text gives a discarded value, which is
    // not an object and so ends in nullopt, just as a valid array does.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    BuildSettings s;
    read(j, "analyticsKey", s.analyticsKey);
    read(j, "deviceIdKey", s.deviceIdKey);
    read(j, "companionAppAndroidPage", s.companionAppAndroidPage);
    read(j, "companionAppScheme", s.companionAppScheme);
    read(j, "companionAppApplePage", s.companionAppApplePage);
    read(j, "appsPageLink", s.appsPageLink);
    read(j, "pushSender", s.pushSender);
    read(j, "facebookAppId", s.facebookAppId);
    read(j, "facebookGraphAddress", s.facebookGraphAddress);
    read(j, "storePageLink", s.storePageLink);
    read(j, "pictureBaseAddress", s.pictureBaseAddress);
    read(j, "pushToken", s.pushToken);
    read(j, "parseAddress", s.parseAddress);
    read(j, "parseApplicationId", s.parseApplicationId);
    read(j, "parseRestKey", s.parseRestKey);
    read(j, "telvoraAddress", s.telvoraAddress);
    read(j, "telvoraAppIdApple", s.telvoraAppIdApple);
    read(j, "telvoraAppIdAndroid", s.telvoraAppIdAndroid);
    read(j, "telvoraSalt", s.telvoraSalt);
    read(j, "pushwooshAddress", s.pushwooshAddress);
    read(j, "pushwooshApplicationCode", s.pushwooshApplicationCode);
    read(j, "globalLeaderboardId", s.globalLeaderboardId);
    read(j, "minigameLeaderboardIds", s.minigameLeaderboardIds);
    read(j, "androidGlobalLeaderboardId", s.androidGlobalLeaderboardId);
    read(j, "androidMinigameLeaderboardIds", s.androidMinigameLeaderboardIds);
    read(j, "splashPlacementIds", s.splashPlacementIds);
    read(j, "interstitialPlacementIds", s.interstitialPlacementIds);
    read(j, "coinPackIds", s.coinPackIds);
    // Only a JSON true or false counts; 1 or "true" in quotes leaves the default.
    if (auto it = j.find("storeLoadsProducts"); it != j.end() && it->is_boolean())
        s.storeLoadsProducts = it->get<bool>();
    return s;
}

BuildSettings BuildSettings::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::logWarning("settings: no " + file.string() + "; outside services stay off");
        return {};
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<BuildSettings> s = parse(text);
    if (!s) {
        engine::logWarning("settings: " + file.string() + " is not a JSON object; ignored");
        return {};
    }
    return *s;
}

}  // namespace quivera
