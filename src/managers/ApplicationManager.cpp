#include "managers/ApplicationManager.h"

#include "engine/app/App.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "managers/AdsManager.h"
#include "managers/FacebookManager.h"
#include "managers/GameNetworkManager.h"
#include "managers/InAppPurchaseManager.h"
#include "managers/LanguageManager.h"
#include "managers/Navigator.h"
#include "managers/NotificationManager.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/TimeManager.h"
#include "platform/alert/NativeAlert.h"
#include "platform/analytics/Analytics.h"
#include "platform/gameservice/GameService.h"
#include "platform/social/SocialClient.h"

namespace quivera {

void ApplicationManager::init() {
    engine::App& app = m_services.app;
    const engine::AppOptions& options = app.options();
    PersistentDataManager& store = m_services.store;
    Analytics& analytics = m_services.analytics;

    // One generator for the whole game; a tester's --seed replays a game.
    app.random().seed(options.seed ? *options.seed
                                   : static_cast<uint64_t>(app.wallClock().nowSec()));
    app.device().hideStatusBar();
    engine::Device& device = app.device();
    std::string platform = device.platformName(), model = device.model();
    setPlatform(platform.c_str(), model.c_str(), device.isSimulator());

    m_services.sound.init();

    // Before the store's init, which creates the file.
    isFirstLaunch = store.isFirstLaunch();
    // The store gives a save without a player (a first launch among them) the player "user"
    // with its 50 coins.
    store.init(*this, &m_services.strings);
    // A save file that could not be read was kept aside: this start is a first launch.
    if (store.startedFresh() || store.createdPlayer()) isFirstLaunch = true;
    if (isFirstLaunch) {
        analytics.logEvent("install");
    } else {
        analytics.logEvent("launch");
    }

    m_services.strings.init();
    if (isSimulator) m_services.gameNetwork.init(isAndroid);
    m_services.time.init(isFirstLaunch);

    if (store.areAdsEnabled()) {
        m_ads = &m_services.ads;
        m_ads->init(*this);
    }

    // The desktop's Escape is the game's back key, as the hardware key is on Android.
    // A press that closes an alert (the alert takes the key going down) opens nothing on release.
    m_subscriptions.push_back(
        app.events().subscribe<engine::KeyEvent>([this](const engine::KeyEvent& e) {
            if (e.keyName != "back") return;
            if (e.phase == engine::KeyPhase::Down) {
                m_backClosesAlert = m_services.alert.isShowing();
            } else if (!m_backClosesAlert) {
                onBackPressed();
            }
        }));

    m_services.purchases.init();
    m_services.notifications.init(isAndroid);
    m_subscriptions.push_back(app.events().subscribe<engine::SystemEvent>(
        [this](const engine::SystemEvent& e) { onSystemEvent(e); }));
    m_services.facebook.setPersistencyManager(store);
}

void ApplicationManager::onSystemEvent(const engine::SystemEvent& event) {
    switch (event.type) {
        case engine::SystemEventType::ApplicationStart:
            break;
        case engine::SystemEventType::ApplicationSuspend:
            // A phone silences an app in the background; a minimised window does it itself.
            engine::logInfo("app: in the background");
            m_services.mixer.pauseAll();
            break;
        case engine::SystemEventType::ApplicationExit:
            m_services.store.onSystemEvent("exit");
            break;
        case engine::SystemEventType::ApplicationResume: {
            engine::logInfo("app: back from the background");
            m_services.mixer.resumeAll();
            m_services.analytics.logEvent("launch");
            m_services.time.refresh();
            if (disableAdsOnResume) return;
            if (m_ads && !isAndroid && !m_services.navigator.isCurrent(SceneId::Minigame))
                m_ads->showSplashPage();
            break;
        }
    }
}

void ApplicationManager::reportSaveProblem() {
    const SaveProblem problem = m_services.store.saveProblem();
    if (problem == SaveProblem::None) return;
    m_services.alert.show(
        SAVE_PROBLEM_TITLE,
        problem == SaveProblem::CannotWrite ? SAVE_CANNOT_WRITE_MESSAGE : SAVE_CANNOT_OPEN_MESSAGE,
        {SAVE_PROBLEM_BUTTON}, [this](int) { m_services.app.device().requestExit(); });
}

bool ApplicationManager::onBackPressed() {
    NativeAlert& alert = m_services.alert;
    // The alert showing takes the key itself (it closes as cancelled): never two at once.
    if (alert.isShowing()) return true;
    // So does the store's purchase sheet, as the platform's own sheet would.
    if (m_services.purchases.platformStore().cancelPurchaseSheet()) return true;
    if (m_services.social.cancelLoginSheet()) return true;
    // And the game service's leaderboards, and an advertisement's page.
    if (m_services.gameService.closeLeaderboards()) return true;
    if (m_services.ads.closeOnBack()) return true;
    // A minigame in play holds behind the question, as behind its own quit button's.
    m_services.app.events().dispatch(ExitQuestionEvent{true});
    alert.show(EXIT_TITLE, EXIT_MESSAGE, {"Ok", "Annulla"}, [this](int index) {
        if (index == 1) {
            m_services.app.device().requestExit();
            return;
        }
        m_services.app.events().dispatch(ExitQuestionEvent{false});
    });
    return true;
}

}  // namespace quivera
