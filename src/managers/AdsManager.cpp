/*
 * Drives a native advertising plug-in in two directions: the game's calls to show or remove ads go
 * out to it, and its AdsEvent messages come back over the event bus to clean up, start the
 * leaderboards and switch the music. The constructor loads the plug-in and subscribes, while init
 * supplies the application record; until both are there, the show and remove calls return without
 * effect. Events can arrive before init, so their handler checks the plug-in and the record
 * itself.
 */
#include "managers/AdsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/scene/SceneManager.h"
#include "managers/ApplicationRecord.h"
#include "managers/GameNetworkManager.h"
#include "managers/SceneId.h"
#include "managers/SoundManager.h"
#include "platform/settings/BuildSettings.h"

namespace quivera {

namespace {

// The result has exactly four entries, whatever the settings hold: missing or empty ones take the
// default of the same position, and entries past the fourth are dropped. For example, {"a", ""}
// gives "a" followed by defaults 1, 2 and 3.
std::vector<std::string> withDefaults(const std::vector<std::string>& configured,
                                      const std::array<const char*, 4>& defaults) {
    std::vector<std::string> out;
    // The index is tested before the entry is read, so a configured list shorter than four is
    // never read past its end.
    for (size_t i = 0; i < defaults.size(); ++i)
        out.push_back(i < configured.size() && !configured[i].empty() ? configured[i]
                                                                      : defaults[i]);
    return out;
}

// Failures and closings count alike: whether the ad was seen or never came, the game has to go on
// and the leftovers be removed.
bool isFinished(const std::string& type) {
    return type == "failToReceiveAd" || type == "closedByNoAdv" || type == "lockedByFreq" ||
           type == "didHide" || type == "onClose";
}

// An event without a placement belongs to no group.
bool contains(const std::vector<std::string>& group, const std::string& mpt) {
    return !mpt.empty() && std::find(group.begin(), group.end(), mpt) != group.end();
}

}  // namespace

// The position in the list is the device family of the Family enum, so index 2 is the Android
// phone; a reordering has to be made in both.
std::vector<std::string> AdsManager::splashPlacements(const BuildSettings& settings) {
    return withDefaults(settings.splashPlacementIds, DEFAULT_SPLASH_IDS);
}

std::vector<std::string> AdsManager::interstitialPlacements(const BuildSettings& settings) {
    return withDefaults(settings.interstitialPlacementIds, DEFAULT_INTERSTITIAL_IDS);
}

// The placement lists are worked out once here, so a later change to the settings does not reach
// the event handler.
AdsManager::AdsManager(Services services)
    : m_s(services),
      m_splash(splashPlacements(services.settings)),
      m_interstitial(interstitialPlacements(services.settings)) {
    // A plug-in that cannot be loaded is not an error the player hears of.
    m_plugin = m_s.plugins.load(PLUGIN_NAME);
    // A snapshot for outside readers; the methods of this class test the pointer itself.
    isLoaded = m_plugin != nullptr;
    if (!isLoaded) engine::logInfo("ads: no plug-in; the game runs without advertising");
    // The handler captures this, so the manager has to stay at one address; the deleted copy
    // operations see to that.
    m_subscription = m_s.events.subscribe<AdsEvent>([this](const AdsEvent& e) { onAdsEvent(e); });
}

// Keeps a pointer to the record, not a copy, so the record must live as long as the manager uses
// it. It is stored before the plug-in starts, so an event raised during that start already finds
// it. Calling again sets the splash count back to zero.
void AdsManager::init(ApplicationRecord& app) {
    m_app = &app;
    splashCounter = 0;
    if (m_plugin) m_plugin->init([this](const std::string& message) { listener(message); });
}

void AdsManager::listener(const std::string& message) {
    engine::logInfo("ads: " + message);
}

// No value and false mean the same: the banner is held to the start screen. True lifts that rule,
// but not the enabled and ready checks.
void AdsManager::showBanner(std::optional<bool> force) {
    if (!enabled || !ready()) return;
    if (!force.value_or(false) && m_s.scenes.currentSceneName() != sceneName(SceneId::Start))
        return;
    // Both layouts rest on the bottom edge. The phone banner is centred, 320 wide, and the visible
    // height is the content height less twice the origin, which is negative when the screen is
    // taller than the content: with a height of 480 and an origin of -44, y is 480 + 88 - 50 =
    // 518, and 518 + 50 reaches 568. On the iPad 904 + 120 gives 1024.
    if (!m_app->isIPAD) {
        const float top = m_s.display.screenOriginY();
        m_plugin->showBanner(engine::Display::contentCenterX - 160,
                             engine::Display::contentHeight - 2 * top - 50, 320, 50);
    } else {
        m_plugin->showBanner(0, 904, 768, 120);
    }
}

void AdsManager::showInterstitial() {
    if (!enabled || !ready()) return;
    m_plugin->showInterstitial();
}

// Calls made while advertising is off or not ready are not counted, so they do not use up the
// grace of a first launch.
void AdsManager::showSplashPage() {
    if (!enabled || !ready()) return;
    ++splashCounter;
    const std::string scene = m_s.scenes.currentSceneName();
    // On a first launch off Android, calls 1 and 2 show nothing, call 3 brings at most a banner,
    // and the page comes from call 4 on. On Android, or on any later launch, it comes from call 1.
    if (!m_app->isFirstLaunch || splashCounter > 3 || m_app->isAndroid) {
        m_plugin->showSplashPage();
    } else if (splashCounter == 3 &&
               (scene == sceneName(SceneId::Start) || scene == sceneName(SceneId::Activities))) {
        showBanner();
    }
}

// The one operation that works with advertising switched off: nothing may stay on screen.
void AdsManager::removeAllBanner() {
    // Tests ready() but not enabled, so a banner put up before advertising was switched off can
    // still be taken down.
    if (!ready()) return;
    m_plugin->removeAllBanner();
}

// Before init there is no record, and the device then counts as not Android. The network is
// initialised before it is given the store.
void AdsManager::startLeaderboards() {
    if (m_s.network._isAndroid) return;
    m_s.network.init(m_app ? m_app->isAndroid : false);
    m_s.network.setPersistencyManager(m_s.store);
}

// One event can pass through several of these blocks, in order. With the default placements,
// didHide for qv-splash-iphone off Android starts the leaderboards, tries the banner, removes the
// splash and then removes the interstitial as well.
void AdsManager::onAdsEvent(const AdsEvent& e) {
    const bool finished = isFinished(e.type);
    const bool android = m_app && m_app->isAndroid;
    // failToInit is not among the finished types, so this start and the one after a splash never
    // fall on the same event. Without it, a plug-in that fails to start would bring no splash to
    // end and the leaderboards would wait for nothing.
    if (e.type == "failToInit") startLeaderboards();
    if (contains(m_splash, e.mpt) && finished) {
        startLeaderboards();
        const std::string scene = m_s.scenes.currentSceneName();
        if (scene == sceneName(SceneId::Start) || scene == sceneName(SceneId::Activities))
            showBanner();
        if (!android && m_plugin) m_plugin->removeSplash();
    }
    if (contains(m_interstitial, e.mpt) && finished && m_plugin) m_plugin->removeAllBanner();
    // Runs for a finished event of any placement, even one found in neither list, so an ad under
    // an unknown name is cleared too.
    if (finished && m_plugin) {
        if (!android)
            m_plugin->removeInterstitial();
        else
            m_plugin->removeAllBanner();
    }
    // The sound events are handled whatever the placement. The waiting flag is cleared before the
    // scene's music is asked for, and on soundOff it is set once the music has been stopped.
    if (e.type == "soundOn") {
        m_s.sound.waitForEvent = false;
        m_s.sound.playSceneMusic();
    }
    if (e.type == "soundOff") {
        m_s.sound.stopMusic();
        m_s.sound.waitForEvent = true;
    }
}

}  // namespace quivera
