#include "platform/settings/BuildSettings.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

#ifndef QUIVERA_SETTINGS_FILE
#define QUIVERA_SETTINGS_FILE "config/settings.json"
#endif

namespace quivera {

namespace {
void read(const nlohmann::json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}
}  // namespace

std::filesystem::path BuildSettings::defaultFile() {
    return QUIVERA_SETTINGS_FILE;
}

std::optional<BuildSettings> BuildSettings::parse(std::string_view text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    BuildSettings s;
    read(j, "analyticsKey", s.analyticsKey);
    read(j, "companionAppAndroidPage", s.companionAppAndroidPage);
    read(j, "companionAppScheme", s.companionAppScheme);
    read(j, "companionAppApplePage", s.companionAppApplePage);
    read(j, "appsPageLink", s.appsPageLink);
    read(j, "pushSender", s.pushSender);
    read(j, "facebookAppId", s.facebookAppId);
    read(j, "globalLeaderboardId", s.globalLeaderboardId);
    if (auto it = j.find("minigameLeaderboardIds"); it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) s.minigameLeaderboardIds.push_back(v.get<std::string>());
    if (auto it = j.find("coinPackIds"); it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) s.coinPackIds.push_back(v.get<std::string>());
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
