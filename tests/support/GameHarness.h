// A whole Game on the headless engine for scene tests: manual clocks, fake analytics, links,
// share sheet, native alert, social client and notifications (HTTP is real: with the default
// empty settings nothing is sent), a data folder of its own, and relaunch() for a second cold
// start on the same save file.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Game.h"
#include "engine/testing/Harness.h"
#include "platform/ads/AdPlugin.h"
#include "platform/alert/NativeAlert.h"
#include "platform/links/LinkOpener.h"
#include "platform/mail/MailComposer.h"
#include "platform/notifications/PlatformNotifications.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/share/ShareSheet.h"
#include "platform/social/SocialClient.h"
#include "support/fakes/FakeAdPlugin.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeGameService.h"
#include "support/fakes/FakeLinkOpener.h"
#include "support/fakes/FakeMailComposer.h"
#include "support/fakes/FakeNativeAlert.h"
#include "support/fakes/FakePhotoLibrary.h"
#include "support/fakes/FakePlatformNotifications.h"
#include "support/fakes/FakeShareSheet.h"
#include "support/fakes/FakeSocialClient.h"

namespace quivera::testing {

class GameHarness;

struct GameHarnessOptions {
    int width = 640, height = 960;
    uint64_t seed = 1;
    int64_t wallStartSec = 1767225600;  // 2026-01-01 00:00 UTC
    // Empty: a fresh folder, removed with the harness.
    std::filesystem::path dataDir;
    BuildSettings settings;          // all empty: nothing is sent anywhere
    std::filesystem::path assetDir;  // empty: the build's assets
    // Runs the entry point (Game::start) and one frame; false leaves that to the test.
    bool start = true;
    // The engine's own alert on screen instead of the fake (alert() is then unusable).
    bool desktopAlert = false;
    // The desktop photo library on this pictures folder instead of the fake (photos() is then
    // unusable).
    std::filesystem::path picturesDir;
    // The advertising plug-in the game finds: none (as a build without one), the fake (requests
    // recorded, nothing drawn) or the desktop's house promotion.
    enum class Ads { None, Fake, House } ads = Ads::None;
    // The fake game service instead of the desktop's boards.
    bool fakeGameService = false;
    // The desktop's login sheet and feed posts instead of the fake social client (social() is
    // then unusable), and the desktop's reminder file instead of the fake notifications.
    bool desktopSocial = false;
    bool desktopNotifications = false;
    // Runs after the game is built and before it starts (to watch start-up from the inside).
    std::function<void(GameHarness&)> beforeStart;
};

class GameHarness {
public:
    explicit GameHarness(GameHarnessOptions options = {}) : m_options(std::move(options)) {
        if (m_options.dataDir.empty()) {
            static std::atomic<int> counter{0};
            m_ownDir =
                std::filesystem::temp_directory_path() /
                ("quivera-game-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
            std::filesystem::remove_all(m_ownDir);
            std::filesystem::create_directories(m_ownDir);
            m_options.dataDir = m_ownDir;
        }
        build(m_options.wallStartSec);
    }
    ~GameHarness() {
        teardown();
        if (!m_ownDir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_ownDir, ec);
        }
    }

    // Closes the game as closing the window does, then starts a new one on the same data
    // folder, afterSec later on the wall clock.
    void relaunch(int64_t afterSec = 60) {
        int64_t now = m_harness->wallClock().nowSec() + afterSec;
        teardown();
        build(now);
    }

    Game& game() { return *m_game; }
    engine::testing::Harness& harness() { return *m_harness; }
    engine::App& app() { return m_harness->app(); }
    FakeAnalytics& analytics() { return *m_analytics; }
    FakeLinkOpener& links() { return *m_links; }
    FakeShareSheet& share() { return *m_share; }
    // Only without desktopAlert.
    FakeNativeAlert& alert() { return *m_alert; }
    // Only without picturesDir.
    FakePhotoLibrary& photos() { return *m_photos; }
    FakeMailComposer& mail() { return *m_mail; }
    // Only with Ads::Fake.
    FakeAdPlugin& ads() { return *m_ads; }
    // Only with fakeGameService.
    FakeGameService& gameService() { return *m_gameService; }
    // Only without desktopSocial / desktopNotifications.
    FakeSocialClient& social() { return *m_social; }
    FakePlatformNotifications& notifications() { return *m_notifications; }
    const std::filesystem::path& dataDir() const { return m_options.dataDir; }

    // Shortcuts to the engine harness.
    void advance(uint64_t ms) { m_harness->advance(ms); }
    void tap(float x, float y) { m_harness->tap(x, y); }
    void pressKey(const std::string& key) { m_harness->pressKey(key); }
    engine::DisplayObject* find(const std::string& name) { return m_harness->find(name); }
    engine::DisplayObject* findText(const std::string& text) { return m_harness->findText(text); }
    // Lets the scene manager finish what it was asked (transitions are short).
    void settle(uint64_t ms = 1000) { m_harness->advance(ms); }

private:
    void build(int64_t wallStartSec) {
        // A scene entered without its arguments fails the test instead of drawing defaults.
        setStrictSceneArgs(true);
        engine::testing::HarnessOptions h;
        h.width = m_options.width;
        h.height = m_options.height;
        h.seed = m_options.seed;
        h.wallStartSec = wallStartSec;
        h.dataDir = m_options.dataDir;
        h.assetDir = m_options.assetDir;
        m_harness = std::make_unique<engine::testing::Harness>(h);

        PlatformServices s;
        auto analytics = std::make_unique<FakeAnalytics>();
        auto links = std::make_unique<FakeLinkOpener>();
        auto share = std::make_unique<FakeShareSheet>();
        auto alert = std::make_unique<FakeNativeAlert>();
        m_analytics = analytics.get(), m_links = links.get(), m_share = share.get(),
        m_alert = alert.get();
        s.analytics = std::move(analytics);
        s.links = std::move(links);
        s.share = std::move(share);
        if (m_options.desktopAlert)
            m_alert = nullptr;
        else
            s.alert = std::move(alert);
        auto mail = std::make_unique<FakeMailComposer>();
        m_mail = mail.get();
        s.mail = std::move(mail);
        if (m_options.picturesDir.empty()) {
            auto photos = std::make_unique<FakePhotoLibrary>();
            m_photos = photos.get();
            s.photos = std::move(photos);
        } else {
            m_photos = nullptr;
            s.photos = std::make_unique<DesktopPhotoLibrary>(
                m_options.picturesDir,
                [&clock = m_harness->wallClock()] { return clock.nowSec(); });
        }
        if (m_options.desktopSocial) {
            m_social = nullptr;
        } else {
            auto social = std::make_unique<FakeSocialClient>();
            m_social = social.get();
            s.social = std::move(social);
        }
        if (m_options.desktopNotifications) {
            m_notifications = nullptr;
        } else {
            auto notifications = std::make_unique<FakePlatformNotifications>();
            m_notifications = notifications.get();
            s.notifications = std::move(notifications);
        }
        s.settings = m_options.settings;
        m_ads = nullptr;
        if (m_options.ads != GameHarnessOptions::Ads::House) {
            // Only a registered name loads: none leaves the registry empty.
            PluginRegistry plugins;
            if (m_options.ads == GameHarnessOptions::Ads::Fake)
                plugins.add("plugin.library", [this]() -> std::unique_ptr<AdPlugin> {
                    auto p = std::make_unique<FakeAdPlugin>(m_harness->app().events());
                    m_ads = p.get();
                    return p;
                });
            s.plugins = std::move(plugins);
        }
        m_gameService = nullptr;
        if (m_options.fakeGameService) {
            auto service = std::make_unique<FakeGameService>();
            m_gameService = service.get();
            s.gameService = std::move(service);
        }
        m_game = std::make_unique<Game>(m_harness->app(), std::move(s));
        if (m_options.beforeStart) m_options.beforeStart(*this);
        if (m_options.start) {
            m_game->start();
            m_harness->frames(1);
        }
    }
    void teardown() {
        m_game.reset();
        m_harness.reset();
    }

    GameHarnessOptions m_options;
    std::filesystem::path m_ownDir;
    std::unique_ptr<engine::testing::Harness> m_harness;
    std::unique_ptr<Game> m_game;
    FakeAnalytics* m_analytics = nullptr;
    FakeLinkOpener* m_links = nullptr;
    FakeShareSheet* m_share = nullptr;
    FakeNativeAlert* m_alert = nullptr;
    FakePhotoLibrary* m_photos = nullptr;
    FakeMailComposer* m_mail = nullptr;
    FakeAdPlugin* m_ads = nullptr;
    FakeGameService* m_gameService = nullptr;
    FakeSocialClient* m_social = nullptr;
    FakePlatformNotifications* m_notifications = nullptr;
};

}  // namespace quivera::testing
