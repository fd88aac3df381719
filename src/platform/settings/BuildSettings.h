// The build's settings: identifiers, keys and addresses of outside services, read from
// config/settings.json. Every value is empty by default, so a build without them sends nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quivera {

struct BuildSettings {
    std::string analyticsKey;
    // The key of the hash that turns the machine id into the id analytics sees; empty: each
    // install makes its own secret in the data folder.
    std::string deviceIdKey;
    // The broadcaster's companion app (start screen): its Android store page, its own link
    // scheme, and its App Store page for when the scheme cannot be opened.
    std::string companionAppAndroidPage;
    std::string companionAppScheme;
    std::string companionAppApplePage;
    std::string appsPageLink;  // the maker's apps page (credits)
    std::string pushSender;    // the Android push sender number
    std::string facebookAppId;
    // Social posting: the graph address a feed post goes to (none: nothing is sent), the game's
    // store page that every post links to, and where the app's pictures are published.
    std::string facebookGraphAddress;
    std::string storePageLink;
    std::string pictureBaseAddress;
    // Push: the token the desktop reports (a phone gets one from its push service), and the
    // three back-ends. An empty address sends nothing to that back-end.
    std::string pushToken;
    std::string parseAddress;
    std::string parseApplicationId;
    std::string parseRestKey;
    std::string telvoraAddress;
    std::string telvoraAppIdApple;
    std::string telvoraAppIdAndroid;
    std::string telvoraSalt;
    std::string pushwooshAddress;
    std::string pushwooshApplicationCode;
    // The leaderboards on Apple devices (and the desktop), then the Google service's own
    // identifiers; minigame ids 1 to 6, in that order.
    std::string globalLeaderboardId;
    std::vector<std::string> minigameLeaderboardIds;
    std::string androidGlobalLeaderboardId;
    std::vector<std::string> androidMinigameLeaderboardIds;
    // The ad network's placements, one per device family: iPad, iPhone, Android phone,
    // Android tablet; the splash pages, then the interstitials.
    std::vector<std::string> splashPlacementIds;
    std::vector<std::string> interstitialPlacementIds;
    // The store identifiers of the four coin packs, smallest first, as registered with the stores.
    std::vector<std::string> coinPackIds;
    // How the desktop's sandbox store behaves: true as an Apple store (it answers a product
    // query), false as an Android one (the prices are the game's own).
    bool storeLoadsProducts = false;

    // Missing keys keep their defaults; an unreadable file gives the defaults, with a log line.
    static BuildSettings load(const std::filesystem::path& file);
    // The same on the file's text; nullopt when it is not a JSON object.
    static std::optional<BuildSettings> parse(std::string_view text);
    // The installed copy's share/quivera/settings.json, else the build's
    // build/config/settings.json.
    static std::filesystem::path defaultFile();
};

}  // namespace quivera
