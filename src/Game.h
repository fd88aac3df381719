// The composition root: one instance of every manager and platform service, wired by reference,
// and every scene registered by name. main() builds it on the real engine; tests build their own
// on the headless engine with fake services (tests/support/GameHarness.h).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Charset.h"
#include "engine/widget/Widgets.h"
#include "managers/AdsManager.h"
#include "managers/ApplicationManager.h"
#include "managers/AvatarManager.h"
#include "managers/FacebookManager.h"
#include "managers/GameManager.h"
#include "managers/GameNetworkManager.h"
#include "managers/InAppPurchaseManager.h"
#include "managers/LanguageManager.h"
#include "managers/Navigator.h"
#include "managers/NotificationManager.h"
#include "managers/PersistentDataManager.h"
#include "managers/SceneId.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "managers/TimeManager.h"
#include "platform/ads/AdPlugin.h"
#include "platform/alert/NativeAlert.h"
#include "platform/analytics/Analytics.h"
#include "platform/gameservice/GameService.h"
#include "platform/http/HttpClient.h"
#include "platform/identity/InstallIdentity.h"
#include "platform/links/LinkOpener.h"
#include "platform/mail/MailComposer.h"
#include "platform/notifications/PlatformNotifications.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/settings/BuildSettings.h"
#include "platform/share/ShareSheet.h"
#include "platform/social/SocialClient.h"
#include "ui/Kit.h"

namespace quivera {

class HelpManager;
struct MinigameServices;

// The outside services a game runs with. Any left null gets its desktop implementation.
struct PlatformServices {
    std::unique_ptr<Analytics> analytics{};
    std::unique_ptr<LinkOpener> links{};
    std::unique_ptr<ShareSheet> share{};
    std::unique_ptr<NativeAlert> alert{};
    std::optional<BuildSettings> settings{};  // absent: config/settings.json of the build
    std::unique_ptr<GameService> gameService{};
    // The plug-ins the build offers by name; absent: the desktop's house promotion.
    std::optional<PluginRegistry> plugins{};
    std::unique_ptr<HttpClient> http{};
    std::unique_ptr<PlatformNotifications> notifications{};
    std::unique_ptr<SocialClient> social{};
    std::unique_ptr<PhotoLibrary> photos{};
    std::unique_ptr<MailComposer> mail{};
};

class Game {
public:
    static constexpr const char* QV_FONT = "fonts/qv_font_new.json";
    static constexpr float QV_FONT_SCALE = 0.6f;

    // The pictures of the screen the game opens on, for AppOptions::firstPictures.
    static std::vector<std::string> firstPictures();

    Game(engine::App& app, PlatformServices services = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The entry point: analytics, ApplicationManager.init, the stored sound settings, the "gui"
    // sheet, the "qv" charset, StartScene, and the splash page when ads are enabled. With a file
    // missing without which the game cannot be played, an alert says the installation is
    // damaged instead, and its button closes the game.
    void start();

    // Asset files without which the game cannot be played that are missing or unreadable: the
    // "gui" sheet once loaded, the data and picture of every sheet, the system fonts.
    std::vector<std::string> checkInstallation();
    // What start() found; empty when the installation is whole.
    const std::vector<std::string>& damagedFiles() const { return m_damagedFiles; }
    static constexpr const char* DAMAGED_TITLE = "Installazione danneggiata";
    static constexpr const char* DAMAGED_MESSAGE =
        "Alcuni file del gioco mancano o sono rovinati e Quivera non può partire. Reinstalla il "
        "gioco per continuare a giocare.";
    static constexpr const char* DAMAGED_BUTTON = "Esci";

    engine::App& app() { return m_app; }
    engine::Display& display() { return m_app.display(); }
    engine::SceneManager& scenes() { return m_app.scenes(); }
    // Every scene by its typed identity.
    Navigator& navigator() { return m_navigator; }
    engine::Random& random() { return m_app.random(); }
    engine::EventBus& events() { return m_app.events(); }
    engine::Device& device() { return m_app.device(); }
    engine::Mixer& mixer() { return *m_mixer; }
    engine::CharsetLibrary& charsets() { return m_charsets; }
    // The controls kit: scroll views, table views, spinners, text fields, switches, buttons.
    engine::Widgets& widgets() { return *m_widgets; }
    // What the interface elements draw and listen with.
    ui::Kit kit() { return {display(), sprites(), widgets(), events(), scenes()}; }
    // Where the built assets are (sprites/, sounds/, fonts/, images/, catalog/).
    const std::filesystem::path& assetDir() const { return m_assetDir; }
    const BuildSettings& settings() const { return m_settings; }

    ApplicationManager& application() { return *m_application; }
    PersistentDataManager& store() { return *m_store; }
    GameManager& rules() { return *m_rules; }
    LanguageManager& strings() { return *m_strings; }
    TimeManager& time() { return *m_time; }
    SoundManager& sound() { return *m_sound; }
    SpritesManager& sprites() { return *m_sprites; }
    AvatarManager& avatars() { return *m_avatars; }
    // The screen tutorials; always there once the game is built.
    HelpManager* help() { return m_help.get(); }
    InAppPurchaseManager& purchases() { return *m_purchases; }
    NotificationManager& notifications() { return *m_notifications; }
    FacebookManager& facebook() { return *m_facebook; }
    GameNetworkManager& gameNetwork() { return *m_gameNetwork; }
    AdsManager& adsManager() { return *m_ads; }
    // What a minigame is built with.
    MinigameServices minigameServices();

    // The id analytics may see for this install: never the machine's own id.
    std::string installId();

    Analytics& analytics() { return *m_services.analytics; }
    LinkOpener& links() { return *m_services.links; }
    ShareSheet& share() { return *m_services.share; }
    NativeAlert& alert() { return *m_services.alert; }
    PhotoLibrary& photos() { return *m_services.photos; }
    MailComposer& mail() { return *m_services.mail; }
    GameService& gameService() { return *m_services.gameService; }
    HttpClient& http() { return *m_services.http; }
    PlatformNotifications& platformNotifications() { return *m_services.notifications; }
    SocialClient& social() { return *m_services.social; }

private:
    void registerScenes();
    void registerCharset();
    void showDamagedInstallation();
    PluginRegistry desktopPlugins();

    engine::App& m_app;
    PlatformServices m_services;
    BuildSettings m_settings;
    std::filesystem::path m_assetDir;
    std::unique_ptr<engine::Mixer> m_mixer;
    engine::FrameCallbackId m_mixerUpdate = 0;
    engine::FrameCallbackId m_httpAnswers = 0;
    engine::CharsetLibrary m_charsets;
    std::unique_ptr<engine::Widgets> m_widgets;
    std::vector<engine::Subscription> m_subscriptions;
    std::unique_ptr<InstallIdentity> m_identity;
    Navigator m_navigator{m_app.scenes(), m_app.timers()};
    std::vector<std::string> m_damagedFiles;

    std::unique_ptr<LanguageManager> m_strings;
    std::unique_ptr<GameManager> m_rules;
    std::unique_ptr<PersistentDataManager> m_store;
    std::unique_ptr<TimeManager> m_time;
    std::unique_ptr<SoundManager> m_sound;
    std::unique_ptr<SpritesManager> m_sprites;
    std::unique_ptr<AvatarManager> m_avatars;
    std::unique_ptr<HelpManager> m_help;
    std::unique_ptr<InAppPurchaseManager> m_purchases;
    std::unique_ptr<NotificationManager> m_notifications;
    std::unique_ptr<FacebookManager> m_facebook;
    std::unique_ptr<GameNetworkManager> m_gameNetwork;
    std::unique_ptr<AdsManager> m_ads;
    // Built last: it brings up all of the above.
    std::unique_ptr<ApplicationManager> m_application;
};

}  // namespace quivera
