// Cold starts, the lifecycle and the back key, on a whole game over the headless engine.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/widget/Alert.h"
#include "support/GameHarness.h"
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeLinkOpener.h"
#include "support/fakes/FakeNativeAlert.h"
#include "support/fakes/FakeShareSheet.h"

using quivera::testing::GameHarness;
using quivera::testing::GameHarnessOptions;

namespace {

// What the avatar creator and the team screen leave in the store: an edition under way.
void beginEdition(quivera::Game& g) {
    // All of this is written to the store of the running game. The tests that call this relaunch
    // afterwards, so that start-up itself meets an edition under way.
    g.time().resetGame();
    g.store().renameCurrentUser("Mia", "F");
    g.time().maximizeEnergy();
    for (const auto& m : g.rules().getTeamParameters("F", "Mia"))
        g.store().addOpponent(m.name, m.gender, m.simpatia, m.popolarita, m.fascino);
    g.store().setSimpatia(80);
    g.store().setFascino(80);
    g.store().setPopolarita(80);
    // An edition in the store is what lets the next start arm the energy timer; on a first launch,
    // with none, the timer stays unarmed.
    g.store().setStartGame();
}

}  // namespace

// What the game's program links is loaded before main on every start; libcurl and the two
// dozen libraries it brings wait for the first request.
TEST(Startup, TheProgramDoesNotLinkLibcurl) {
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    if (!build) GTEST_SKIP() << "QUIVERA_BUILD_DIR is not set";
    // Errors from readelf are thrown away, so a missing tool or program shows up as empty output,
    // which the libSDL2 check below catches.
    const std::string cmd = "readelf -d '" + std::string(build) + "/quivera' 2>/dev/null";
    // popen starts a shell, so a non-null stream does not yet mean that readelf ran.
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string needed;
    char line[512];
    while (fgets(line, sizeof line, p))
        if (std::string(line).find("(NEEDED)") != std::string::npos) needed += line;
    pclose(p);
    // Without this guard, empty output would satisfy the libcurl check for the wrong reason.
    ASSERT_NE(needed.find("libSDL2-2.0"), std::string::npos) << "readelf found no libraries";
    EXPECT_EQ(needed.find("libcurl"), std::string::npos) << needed;
}

TEST(Startup, FirstLaunchInstallsThenSecondLaunchLogsLaunchAndKeepsTheCoins) {
    GameHarness h;
    quivera::Game& g = h.game();
    EXPECT_TRUE(g.application().isFirstLaunch);
    EXPECT_EQ(g.store().getCurrentUser().value_or(""), "user");
    EXPECT_EQ(g.store().getCoins(), 50);
    // Start-up's own event comes first; the start screen may add its own after it.
    ASSERT_FALSE(h.analytics().events.empty());
    EXPECT_EQ(h.analytics().names().front(), "install");
    EXPECT_EQ(h.analytics().count("launch"), 0);
    // No edition yet: nothing regenerates.
    EXPECT_FALSE(g.time().isEnergyTimerArmed());
    // Taken before the relaunch, because the next start moves this value into the previous opening
    // time and writes a new last one.
    auto firstOpening = g.store().getLastOpeningTime();
    ASSERT_TRUE(firstOpening);

    // The argument is the number of seconds between the two starts, which is why the last check
    // expects the first opening plus 3600.
    h.relaunch(3600);
    quivera::Game& g2 = h.game();
    EXPECT_FALSE(g2.application().isFirstLaunch);
    ASSERT_FALSE(h.analytics().events.empty());
    EXPECT_EQ(h.analytics().names().front(), "launch");
    EXPECT_EQ(h.analytics().count("install"), 0);
    EXPECT_EQ(g2.store().getCoins(), 50);
    EXPECT_EQ(g2.store().getPreviousOpeningTime(), firstOpening);
    EXPECT_EQ(g2.store().getLastOpeningTime(), *firstOpening + 3600);
}

TEST(Startup, ASaveThatCannotBeOpenedIsToldInAnAlertAndLeftAsItIs) {
    // The process id in the folder name keeps test programs running at the same time out of each
    // other's data.
    GameHarnessOptions o;
    o.dataDir = std::filesystem::temp_directory_path() /
                ("quivera-unreachable-" + std::to_string(getpid()));
    std::filesystem::remove_all(o.dataDir);
    // SQLite cannot open a folder; no permission bit is needed to show it (tests may run as root).
    std::filesystem::create_directories(o.dataDir / "data.db" / "photos");
    {
        // The harness lives in its own block so that the game has shut down before the folder is
        // inspected; closing must leave the save alone too.
        GameHarness h(o);
        quivera::Game& g = h.game();
        EXPECT_FALSE(g.store().isOpen());
        ASSERT_TRUE(h.alert().isShowing());
        EXPECT_EQ(h.alert().shown.back().title, "Salvataggio non disponibile");
        // Just one word of the message is matched, so the rest of the wording can change without
        // breaking the test.
        EXPECT_NE(h.alert().shown.back().message.find("permessi"), std::string::npos);
        int exits = 0;
        // The handler counts exits, so pressing "Esci" can be checked while the test goes on.
        h.app().device().setExitHandler([&exits] { ++exits; });
        ASSERT_TRUE(h.alert().press("Esci"));
        EXPECT_EQ(exits, 1);
    }
    EXPECT_TRUE(std::filesystem::exists(o.dataDir / "data.db" / "photos")) << "left as it is";
    // An unopenable save must not be set aside under another name, unlike a file with damaged
    // contents, which is moved and replaced by a new store.
    for (const auto& e : std::filesystem::directory_iterator(o.dataDir))
        EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos);
    std::filesystem::remove_all(o.dataDir);
}

TEST(Startup, TheInstallEventComesAfterThePlayersCoinsAndBeforeStringsLeaderboardsAndTime) {
    // The last two flags begin as true, the opposite of what is expected, so reading false later
    // proves that the handler wrote them. The struct is declared before the harness and so
    // outlives the handler that refers to it.
    struct AtInstall {
        bool seen = false;
        int64_t coins = 0;
        std::optional<std::string> user, text;
        bool leaderboards = true, timeStarted = true;
    } at;
    GameHarnessOptions o;
    // The install event is sent while the harness is being constructed, so the listener has to be
    // in place before the game starts; set afterwards, it would miss the event.
    o.beforeStart = [&at](GameHarness& h) {
        h.analytics().onEvent = [&at, &h](const quivera::FakeAnalytics::Event& e) {
            // Other events may follow during start-up, and letting them through would overwrite
            // the snapshot with later state.
            if (e.name != "install") return;
            quivera::Game& g = h.game();
            at.seen = true;
            at.coins = g.store().getCoins();
            at.user = g.store().getCurrentUser();
            at.text = g.strings().getString("OK");
            at.leaderboards = g.gameNetwork()._isAndroid.has_value();
            at.timeStarted = g.time().hasStarted();
        };
    };
    GameHarness h(o);
    // Everything below reads the snapshot, which means nothing if the event never came.
    ASSERT_TRUE(at.seen);
    EXPECT_EQ(at.coins, 50);
    EXPECT_EQ(at.user, "user");
    EXPECT_FALSE(at.text) << "strings load after the install event";
    EXPECT_FALSE(at.leaderboards);
    EXPECT_FALSE(at.timeStarted);
    // And all of them by the end of start-up.
    EXPECT_TRUE(h.game().strings().getString("OK"));
    EXPECT_TRUE(h.game().gameNetwork()._isAndroid.has_value());
    EXPECT_TRUE(h.game().time().hasStarted());
    EXPECT_GT(h.game().time().getCurrentEnergy(), 0);
}

TEST(Startup, AnUnreadableSaveFileIsKeptAsideAndTheStartCountsAsAFirstLaunch) {
    GameHarness first;  // only for its data folder
    std::filesystem::path dir = first.dataDir();
    // The store lets go of its database before the file is overwritten, so the old connection
    // takes no part in what the next start finds.
    first.game().store().close();
    {
        // The inner block closes the stream, and so flushes it, before the relaunch reads the
        // file.
        std::ofstream bad(dir / "data.db", std::ios::trunc | std::ios::binary);
        bad << "this is not a database, just some words that fill more than a header would";
    }
    first.relaunch();
    quivera::Game& g = first.game();
    // This is the folder's second start, yet it counts as the first because the new store holds
    // nothing from the earlier one. Hence "install" and the opening 50 coins.
    EXPECT_TRUE(g.application().isFirstLaunch);
    EXPECT_EQ(first.analytics().names().front(), "install");
    EXPECT_EQ(first.analytics().count("launch"), 0);
    EXPECT_EQ(g.store().getCoins(), 50);
    ASSERT_FALSE(g.store().movedAsidePath().empty());
    EXPECT_TRUE(std::filesystem::exists(g.store().movedAsidePath()));
}

TEST(Startup, EntryPointLeavesTheGameOnTheStartSceneWithItsResourcesReady) {
    GameHarness h;
    h.settle();
    quivera::Game& g = h.game();
    EXPECT_EQ(g.scenes().currentSceneName(), "StartScene");
    EXPECT_TRUE(g.sprites().loadSheet("gui")->isLoaded());
    // Only "gui" is loaded ahead; the other sheets wait for their first use.
    EXPECT_FALSE(g.sprites().sheets().at("wink").isLoaded());
    auto qv = g.charsets().get("qv");
    ASSERT_TRUE(qv);
    EXPECT_FLOAT_EQ(qv->scale(), 0.6f);
    // The desktop is the simulator: the leaderboards start with the game.
    EXPECT_TRUE(g.application().isSimulator);
    EXPECT_TRUE(g.gameNetwork()._isAndroid.has_value());
    // The store is handed to social posting at the end of start-up.
    EXPECT_EQ(g.facebook().persistencyManager, &g.store());
}

TEST(Startup, TheStoredSoundSettingsAreAppliedAtTheNextStart) {
    GameHarness h;
    // This reference belongs to the game before the relaunch; afterwards everything is fetched
    // again through h.game().
    quivera::PersistentDataManager& store = h.game().store();
    store.saveSettingsData("musicon", "0");
    store.saveSettingsData("sfxon", "0");
    // Volumes are stored as fractions from 0 to 1 and read back as percentages, so 0.8 returns as
    // 80; the on and off flags are stored as the strings "1" and "0".
    store.saveSettingsData("musicvolume", 0.8);
    store.saveSettingsData("sfxvolume", 0.3);

    h.relaunch();
    h.settle(1500);
    quivera::SoundManager& sound = h.game().sound();
    EXPECT_FALSE(sound.musicOn);
    EXPECT_FALSE(sound.soundFxOn);
    EXPECT_NEAR(sound.getMusicPercentage(), 80, 1e-3);
    EXPECT_NEAR(sound.getSfxPercentage(), 30, 1e-3);
    // Channel 1 plays at 0.4 of the stored music volume: 0.8 x 0.4 = 0.32. Channel 5 takes the
    // effects volume unscaled, 0.3.
    EXPECT_NEAR(h.game().mixer().getVolume(1), 0.32f, 1e-3);
    EXPECT_NEAR(h.game().mixer().getVolume(5), 0.3f, 1e-3);
    // Music off: the start screen's theme does not start.
    EXPECT_FALSE(h.game().mixer().isChannelPlaying(1));
}

TEST(Startup, ResumeRefreshesTimeAndShowsASplashOnlyWhenAdsAreNotHeldBack) {
    GameHarness h({.ads = GameHarnessOptions::Ads::Fake});  // splash requests need a plug-in
    beginEdition(h.game());
    h.relaunch(60);
    h.settle();
    quivera::Game& g = h.game();
    ASSERT_TRUE(g.time().isEnergyTimerArmed());
    ASSERT_NE(g.application().ads(), nullptr);  // "ads_enabled" is "1" by default
    // The start may have counted a splash of its own, so the checks below compare with this value
    // and not with zero.
    int splashes = g.adsManager().splashCounter;
    h.analytics().clear();

    // Back from the purchase sheet: the world catches up, but no splash.
    g.application().disableAdsOnResume = true;
    // Noted before the resume so that arming the energy timer again would show as one timer more.
    size_t timers = h.app().timers().pendingCount();
    h.harness().wallClock().advance(600);
    g.events().dispatch(engine::SystemEvent{engine::SystemEventType::ApplicationResume});
    EXPECT_EQ(h.analytics().names(), std::vector<std::string>{"launch"});
    // The catching up happens inside dispatch: no frame runs between the event and this check.
    EXPECT_EQ(g.time().lastUpdateTime(), h.harness().wallClock().nowSec());
    EXPECT_EQ(h.app().timers().pendingCount(), timers);  // no second energy timer
    EXPECT_EQ(g.adsManager().splashCounter, splashes);

    // The same event with the flag lowered must add exactly one splash, which shows that the flag
    // alone made the difference.
    g.application().disableAdsOnResume = false;
    g.events().dispatch(engine::SystemEvent{engine::SystemEventType::ApplicationResume});
    EXPECT_EQ(g.adsManager().splashCounter, splashes + 1);
}

// A minimised window is the app in the background: the music holds; restoring it is a resume
// like a phone's, through the same reactions (the world caught up, the splash rule).
TEST(Startup, MinimisingTheWindowPausesTheMusicAndRestoringItResumes) {
    GameHarness h({.ads = GameHarnessOptions::Ads::Fake});  // splash requests need a plug-in
    beginEdition(h.game());
    h.relaunch(60);
    h.settle();
    quivera::Game& g = h.game();
    const int splashes = g.adsManager().splashCounter;
    // Zeroed first, so the fields the test does not set hold no leftover values.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // The event goes straight to the app's handler, so the test does not depend on a window
    // manager really minimising anything.
    h.app().handleEvent(e);
    EXPECT_TRUE(g.mixer().isPaused());
    EXPECT_EQ(g.adsManager().splashCounter, splashes);

    h.harness().wallClock().advance(3600);
    // Cleared after the minimise, so the single "launch" expected below can come from the restore
    // alone.
    h.analytics().clear();
    // The same event object is reused: its type is still SDL_WINDOWEVENT and just the window
    // action changes.
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    h.app().handleEvent(e);
    EXPECT_FALSE(g.mixer().isPaused());
    EXPECT_EQ(h.analytics().names(), std::vector<std::string>{"launch"});
    EXPECT_EQ(g.time().lastUpdateTime(), h.harness().wallClock().nowSec());
    EXPECT_EQ(g.adsManager().splashCounter, splashes + 1);
}

TEST(Startup, ResumeDoesNotTouchTheOpeningTimes) {
    GameHarness h;
    // Both times are read before the clock moves. Only a cold start may shift them; if a resume
    // did, the previous opening would no longer be that of the last start.
    auto opened = h.game().store().getLastOpeningTime();
    auto previous = h.game().store().getPreviousOpeningTime();
    h.harness().wallClock().advance(600);
    h.game().events().dispatch(engine::SystemEvent{engine::SystemEventType::ApplicationResume});
    EXPECT_EQ(h.game().store().getLastOpeningTime(), opened);
    EXPECT_EQ(h.game().store().getPreviousOpeningTime(), previous);
}

TEST(Startup, WithAdsDisabledNeitherStartNorResumeAsksForASplash) {
    GameHarness h;
    // The setting is read at start-up, so it takes a relaunch to have an effect.
    h.game().store().saveSettingsData("ads_enabled", "0");
    h.relaunch();
    EXPECT_EQ(h.game().application().ads(), nullptr);
    // With ads() null, the resume still has to run through to its end without them.
    h.game().events().dispatch(engine::SystemEvent{engine::SystemEventType::ApplicationResume});
    // Compared with zero, not with a baseline, so this covers the start as well as the resume.
    EXPECT_EQ(h.game().adsManager().splashCounter, 0);
}

TEST(BackKey, AnnullaLeavesEverythingAsItWasAndOkAsksToQuit) {
    GameHarness h;
    h.settle();
    int exits = 0;
    h.app().device().setExitHandler([&exits] { ++exits; });
    quivera::Game& g = h.game();
    int coins = g.store().getCoins();

    h.pressKey("back");
    ASSERT_TRUE(h.alert().isShowing());
    // A reference into the fake's list of alerts, so all reading is done before the second back
    // press records another one.
    const auto& shown = h.alert().shown.back();
    EXPECT_EQ(shown.title, "Uscita");
    EXPECT_EQ(shown.message, "Sei sicuro di voler abbandonare il gioco?");
    EXPECT_EQ(shown.buttons, (std::vector<std::string>{"Ok", "Annulla"}));

    ASSERT_TRUE(h.alert().press("Annulla"));
    // Gives a delayed exit or scene change time to show itself before the checks that nothing
    // happened.
    h.settle();
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(g.scenes().currentSceneName(), "StartScene");
    EXPECT_TRUE(g.store().isOpen());
    EXPECT_EQ(g.store().getCoins(), coins);

    h.pressKey("back");
    ASSERT_TRUE(h.alert().press("Ok"));
    EXPECT_EQ(exits, 1);
}

TEST(BackKey, OnTheRealAlertASecondBackPressClosesItWithoutOpeningAnother) {
    GameHarnessOptions o;
    // Puts the engine's own alert on the display tree in place of the fake, so this test looks for
    // it among the display objects and not through h.alert().
    o.desktopAlert = true;
    GameHarness h(o);
    h.settle();
    int exits = 0;
    h.app().device().setExitHandler([&exits] { ++exits; });
    // Collects the alerts that are on show. Testing isShown as well leaves out one that is closed
    // but still in the tree, and the cast before it makes the static_cast valid.
    auto alerts = [&h] {
        return h.harness().findAll([](const engine::DisplayObject& d) {
            return dynamic_cast<const engine::Alert*>(&d) != nullptr &&
                   static_cast<const engine::Alert&>(d).isShown();
        });
    };

    h.pressKey("back");
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_TRUE(h.findText("Uscita"));
    h.pressKey("back");
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(exits, 0);

    // "Ok" on screen closes the game.
    h.pressKey("back");
    ASSERT_EQ(alerts().size(), 1u);
    // The cast is sound because the search lets nothing but Alert objects through.
    auto* alert = static_cast<engine::Alert*>(alerts().front());
    // Buttons count from one in the order they were given, "Ok" then "Annulla", so 1 is "Ok".
    engine::Bounds ok = alert->buttonBounds(1);
    h.tap((ok.xMin + ok.xMax) / 2, (ok.yMin + ok.yMax) / 2);
    EXPECT_EQ(exits, 1);
}

TEST(Lifecycle, ClosingTheGameClosesTheDatabase) {
    GameHarness h;
    ASSERT_TRUE(h.game().store().isOpen());
    h.game().events().dispatch(engine::SystemEvent{engine::SystemEventType::ApplicationExit});
    EXPECT_FALSE(h.game().store().isOpen());
}

namespace {
// Records its destroy phase, which must come while the game it belongs to is still whole.
struct ProbeScene : engine::Scene {
    // The scene borrows both the game and the counter, so both must outlive it.
    explicit ProbeScene(quivera::Game& g, int* destroyedWithStore)
        : game(g), count(destroyedWithStore) {}
    // Counts a destroy only if the store is still open, so a scene destroyed too late leaves the
    // counter at 0 and fails the test.
    void destroy() override {
        if (game.store().isOpen()) ++*count;
    }
    quivera::Game& game;
    int* count;
};
}  // namespace

TEST(Lifecycle, ClosingMidTransitionDestroysEverySceneWhileTheGameIsWhole) {
    // None and CrossFade take different ways through a scene change, and closing has to destroy
    // the probe once in both.
    for (engine::Effect effect : {engine::Effect::None, engine::Effect::CrossFade}) {
        // Built by hand and not through GameHarness, because the test must destroy the game at a
        // chosen moment while the engine under it lives on.
        engine::testing::Harness harness;
        auto game = std::make_unique<quivera::Game>(
            harness.app(), quivera::PlatformServices{std::make_unique<quivera::FakeAnalytics>(),
                                                     std::make_unique<quivera::FakeLinkOpener>(),
                                                     std::make_unique<quivera::FakeShareSheet>(),
                                                     std::make_unique<quivera::FakeNativeAlert>(),
                                                     quivera::BuildSettings{}});
        // Declared after the game, so it would go first at the end of the loop body; the explicit
        // reset lets the scene write here while the counter still exists.
        int destroyed = 0;
        // The factory refers to the local game pointer, so it may run only while that pointer
        // holds a game.
        game->scenes().registerScene(
            "Probe", [&] { return std::make_unique<ProbeScene>(*game, &destroyed); });
        game->start();
        harness.frames(2);
        engine::SceneOptions o;
        o.effect = effect;
        o.time = 800;
        game->scenes().gotoScene("Probe", o);
        // 100 ms into an 800 ms change, so the cross-fade is still under way when the game is
        // destroyed.
        harness.advance(100);
        game.reset();
        // Exactly one: 0 would mean the probe was never destroyed or came after the store closed,
        // 2 that it was destroyed twice.
        EXPECT_EQ(destroyed, 1) << static_cast<int>(effect);
    }
}
