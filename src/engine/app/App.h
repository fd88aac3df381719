// The application: options from the command line, the clocks, timers, tweens, per-frame
// callbacks, event bus, random generator, display, input, device and scene manager, and the
// main loop, which updates 60 times a second on the frame clock and then draws.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioOpening.h"
#include "engine/core/Clock.h"
#include "engine/core/EnterFrame.h"
#include "engine/core/Events.h"
#include "engine/core/Random.h"
#include "engine/core/Timers.h"
#include "engine/core/Tweens.h"
#include "engine/device/Device.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

class SceneManager;

struct AppOptions {
    bool headless = false;
    bool fullscreen = false;
    bool manualClocks = false;  // the test harness drives time by hand
    int width = 640, height = 960;
    std::optional<std::filesystem::path> dataDir{};
    std::filesystem::path assetDir{};  // empty: QUIVERA_ASSET_DIR, else the build's asset folder
    std::optional<uint64_t> seed{};    // default: the wall clock's seconds
    int64_t timeOffsetSec = 0;         // shifts the wall clock, for testers
    int64_t wallStartSec = 0;          // manual wall clock's start
    double frameStatsSec = 0;          // > 0: print frame-time figures after that long, then quit
    std::string title = "Quivera";
    // Pictures the first screen shows, decoded while the window opens (DisplayOptions).
    std::vector<std::string> firstPictures{};
    // Starts opening the audio device before the window, for the mixer to take (audioOpening()).
    bool openAudioEarly = false;

    // Reads --headless, --fullscreen, --data-dir DIR, --assets DIR, --seed N, --time-offset S,
    // --frame-stats S and --window WxH. nullopt with *error set for anything else.
    static std::optional<AppOptions> parse(int argc, char** argv, std::string* error);
    static std::string usage();
};

// The median and 99th percentile of each frame's update, draw and both together, in ms.
struct FrameStats {
    size_t frames = 0;
    double updateMedian = 0, updateP99 = 0;
    double drawMedian = 0, drawP99 = 0;
    double frameMedian = 0, frameP99 = 0;
    double fps = 0;
    // Frames shown, and frames whose picture was the one on screen already (not drawn again).
    size_t presented = 0, skipped = 0;
    // Medians over the frames shown: calls sent to SDL, calls dropped as putting nothing on
    // screen, and the pixels drawn in screens (1 = the whole drawable once).
    double drawCalls = 0, dropped = 0, screens = 0;
    double cpuPercent = 0;  // every thread, over the stretch measured
    long peakRssKb = 0;
    std::string describe() const;
};

// Collects the figures of --frame-stats over the stretch since the last restart.
class FrameStatsRecorder {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    explicit FrameStatsRecorder(double seconds);
    bool active() const { return m_seconds > 0; }
    void restart(TimePoint now);
    // Measures a new stretch of the given length from now.
    void restartStretch(TimePoint now, double seconds) {
        m_seconds = seconds, m_begin = now;
        restart(now);
    }
    void add(double updateMs, double drawMs, bool shown, const RenderCounts& counts,
             const ContentLayout& layout);
    bool due(TimePoint now) const;
    std::string summary(TimePoint now) const;

private:
    double m_seconds;
    TimePoint m_begin, m_from;
    double m_cpuFrom = 0;
    std::vector<double> m_update, m_draw, m_frame, m_calls, m_dropped, m_screens;
    size_t m_presented = 0, m_skipped = 0;
};

class App {
public:
    static constexpr double FRAME_MS = 1000.0 / 60.0;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const AppOptions& options() const { return m_options; }
    FrameClock& frameClock() { return *m_frameClock; }
    WallClock& wallClock() { return *m_wallClock; }
    // Present only with manual clocks.
    ManualFrameClock* manualFrameClock() { return m_manualFrame; }
    ManualWallClock* manualWallClock() { return m_manualWall; }
    Timers& timers() { return m_timers; }
    Tweens& tweens() { return m_tweens; }
    EnterFrame& enterFrame() { return m_enterFrame; }
    EventBus& events() { return m_events; }
    Random& random() { return m_random; }
    Display& display() { return *m_display; }
    Input& input() { return *m_input; }
    Device& device() { return *m_device; }
    // The audio device being opened since start-up (openAudioEarly), else null.
    AudioOpening* audioOpening() { return m_audioOpening.get(); }
    SceneManager& scenes() { return *m_scenes; }

    // Runs until quit(); returns the process exit status.
    int run();
    void quit() { m_running = false; }
    bool isRunning() const { return m_running; }
    // With --frame-stats on, the figures start again at the next frame and are printed that
    // many seconds later (a tool driving the game to a heavy moment calls this once there).
    void restartFrameStats(double seconds) { m_restartStatsSec = seconds; }

    // One update at the clock's present time: pending window and input events, timers, tweens,
    // per-frame callbacks. Drawing is separate.
    void update();
    // Reads every pending SDL event.
    void pumpEvents();
    void handleEvent(const SDL_Event& e);
    // Draws and shows a frame if it differs from the one on screen; true when it did.
    bool draw() { return m_display->draw(); }
    uint64_t frameCount() const { return m_frame; }
    bool isSuspended() const { return m_suspended; }

    static FrameStats summarize(std::vector<double> update, std::vector<double> draw,
                                std::vector<double> frame, double seconds);

private:
    void sendExit();

    AppOptions m_options;
    std::unique_ptr<FrameClock> m_frameClock;
    std::unique_ptr<WallClock> m_wallClock;
    ManualFrameClock* m_manualFrame = nullptr;
    ManualWallClock* m_manualWall = nullptr;
    EventBus m_events;
    Random m_random;
    Timers m_timers;
    Tweens m_tweens;
    EnterFrame m_enterFrame;
    bool m_sdlReady = false;
    std::unique_ptr<AudioOpening> m_audioOpening;
    std::unique_ptr<Display> m_display;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<Device> m_device;
    std::unique_ptr<SceneManager> m_scenes;
    bool m_running = false;
    bool m_started = false;
    bool m_exitSent = false;
    bool m_suspended = false;
    double m_restartStatsSec = 0;
    uint64_t m_frame = 0;
    uint64_t m_lastFrameMs = 0;
};

}  // namespace engine
