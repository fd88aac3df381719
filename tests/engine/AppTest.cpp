/*
 * Checks the engine's application layer: command-line parsing, the frame clock and its timers, the
 * turning of SDL events into events on the bus, the device's facts and folders, and the frame
 * statistics. Most tests drive an app through a Harness, whose clock moves when the test advances
 * it, so exact times can be expected. Handlers are added first and note what they receive in local
 * variables, which the test compares after feeding in time or events. Two tests build an App
 * directly, one to run its real loop and one to look at its data folder.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"

using engine::AppOptions;
using engine::testing::Harness;

namespace {
// Builds an argv as main would get it, with the program name in front. The pointers lead into
// args, which is taken by value so that its strings are writable and outlive the call.
std::optional<AppOptions> parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::vector<char*> argv{const_cast<char*>("quivera")};
    for (auto& a : args) argv.push_back(a.data());
    return AppOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
}
}  // namespace

TEST(AppOptions, ReadsEveryOption) {
    // The -3600 shows that a value may begin with a dash without being taken for an option.
    auto o = parse({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--time-offset", "-3600",
                    "--frame-stats", "2.5", "--window", "750x1334", "--assets", "/a"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->timeOffsetSec, -3600);
    EXPECT_DOUBLE_EQ(o->frameStatsSec, 2.5);
    EXPECT_EQ(o->width, 750);
    EXPECT_EQ(o->height, 1334);
    EXPECT_EQ(o->assetDir, std::filesystem::path("/a"));

    // The seed is the largest 64-bit value. A double would round it to 2^64, so it has to be read
    // as an integer. The offset may use an exponent: -1e10 is accepted, while the next test has
    // -1e11 refused.
    auto big = parse({"--seed", "18446744073709551615", "--time-offset", "-1e10"});
    ASSERT_TRUE(big);
    EXPECT_EQ(big->seed, UINT64_MAX);
    EXPECT_EQ(big->timeOffsetSec, -10000000000);

    auto d = parse({});
    ASSERT_TRUE(d);
    EXPECT_EQ(d->width, 640);
    // An absent seed stays an empty optional, which keeps it distinct from a seed of 0.
    EXPECT_EQ(d->height, 960);
    EXPECT_FALSE(d->seed);
}

TEST(AppOptions, RejectsBadInputWithAMessage) {
    // The cases cover a missing value, text that is no number, an unknown option, values outside
    // the range and trailing parts. 18446744073709551616 is one more than the largest seed
    // accepted above.
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},
        {"--seed", "abc"},
        {"--frame-stats", "0"},
        {"--window", "640"},
        {"--window", "0x10"},
        {"--data-dir"},
        {"--bogus"},
        // Values a number type cannot hold are refused, not converted.
        {"--seed", "1e30"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--seed", "2.5"},
        {"--time-offset", "1e30"},
        {"--time-offset", "-1e11"},
        {"--time-offset", "nan"},
        {"--time-offset", "-1e12"},
        {"--frame-stats", "inf"},
        {"--frame-stats", "nan"},
        {"--window", "99999999999x960"},
        {"--window", "640x-960"},
        {"--window", "640x960x3"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, &error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        // Whatever the mistake, the message must include the list of options.
        EXPECT_NE(error.find("options:"), std::string::npos);
    }
}

TEST(App, SixtyUpdatesASecondOnTheFrameClock) {
    Harness h;
    std::vector<uint64_t> times;
    h.app().enterFrame().add([&](const engine::FrameEvent& e) { times.push_back(e.timeMs); });
    h.advance(1000);
    ASSERT_EQ(times.size(), 60u);
    EXPECT_EQ(times.back(), 1000u);
    // Steps are 16 or 17 ms, never drifting.
    for (size_t i = 1; i < times.size(); ++i) {
        // A frame lasts 1000/60 = 16.67 ms, so whole milliseconds need a mix of steps: forty of 17
        // and twenty of 16 make 1000. A constant 16 would end at 960.
        uint64_t d = times[i] - times[i - 1];
        EXPECT_TRUE(d == 16 || d == 17) << d;
    }
    h.advance(10);  // less than a frame: nothing runs yet
    EXPECT_EQ(times.size(), 60u);
    // The clock now stands at 1020 ms, past frame 61, which is due at about 1016.7 ms; at 1010 it
    // was still ahead.
    h.advance(10);
    EXPECT_EQ(times.size(), 61u);
}

TEST(App, TimersFireOnTheFrameThatReachesThem) {
    Harness h;
    uint64_t firedAt = 0;
    h.app().timers().after(100, [&] { firedAt = h.nowMs(); });
    // The last frame within 99 ms is the fifth, at about 83 ms, so the timer has not been reached.
    h.advance(99);
    EXPECT_EQ(firedAt, 0u);
    h.advance(20);
    EXPECT_EQ(firedAt, 100u);  // frame 6 falls at exactly 100 ms
}

TEST(App, WindowAndKeyEventsBecomeLifecycleBackAndShakeEvents) {
    Harness h;
    std::vector<std::string> seen;
    auto s1 = h.app().events().subscribe<engine::SystemEvent>([&](const engine::SystemEvent& e) {
        // Indexed by the enum's value, so the order here must match that of SystemEventType.
        const char* names[] = {"start", "suspend", "resume", "exit"};
        seen.push_back(names[static_cast<int>(e.type)]);
    });
    auto s2 = h.app().events().subscribe<engine::KeyEvent>([&](const engine::KeyEvent& e) {
        seen.push_back(e.keyName + (e.phase == engine::KeyPhase::Down ? " down" : " up"));
    });
    auto s3 = h.app().events().subscribe<engine::ShakeEvent>(
        [&](const engine::ShakeEvent&) { seen.push_back("shake"); });
    // One frame runs before the window events, so that "start" is recorded ahead of "suspend".
    h.frames(1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    h.app().handleEvent(e);
    h.app().handleEvent(e);  // told twice, suspended once
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    h.app().handleEvent(e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    h.app().handleEvent(k);
    k.type = SDL_KEYUP;
    h.app().handleEvent(k);
    k.type = SDL_KEYDOWN;
    // The expected list has "shake" alone for this press: the shake key does not also arrive as a
    // KeyEvent.
    k.key.keysym.sym = engine::Input::SHAKE_KEY;
    h.app().handleEvent(k);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "suspend", "resume", "back down", "back up",
                                              "shake"}));
    SDL_Event q{};
    q.type = SDL_QUIT;
    h.app().handleEvent(q);
    EXPECT_FALSE(h.app().isRunning());
}

// A window that is hidden (another desktop, a window manager's "hide") is in the background
// just as a minimised one; shown again, it resumes once.
TEST(App, AHiddenWindowSuspendsAndShowingItResumes) {
    Harness h;
    std::vector<engine::SystemEventType> seen;
    auto s = h.app().events().subscribe<engine::SystemEvent>(
        [&](const engine::SystemEvent& e) { seen.push_back(e.type); });
    h.frames(1);
    // Drops the start event, leaving just what the window events cause.
    seen.clear();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // Hidden then minimised is one trip to the background.
    for (auto ev : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN,
                    SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED}) {
        e.window.event = ev;
        h.app().handleEvent(e);
    }
    using T = engine::SystemEventType;
    // Five window events give four entries: hidden suspends, minimised adds nothing, shown
    // resumes, hidden suspends again and restored resumes. Either way back ends either kind of
    // absence.
    EXPECT_EQ(seen, (std::vector<T>{T::ApplicationSuspend, T::ApplicationResume,
                                    T::ApplicationSuspend, T::ApplicationResume}));
    EXPECT_FALSE(h.app().isSuspended());
}

TEST(App, HarnessTypingAndKeysReachTheBus) {
    Harness h;
    std::string typed;
    std::vector<std::string> keys;
    auto s1 = h.app().events().subscribe<engine::TextInputEvent>(
        [&](const engine::TextInputEvent& e) { typed += e.text + "|"; });
    auto s2 = h.app().events().subscribe<engine::KeyEvent>(
        [&](const engine::KeyEvent& e) { keys.push_back(e.keyName); });
    h.typeText("giò");
    h.pressKey("enter");
    EXPECT_EQ(typed, "g|i|ò|");
    // The handler ignores the phase, so one press is listed twice, for down and for up.
    EXPECT_EQ(keys, (std::vector<std::string>{"enter", "enter"}));
}

TEST(Device, DesktopFactsAndFolders) {
    Harness h;
    auto& d = h.app().device();
    EXPECT_EQ(d.platformName(), "Linux");
    EXPECT_EQ(d.model(), "Desktop");
    EXPECT_TRUE(d.isSimulator());
    EXPECT_FALSE(d.language().empty());
    EXPECT_FALSE(d.deviceId().empty());
    EXPECT_TRUE(std::filesystem::is_directory(d.documentsDirectory()));
    EXPECT_TRUE(std::filesystem::is_directory(d.temporaryDirectory()));
    EXPECT_NE(d.documentsDirectory(), d.temporaryDirectory());
    // Headless runs record links instead of opening a browser.
    EXPECT_TRUE(d.openURL("https://example.org/quivera"));
    EXPECT_EQ(d.openedURLs().back(), "https://example.org/quivera");
    // Comes last because it stops the app.
    d.requestExit();
    EXPECT_FALSE(h.app().isRunning());
}

TEST(App, TheRealLoopPrintsFrameStatsAndStopsByItself) {
    engine::AppOptions o;
    o.headless = true;
    // With statistics asked for, run() returns on its own after this short time; otherwise the
    // test would hang in the loop.
    o.frameStatsSec = 0.2;
    engine::App app(o);
    int frames = 0;
    app.enterFrame().add([&](const engine::FrameEvent&) { ++frames; });
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(app.run(), 0);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("frame-stats:"), std::string::npos);
    EXPECT_NE(out.find("draw"), std::string::npos);
    EXPECT_GT(frames, 0);
}

TEST(FrameStats, MedianAndNinetyNinthPercentile) {
    std::vector<double> frame;
    for (int i = 1; i <= 100; ++i) frame.push_back(i);
    auto s = engine::App::summarize({1, 2, 3}, {5, 5, 9}, frame, 2.0);
    EXPECT_DOUBLE_EQ(s.updateMedian, 2);
    EXPECT_DOUBLE_EQ(s.drawMedian, 5);
    // With an even count the median is the upper of the two middle values, 51, and not their mean,
    // 50.5. The rate comes from the count and the duration: 100 frames in 2 seconds give 50.
    EXPECT_DOUBLE_EQ(s.frameMedian, 51);
    EXPECT_DOUBLE_EQ(s.frameP99, 99);
    EXPECT_DOUBLE_EQ(s.fps, 50);
    EXPECT_NE(s.describe().find("p99"), std::string::npos);
}

TEST(App, ARelativeDataFolderIsMadeAbsoluteAtStart) {
    // Saved pictures are written and read by paths made from it; a relative one breaks them as
    // soon as anything reads them from another working folder.
    auto root = std::filesystem::temp_directory_path() / "quivera-relative-data";
    std::filesystem::create_directories(root);
    // The working folder belongs to the whole process, so it is remembered here and put back for
    // the tests that follow.
    auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(root);
    {
        auto o = parse({"--headless", "--data-dir", "saves/../saves2"});
        ASSERT_TRUE(o);
        engine::App app(*o);
        // Leaving the folder before asking for the path proves that it was fixed when the app was
        // built, not worked out on each call.
        std::filesystem::current_path(cwd);
        auto docs = app.device().documentsDirectory();
        EXPECT_TRUE(docs.is_absolute()) << docs;
        // The temporary folder may be reached through a symbolic link, so the root is resolved
        // before comparing. The "saves/.." part must have been folded away.
        EXPECT_EQ(docs, (std::filesystem::canonical(root) / "saves2").lexically_normal());
        EXPECT_TRUE(std::filesystem::is_directory(docs));
    }
    std::filesystem::current_path(cwd);
    // The app was destroyed at the end of the block, before its folder is deleted.
    std::filesystem::remove_all(root);
}
