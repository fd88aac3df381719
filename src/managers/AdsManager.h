// Advertising through the native plug-in, loaded by its module name: the splash page at start
// and on resume (with the first-launch rule), interstitials after minigames, the start screen's
// banner, and the reactions to the plug-in's adsEvent. Without the plug-in every operation does
// nothing and isLoaded is false.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Events.h"
#include "platform/ads/AdPlugin.h"

namespace engine {
class Display;
class SceneManager;
}  // namespace engine

namespace quivera {

struct ApplicationRecord;
struct BuildSettings;
class GameNetworkManager;
class PersistentDataManager;
class SoundManager;

class AdsManager {
public:
    static constexpr const char* PLUGIN_NAME = "plugin.library";
    // Placements by device family (iPad, iPhone, Android phone, Android tablet), used when the
    // build's settings leave one empty.
    static constexpr std::array<const char*, 4> DEFAULT_SPLASH_IDS = {
        "qv-splash-ipad", "qv-splash-iphone", "qv-splash-android-phone",
        "qv-splash-android-tablet"};
    static constexpr std::array<const char*, 4> DEFAULT_INTERSTITIAL_IDS = {
        "qv-interstitial-ipad", "qv-interstitial-iphone", "qv-interstitial-android-phone",
        "qv-interstitial-android-tablet"};
    enum Family { IPAD = 0, IPHONE = 1, ANDROID_PHONE = 2, ANDROID_TABLET = 3 };

    struct Services {
        const PluginRegistry& plugins;
        engine::EventBus& events;
        const engine::SceneManager& scenes;
        const engine::Display& display;
        SoundManager& sound;
        GameNetworkManager& network;
        PersistentDataManager& store;
        const BuildSettings& settings;
    };
    // Loads the plug-in once and listens to adsEvent for the manager's whole life.
    explicit AdsManager(Services services);
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // The build's placements of one group, the defaults filling what the settings leave empty.
    static std::vector<std::string> splashPlacements(const BuildSettings& settings);
    static std::vector<std::string> interstitialPlacements(const BuildSettings& settings);

    void init(ApplicationRecord& app);
    // Without force only on the start screen. Coordinates from the visible screen's top-left.
    void showBanner(std::optional<bool> force = std::nullopt);
    void showInterstitial();
    void showSplashPage();
    void removeAllBanner();
    // The back key: closes a page of the plug-in that is up; false when none is.
    bool closeOnBack() { return m_plugin && m_plugin->closeOnBack(); }
    // The plug-in's init callback.
    void listener(const std::string& message);

    bool enabled = true;
    bool isLoaded = false;
    int splashCounter = 0;

private:
    // The plug-in is there and init has run.
    bool ready() const { return m_plugin && m_app; }
    void onAdsEvent(const AdsEvent& e);
    void startLeaderboards();

    Services m_s;
    std::unique_ptr<AdPlugin> m_plugin;
    ApplicationRecord* m_app = nullptr;
    std::vector<std::string> m_splash, m_interstitial;
    engine::Subscription m_subscription;
};

}  // namespace quivera
