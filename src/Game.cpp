/*
 * Assembles the whole game on top of an engine app and takes it through start-up and shutdown. The
 * constructor completes the platform services it was handed, builds the managers on them in
 * dependency order, and ends by registering a factory for the scenes. start() is a separate second
 * step: it restores the sound settings, checks the installed files and enters the first scene, or
 * stops at a message if files are damaged. The destructor empties the scene manager while the
 * managers still exist. The app is held by reference and runs frame handlers that point back into
 * this object, so it has to outlive the game.
 */
#include "Game.h"

#include <SDL2/SDL_messagebox.h>
#include <SDL2/SDL_timer.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "managers/HelpManager.h"
#include "minigames/Minigame.h"
#include "platform/ads/HousePromotionPlugin.h"
#include "platform/alert/DesktopNativeAlert.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/gameservice/DesktopGameService.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/notifications/DesktopNotifications.h"
#include "platform/social/DesktopSocialClient.h"
#include "screens/ActivitiesScene.h"
#include "screens/AlertScene.h"
#include "screens/AvatarCreatorScreen.h"
#include "screens/CameraScene.h"
#include "screens/CharacterScene.h"
#include "screens/CoinStoreScene.h"
#include "screens/CreditsScene.h"
#include "screens/EnergyStoreScene.h"
#include "screens/GameOverScene.h"
#include "screens/HelpScene.h"
#include "screens/MainScene.h"
#include "screens/MiniGameGameOverScene.h"
#include "screens/MinigameScene.h"
#include "screens/SettingsScene.h"
#include "screens/StartScene.h"
#include "screens/TeamScene.h"

namespace quivera {

namespace {
// Where a closing game leaves the scene manager, so that every real scene is destroyed while
// the managers it uses are still there.
constexpr const char* CLOSED_SCENE = "GameClosed";

// A scene built on the few references it uses.
template <typename Make>
void addBuilt(engine::SceneManager& scenes, SceneId id, Make make) {
    // The scene manager receives a factory, not a scene, filed under the name that sceneName()
    // gives the id. Whoever looks a scene up by name has to go through sceneName() as well.
    scenes.registerScene(sceneName(id), std::move(make));
}
}  // namespace

// A service the caller supplied is kept; a missing one gets its desktop default at the point where
// the things it depends on exist. The Wink benchmark, for example, passes fake analytics, a fake
// alert and its own settings, and gets desktop defaults for the rest. Moving a block up may
// dereference a pointer that is still null.
Game::Game(engine::App& app, PlatformServices services)
    : m_app(app), m_services(std::move(services)) {
    // The settings file is read only when the caller brought no settings. This comes first because
    // the push token, graph address and device id key are used further down in this constructor.
    m_settings = m_services.settings ? *m_services.settings
                                     : BuildSettings::load(BuildSettings::defaultFile());
    m_assetDir = display().textures().assetDir();
    engine::logInfo("assets: " + m_assetDir.string());

    m_mixer = std::make_unique<engine::Mixer>(app.frameClock());
    // Failing to open a device is not fatal. The mixer object stays, so the managers that are
    // handed *m_mixer below work the same way without sound.
    if (!m_mixer->open(app.audioOpening()))
        engine::logInfo("sound: no audio device; the game plays silent");
    // The handler captures this, so its handle is kept for the destructor to remove.
    m_mixerUpdate = app.enterFrame().add([this](const engine::FrameEvent&) { m_mixer->update(); });
    m_widgets = std::make_unique<engine::Widgets>(engine::Widgets::contextOf(app));

    const auto& docs = device().documentsDirectory();
    if (!m_services.analytics)
        m_services.analytics = std::make_unique<DesktopAnalytics>(docs, app.wallClock());
    // Links come before the share sheet and the social client, since both are built on
    // *m_services.links.
    if (!m_services.links) m_services.links = std::make_unique<DesktopLinkOpener>(device());
    if (!m_services.share)
        m_services.share = std::make_unique<DesktopShareSheet>(*m_services.links);
    if (!m_services.alert)
        m_services.alert = std::make_unique<DesktopNativeAlert>(m_widgets->context());
    // The clock is captured by reference and read at each call, so the time follows the app's wall
    // clock, including one that a test moves by hand.
    if (!m_services.photos)
        m_services.photos = std::make_unique<DesktopPhotoLibrary>(
            std::filesystem::path(), [&clock = app.wallClock()] { return clock.nowSec(); });
    if (!m_services.mail) m_services.mail = std::make_unique<DesktopMailComposer>(app.timers());
    if (!m_services.http) m_services.http = std::make_unique<CurlHttpClient>();
    // Answers come back on the game thread, between frames.
    m_httpAnswers = app.enterFrame().add(
        [this](const engine::FrameEvent&) { m_services.http->deliverAnswers(); });
    if (!m_services.notifications)
        m_services.notifications = std::make_unique<DesktopNotifications>(
            docs, app.timers(), app.wallClock(), m_settings.pushToken);
    // Needs both the link opener and the HTTP client, so it has to stay below them.
    if (!m_services.social)
        m_services.social = std::make_unique<DesktopSocialClient>(
            display(), app.timers(), *m_services.http, *m_services.links,
            m_settings.facebookGraphAddress, docs);

    // From here on the order follows the constructor arguments: strings, rules and store first,
    // because the time manager takes all three, then sound before sprites, because sprites take
    // *m_sound.
    m_strings = std::make_unique<LanguageManager>();
    m_rules = std::make_unique<GameManager>(random());
    m_store = std::make_unique<PersistentDataManager>(app.wallClock(), docs.string());
    m_time = std::make_unique<TimeManager>(*m_store, *m_rules, *m_strings, random(), app.timers(),
                                           events(), app.wallClock());
    m_sound = std::make_unique<SoundManager>(*m_mixer, app.timers(), scenes(), m_assetDir);
    m_sprites = std::make_unique<SpritesManager>(display(), *m_widgets, *m_sound, app.enterFrame());
    m_avatars = std::make_unique<AvatarManager>(display(), random(), docs);
    m_facebook = std::make_unique<FacebookManager>(*m_services.analytics, *m_services.social,
                                                   m_settings, app.timers());
    engine::Device& d = device();
    // installId() is called during construction here, which creates m_identity from
    // m_settings.deviceIdKey. The settings must therefore be loaded before this point.
    m_notifications = std::make_unique<NotificationManager>(NotificationManager::Services{
        *m_services.notifications, *m_services.http, *m_services.alert, *m_store, *m_strings,
        app.wallClock(), m_settings,
        DeviceInfo{installId(), d.name(), d.model(), d.platformName(), d.platformVersion(),
                   d.language()}});
    // Who plays now, for the desktop's boards: the player's name and the running edition.
    auto localPlayer = [this] {
        // Both values are read at the moment of the call, so a board sees the present player and
        // edition and not those at start-up. With no current user the name is empty.
        return LocalPlayer{m_store->getCurrentUser().value_or(""), m_store->getStartGameTime()};
    };
    // Created this late, unlike the other platform services, because localPlayer dereferences
    // m_store, which has to exist before anyone can call it.
    if (!m_services.gameService)
        m_services.gameService =
            std::make_unique<DesktopGameService>(display(), app.wallClock(), docs, localPlayer);
    m_gameNetwork = std::make_unique<GameNetworkManager>(*m_services.analytics,
                                                         *m_services.gameService, m_settings);
    // The registry is filled before the ads manager, which dereferences it at once. The desktop
    // entry is a factory that uses the mixer, the asset folder and the settings, all set by now.
    if (!m_services.plugins) m_services.plugins = desktopPlugins();
    m_ads = std::make_unique<AdsManager>(
        AdsManager::Services{*m_services.plugins, events(), scenes(), display(), *m_sound,
                             *m_gameNetwork, *m_store, m_settings});
    // The install id goes in as a function here, so it is looked up when asked for, whereas the
    // notification manager above receives the finished string.
    m_purchases = std::make_unique<InAppPurchaseManager>(InAppPurchaseManager::Services{
        m_settings, display(), app.timers(), [this] { return installId(); }, *m_store, *m_strings,
        *m_services.analytics, *m_services.alert});
    m_help = std::make_unique<HelpManager>(display(), app.tweens(), events(), scenes(), *m_sprites,
                                           *m_store);
    // Comes last among the managers because it takes references to most of them. A new manager
    // that it needs has to be built above this line.
    m_application = std::make_unique<ApplicationManager>(ApplicationManager::Services{
        m_app, *m_mixer, m_navigator, *m_store, *m_strings, *m_time, *m_sound, *m_gameNetwork,
        *m_ads, *m_purchases, *m_notifications, *m_facebook, *m_services.analytics,
        *m_services.alert, *m_services.social, *m_services.gameService});
    // The factories dereference the managers through the accessors, so registration waits until
    // all of them are there.
    registerScenes();
}

// Runs before any member is destroyed, so scenes can still reach their managers while they go. The
// order is: finish the transition, take down the overlay, move to the empty scene, purge, and then
// detach from the app.
Game::~Game() {
    engine::SceneManager& s = scenes();
    // A transition still running would keep its scenes past the managers they use: let it end
    // (it lasts well under a second).
    for (int i = 0; i < 120 && s.isTransitioning(); ++i) {
        // No frame loop runs in here, so time has to be moved by hand. A manual clock advances 17
        // ms a step, at most 120 * 17 = 2040 ms in all; with a real clock the loop sleeps about 10
        // ms a step, some 1.2 seconds at most. The limit keeps a transition that does not finish
        // from hanging the exit.
        if (engine::ManualFrameClock* clock = m_app.manualFrameClock())
            clock->advance(17);
        else
            SDL_Delay(10);
        // Tweens are stepped explicitly, since the transition would otherwise make no progress and
        // the loop would run to its limit.
        m_app.tweens().update();
    }
    s.hideOverlay();
    // Leaving for the empty scene first means that no real scene is the current one when
    // purgeAll() runs.
    s.gotoScene(CLOSED_SCENE);
    s.purgeAll();
    // Both handlers capture this and the app lives on after the game, so a frame after destruction
    // would call into a dead object if they stayed registered.
    m_app.enterFrame().remove(m_mixerUpdate);
    m_app.enterFrame().remove(m_httpAnswers);
    m_subscriptions.clear();
}

// The factories capture just this and collect their services when a scene is made, not now. The
// Services lists are filled by position, so their order must match the declaration of each struct;
// two neighbours of the same type could be swapped without a compile error.
void Game::registerScenes() {
    engine::SceneManager& s = scenes();
    addBuilt(s, SceneId::Start, [this] {
        return std::make_unique<StartScene>(
            kit(), StartScene::Services{store(), application(), settings(), adsManager(), help(),
                                        facebook(), gameNetwork(), share(), links(), sound(),
                                        alert(), analytics(), navigator()});
    });
    addBuilt(s, SceneId::AvatarCreator, [this] {
        return std::make_unique<AvatarCreatorScreen>(
            kit(), AvatarCreatorScreen::Services{store(), time(), avatars(), random(),
                                                 app().enterFrame(), device(), application(),
                                                 help(), sound(), analytics(), navigator()});
    });
    addBuilt(s, SceneId::Team, [this] {
        return std::make_unique<TeamScene>(
            kit(), TeamScene::Services{store(), rules(), avatars(), random(), sound(), analytics(),
                                       navigator()});
    });
    addBuilt(s, SceneId::Main, [this] {
        // The inner braces fill a nested group that has the same six entries as in
        // ActivitiesScene. Store, time and navigator therefore appear twice: once for that group
        // and once for the scene itself.
        return std::make_unique<MainScene>(
            kit(), MainScene::Services{{app().timers(), app().tweens(), app().enterFrame(), store(),
                                        time(), navigator()},
                                       store(),
                                       rules(),
                                       time(),
                                       strings(),
                                       random(),
                                       app().wallClock(),
                                       avatars(),
                                       application(),
                                       purchases(),
                                       help(),
                                       sound(),
                                       alert(),
                                       analytics(),
                                       navigator()});
    });
    addBuilt(s, SceneId::Character, [this] {
        return std::make_unique<CharacterScene>(
            kit(), CharacterScene::Services{store(), avatars(), sound(), analytics(), navigator()});
    });
    addBuilt(s, SceneId::Camera, [this] {
        return std::make_unique<CameraScene>(
            kit(), CameraScene::Services{store(), avatars(), application(), device(), photos(),
                                         mail(), sound(), alert(), analytics(), navigator()});
    });
    addBuilt(s, SceneId::GameOver, [this] {
        return std::make_unique<GameOverScene>(
            kit(), GameOverScene::Services{store(), sound(), facebook(), gameNetwork(), share(),
                                           alert(), analytics(), navigator(), time(), avatars()});
    });
    addBuilt(s, SceneId::Activities, [this] {
        return std::make_unique<ActivitiesScene>(
            kit(), ActivitiesScene::Services{{app().timers(), app().tweens(), app().enterFrame(),
                                              store(), time(), navigator()},
                                             store(),
                                             rules(),
                                             time(),
                                             strings(),
                                             random(),
                                             application(),
                                             help(),
                                             gameNetwork(),
                                             sound(),
                                             alert(),
                                             analytics(),
                                             navigator()});
    });
    addBuilt(s, SceneId::Minigame, [this] {
        // The inner group differs from the one in MainScene, and the second entry is the bundle
        // from minigameServices(), which is passed on to the minigame.
        return std::make_unique<MinigameScene>(
            kit(), MinigameScene::Services{
                       {store(), rules(), time(), strings(), random(), facebook(), gameNetwork()},
                       minigameServices(),
                       app().wallClock(),
                       app().tweens(),
                       charsets(),
                       random(),
                       store(),
                       strings(),
                       sound(),
                       alert(),
                       analytics(),
                       navigator()});
    });
    addBuilt(s, SceneId::MinigameResult, [this] {
        return std::make_unique<MiniGameGameOverScene>(
            kit(),
            MiniGameGameOverScene::Services{store(), sound(), facebook(), gameNetwork(), share(),
                                            alert(), analytics(), navigator(), application()});
    });
    addBuilt(s, SceneId::Settings, [this] {
        return std::make_unique<SettingsScene>(
            kit(), SettingsScene::Services{store(), time(), sound(), adsManager(), alert(),
                                           analytics(), navigator()});
    });
    addBuilt(s, SceneId::Alert, [this] { return std::make_unique<AlertScene>(kit()); });
    addBuilt(s, SceneId::Credits, [this] {
        return std::make_unique<CreditsScene>(
            kit(), CreditsScene::Services{analytics(), links(), alert(), settings().appsPageLink});
    });
    addBuilt(s, SceneId::Help,
             [this] { return std::make_unique<HelpScene>(kit(), sound(), store()); });
    addBuilt(s, SceneId::CoinStore, [this] {
        return std::make_unique<CoinStoreScene>(
            kit(), CoinStoreScene::Services{purchases(), store(), application(), analytics(),
                                            navigator()});
    });
    addBuilt(s, SceneId::EnergyStore, [this] {
        return std::make_unique<EnergyStoreScene>(
            kit(),
            EnergyStoreScene::Services{alert(), analytics(), store(), strings(), navigator()});
    });
    // A bare engine scene that uses none of the managers, so the destructor can enter it and leave
    // it as the current scene while they are torn down.
    s.registerScene(CLOSED_SCENE, [] { return std::make_unique<engine::Scene>(); });
}

// Also used without the Minigame scene: the Wink benchmark builds a WinkGame straight from this
// bundle, and destroys it before the game that owns the managers.
MinigameServices Game::minigameServices() {
    return {m_app, *m_sprites, *m_sound, *m_store, *m_rules};
}

// The identity object is made on the first call and reused afterwards. That first call comes from
// the constructor, so this may rely on m_settings but not on managers built later.
std::string Game::installId() {
    if (!m_identity)
        m_identity = std::make_unique<InstallIdentity>(device().documentsDirectory(),
                                                       m_settings.deviceIdKey);
    return m_identity->identify(device().deviceId());
}

// The desktop's own advertising: house promotion on this device's placements.
PluginRegistry Game::desktopPlugins() {
    PluginRegistry plugins;
    // Registers a way to make the plugin; the device is examined when the factory runs.
    plugins.add(AdsManager::PLUGIN_NAME, [this]() -> std::unique_ptr<AdPlugin> {
        std::string model = device().model();
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes. Lower case lets a model such as "iPad4,1" match the
        // "ipad" searched for below.
        for (char& c : model) c = char(std::tolower(static_cast<unsigned char>(c)));
        const bool android = device().platformName() == "Android";
        // Android is decided by platform name before the model is looked at. Everything else falls
        // to the iPhone placements unless its model contains "ipad", so a desktop with an
        // unrelated model name gets the iPhone set. The result indexes both placement tables,
        // which must keep the same family order.
        const int family = android                                   ? AdsManager::ANDROID_PHONE
                           : model.find("ipad") != std::string::npos ? AdsManager::IPAD
                                                                     : AdsManager::IPHONE;
        return std::make_unique<HousePromotionPlugin>(
            display(), m_app.timers(), events(), *m_mixer, m_assetDir,
            HousePromotionPlugin::Placements{
                AdsManager::splashPlacements(m_settings)[family],
                AdsManager::interstitialPlacements(m_settings)[family]});
    });
    return plugins;
}

void Game::registerCharset() {
    // A descriptor that cannot be read is logged by the loader; titles are then missing.
    engine::CharsetPtr qv = engine::Charset::load(display().textures(), QV_FONT);
    // Returning early leaves "qv" unregistered and lets start() carry on, so a missing title font
    // does not block the game by itself.
    if (!qv) return;
    m_charsets.add("qv", qv);
    m_charsets.scale("qv", QV_FONT_SCALE);
}

// Collects the paths of files the game cannot do without; an empty list lets start() go on. It
// expects the "gui" sheet to have been requested already, because that is the one sheet checked
// for being decoded and not merely present.
std::vector<std::string> Game::checkInstallation() {
    std::vector<std::string> damaged;
    engine::TextureCache& textures = display().textures();
    auto need = [&](const std::filesystem::path& file) {
        // The error_code overload does not throw: a path that cannot be examined, say for lack of
        // permission, counts as missing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return;
        textures.reportUnreadable(file.string(), "missing");
        damaged.push_back(file.string());
    };
    // Every sheet's files are there (pictures are decoded when first used; "gui" already is).
    for (const auto& [key, record] : m_sprites->sheets()) {
        need(m_assetDir / "sprites" / (record.filename + ".json"));
        need(m_assetDir / "sprites" / (record.filename + ".png"));
    }
    const SheetRecord* gui = m_sprites->loadSheet("gui");
    // Catches a file that exists but could not be decoded, which need() lets through. The
    // std::find test keeps a file that need() has already listed from appearing twice.
    if (gui && !gui->isLoaded())
        for (const std::string& file : textures.unreadable())
            if (file.find("gui_sheet") != std::string::npos &&
                std::find(damaged.begin(), damaged.end(), file) == damaged.end())
                damaged.push_back(file);
    // Text of every screen falls back to the system fonts; without them nothing can be read.
    for (const char* font : {engine::fonts::SYSTEM, engine::fonts::SYSTEM_BOLD})
        if (!display().fonts()->get(font, 16))
            damaged.push_back(engine::FontLibrary::fileFor(font));
    return damaged;
}

// Tells the player and then asks the app to exit, by one of two routes: the system message box
// when the game has no font to draw with, or the game's own alert.
void Game::showDamagedInstallation() {
    engine::logWarning("the installation is damaged; the game cannot start");
    // The button index is ignored, as the alert has a single button and any answer ends the game.
    auto quit = [this](int) { device().requestExit(); };
    // Without the system font even the alert has no words: the desktop's own box says it.
    bool noFont = !display().fonts()->get(engine::fonts::SYSTEM, 16);
    // The box blocks until it is closed, so the exit can be requested straight after it. SDL
    // returns 0 on success; if the box cannot be shown, or the run is headless, control falls
    // through to the alert.
    if (noFont && !m_app.options().headless &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, DAMAGED_TITLE, DAMAGED_MESSAGE, nullptr) ==
            0) {
        device().requestExit();
        return;
    }
    alert().show(DAMAGED_TITLE, DAMAGED_MESSAGE, {DAMAGED_BUTTON}, quit);
}

std::vector<std::string> Game::firstPictures() {
    return StartScene::firstFramePictures();
}

// Called once after construction. Analytics and the application manager are initialised before any
// scene is entered, and a damaged installation ends the method before the Start scene.
void Game::start() {
    analytics().init(m_settings.analyticsKey);
    m_application->init();

    // The sound settings as the player left them.
    m_sound->musicOn = m_store->getSettingsData("musicon").value_or("") == "1";
    m_sound->soundFxOn = m_store->getSettingsData("sfxon").value_or("") == "1";
    // Reads a volume and keeps it between 0 and 1: "1.7" gives 1 and "-0.2" gives 0. std::stof
    // throws on text such as "abc" and on numbers too large for a float; both then give the
    // fallback, as a missing setting does.
    auto number = [this](const char* key, float fallback) {
        std::optional<std::string> v = m_store->getSettingsData(key);
        if (!v) return fallback;
        try {
            return std::clamp(std::stof(*v), 0.f, 1.f);
        } catch (...) {
            return fallback;
        }
    };
    m_sound->setMusicVolume(number("musicvolume", 0.5f));
    m_sound->setSfxVolume(number("sfxvolume", 0.5f));

    // Has to come before checkInstallation(), which asks whether this sheet was really loaded.
    m_sprites->loadSheet("gui");
    registerCharset();
    m_damagedFiles = checkInstallation();
    if (!m_damagedFiles.empty()) {
        showDamagedInstallation();
        return;
    }
    // The Start scene is entered first, so a save problem is reported with a scene already
    // requested beneath it.
    m_navigator.go(SceneId::Start);
    if (m_store->saveProblem() != SaveProblem::None) {
        // The player must read this before anything else: no splash page over it.
        m_application->reportSaveProblem();
        return;
    }
    // The application manager may offer no ads manager, in which case the game simply opens on the
    // Start scene.
    if (AdsManager* ads = m_application->ads()) ads->showSplashPage();
}

}  // namespace quivera
