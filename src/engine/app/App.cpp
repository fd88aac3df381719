#include "engine/app/App.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "engine/app/FrameTraceLog.h"
#include "engine/app/InstallPaths.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
// A finite number and nothing else ("nan" and "inf" are not numbers here).
bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// Digits only, within [0, max].
bool parseWhole(const std::string& s, uint64_t max, uint64_t& out) {
    if (s.empty() || s.size() > 20 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v > max) return false;
    out = v;
    return true;
}

// Wall-clock shifts beyond a few centuries are typing mistakes, and overflow the clock's sums.
constexpr double MAX_TIME_OFFSET_SEC = 1e10;
constexpr uint64_t MAX_WINDOW_SIDE = 16384;
constexpr double MAX_FRAME_STATS_SEC = 1e6;
}  // namespace

std::string AppOptions::usage() {
    return "options: --headless --fullscreen --window WxH --data-dir DIR --assets DIR --seed N "
           "--time-offset SECONDS --frame-stats SECONDS";
}

std::optional<AppOptions> AppOptions::parse(int argc, char** argv, std::string* error) {
    AppOptions o;
    auto fail = [&](const std::string& msg) -> std::optional<AppOptions> {
        if (error) *error = msg + "\n" + usage();
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        double n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v) || v.empty()) return fail("--assets needs a folder");
            o.assetDir = v;
        } else if (a == "--seed") {
            uint64_t seed = 0;
            if (!value(v) || !parseWhole(v, UINT64_MAX, seed))
                return fail("--seed needs a whole number from 0 to " + std::to_string(UINT64_MAX));
            o.seed = seed;
        } else if (a == "--time-offset") {
            if (!value(v) || !parseNumber(v, n) || std::fabs(n) > MAX_TIME_OFFSET_SEC)
                return fail("--time-offset needs seconds, at most 10000000000 either way");
            o.timeOffsetSec = static_cast<int64_t>(n);
        } else if (a == "--frame-stats") {
            if (!value(v) || !parseNumber(v, n) || n <= 0 || n > MAX_FRAME_STATS_SEC)
                return fail("--frame-stats needs seconds");
            o.frameStatsSec = n;
        } else if (a == "--window") {
            size_t x = value(v) ? v.find('x') : std::string::npos;
            uint64_t w = 0, h = 0;
            if (x == std::string::npos || !parseWhole(v.substr(0, x), MAX_WINDOW_SIDE, w) ||
                !parseWhole(v.substr(x + 1), MAX_WINDOW_SIDE, h) || w == 0 || h == 0)
                return fail("--window needs a size such as 640x960");
            o.width = static_cast<int>(w), o.height = static_cast<int>(h);
        } else {
            return fail("unknown option " + a);
        }
    }
    return o;
}

App::App(AppOptions options)
    : m_options(std::move(options)),
      m_frameClock(m_options.manualClocks ? std::unique_ptr<FrameClock>(new ManualFrameClock())
                                          : std::unique_ptr<FrameClock>(new RealFrameClock())),
      m_wallClock(m_options.manualClocks
                      ? std::unique_ptr<WallClock>(new ManualWallClock(m_options.wallStartSec))
                      : std::unique_ptr<WallClock>(new RealWallClock(m_options.timeOffsetSec))),
      m_timers(*m_frameClock),
      m_tweens(*m_frameClock) {
#if defined(__GLIBC__)
    // Decoded pictures, sounds and texture copies are large and short-lived. glibc would raise
    // its threshold for mapping big blocks after the first few are freed and then keep later
    // ones in the heap, which it seldom gives back: the game's memory would only grow from
    // screen to screen. A fixed threshold returns every big block to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    if (m_options.manualClocks) {
        m_manualFrame = static_cast<ManualFrameClock*>(m_frameClock.get());
        m_manualWall = static_cast<ManualWallClock*>(m_wallClock.get());
    }
    // Saved pictures are written and read by paths made from this folder, some of them after
    // the working folder has changed: it must not depend on where the game was started from.
    if (m_options.dataDir && m_options.dataDir->is_relative()) {
        std::error_code ec;
        auto abs = std::filesystem::absolute(*m_options.dataDir, ec);
        if (!ec) m_options.dataDir = abs.lexically_normal();
    }
    m_random.seed(m_options.seed ? *m_options.seed : static_cast<uint64_t>(m_wallClock->nowSec()));

    if (m_options.assetDir.empty()) {
        // The environment wins, then an installed copy's own share folder, then the build's.
        const char* env = std::getenv("QUIVERA_ASSET_DIR");
        if (env && *env)
            m_options.assetDir = env;
        else if (auto installed = installedDataDir())
            m_options.assetDir = *installed;
        else
            m_options.assetDir = QUIVERA_DEFAULT_ASSET_DIR;
    }
    // Without a display SDL would fall to its offscreen driver; headless runs use the dummy one.
    if (m_options.headless) setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        SDL_Log("SDL could not start: %s", SDL_GetError());
    } else {
        m_sdlReady = true;
        // SDL starts text input with the video; it is on only while a text field has the focus
        // (which starts it), so keys pressed elsewhere type nothing.
        SDL_StopTextInput();
        if (m_options.openAudioEarly) m_audioOpening = std::make_unique<AudioOpening>();
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    DisplayOptions d;
    d.width = m_options.width;
    d.height = m_options.height;
    d.headless = m_options.headless;
    d.fullscreen = m_options.fullscreen;
    d.assetDir = m_options.assetDir;
    d.title = m_options.title;
    d.firstPictures = m_options.firstPictures;
    m_display = std::make_unique<Display>(d);
    m_input = std::make_unique<Input>(*m_display, m_events, *m_frameClock);
    m_device = std::make_unique<Device>(DeviceOptions{m_options.dataDir, m_options.headless});
    m_device->setExitHandler([this] { quit(); });
    if (!m_options.headless) {
        float hdpi = 0, vdpi = 0;
        if (SDL_GetDisplayDPI(0, nullptr, &hdpi, &vdpi) == 0 && hdpi > 0 && vdpi > 0) {
            const ContentLayout& l = m_display->layout();
            m_device->setDisplayInches(l.pixelWidth / hdpi, l.pixelHeight / vdpi);
        }
    }
    m_scenes = std::make_unique<SceneManager>(*this);
    m_lastFrameMs = m_frameClock->nowMs();
}

void App::sendExit() {
    if (!m_started || m_exitSent) return;
    m_exitSent = true;
    m_events.dispatch(SystemEvent{SystemEventType::ApplicationExit});
}

App::~App() {
    sendExit();
    // Scenes first: their views and owned timers point into everything else.
    m_scenes.reset();
    m_timers.cancelAll();
    m_tweens.cancelAll();
    m_enterFrame.removeAll();
    m_input.reset();
    m_display.reset();
    m_audioOpening.reset();
    IMG_Quit();
    if (m_sdlReady) SDL_Quit();
}

void App::handleEvent(const SDL_Event& e) {
    if (m_input->handle(e)) return;
    switch (e.type) {
        case SDL_QUIT:
            quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    m_display->handleResize();
                    m_events.dispatch(ResizeEvent{});
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // The window lost its picture: the next frame is shown even if unchanged.
                    m_display->invalidate();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A finger that left with the focus will not be seen lifting.
                    m_display->stage().cancelAllTouches();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!m_suspended) {
                        m_suspended = true;
                        m_display->stage().cancelAllTouches();
                        m_events.dispatch(SystemEvent{SystemEventType::ApplicationSuspend});
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    m_display->invalidate();
                    if (m_suspended) {
                        m_suspended = false;
                        m_events.dispatch(SystemEvent{SystemEventType::ApplicationResume});
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The kept frame may be gone with the renderer's textures.
            m_display->invalidate();
            break;
        // Phones send these instead of window events.
        case SDL_APP_WILLENTERBACKGROUND:
            if (!m_suspended) {
                m_suspended = true;
                m_events.dispatch(SystemEvent{SystemEventType::ApplicationSuspend});
            }
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (m_suspended) {
                m_suspended = false;
                m_events.dispatch(SystemEvent{SystemEventType::ApplicationResume});
            }
            break;
        case SDL_APP_TERMINATING:
            quit();
            break;
        default:
            break;
    }
}

void App::pumpEvents() {
    if (!m_sdlReady) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void App::update() {
    if (!m_started) {
        m_started = true;
        m_events.dispatch(SystemEvent{SystemEventType::ApplicationStart});
    }
    pumpEvents();
    m_timers.update();
    m_tweens.update();
    uint64_t now = m_frameClock->nowMs();
    m_enterFrame.dispatch(FrameEvent{now, now - m_lastFrameMs, m_frame});
    m_lastFrameMs = now;
    ++m_frame;
}

FrameStats App::summarize(std::vector<double> update, std::vector<double> draw,
                          std::vector<double> frame, double seconds) {
    auto pct = [](std::vector<double>& v, double p) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        size_t i = static_cast<size_t>(p * (v.size() - 1) + 0.5);
        return v[std::min(i, v.size() - 1)];
    };
    FrameStats s;
    s.frames = frame.size();
    s.updateMedian = pct(update, 0.5), s.updateP99 = pct(update, 0.99);
    s.drawMedian = pct(draw, 0.5), s.drawP99 = pct(draw, 0.99);
    s.frameMedian = pct(frame, 0.5), s.frameP99 = pct(frame, 0.99);
    s.fps = seconds > 0 ? s.frames / seconds : 0;
    return s;
}

std::string FrameStats::describe() const {
    char buf[1024];
    std::snprintf(buf, sizeof buf,
                  "frame-stats: %zu frames, %.1f fps\n"
                  "  update  median %.3f ms  p99 %.3f ms\n"
                  "  draw    median %.3f ms  p99 %.3f ms\n"
                  "  frame   median %.3f ms  p99 %.3f ms  (update + draw + present)\n"
                  "  presented %zu  skipped %zu (the picture on screen already)\n"
                  "  shown frames: draw calls median %.0f, dropped %.0f, pixels %.2f screens\n"
                  "  cpu %.1f %% (all threads), peak rss %ld kB\n",
                  frames, fps, updateMedian, updateP99, drawMedian, drawP99, frameMedian, frameP99,
                  presented, skipped, drawCalls, dropped, screens, cpuPercent, peakRssKb);
    return buf;
}

namespace {
double cpuMsSoFar() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_utime.tv_sec * 1000.0 + ru.ru_utime.tv_usec / 1000.0 +
           ru.ru_stime.tv_sec * 1000.0 + ru.ru_stime.tv_usec / 1000.0;
}
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}
}  // namespace

FrameStatsRecorder::FrameStatsRecorder(double seconds) : m_seconds(seconds) {
    m_begin = std::chrono::steady_clock::now();
    restart(m_begin);
}

void FrameStatsRecorder::restart(TimePoint now) {
    m_from = now;
    m_cpuFrom = cpuMsSoFar();
    for (auto* v : {&m_update, &m_draw, &m_frame, &m_calls, &m_dropped, &m_screens}) v->clear();
    m_presented = m_skipped = 0;
}

void FrameStatsRecorder::add(double updateMs, double drawMs, bool shown, const RenderCounts& c,
                             const ContentLayout& layout) {
    m_update.push_back(updateMs);
    m_draw.push_back(drawMs);
    m_frame.push_back(updateMs + drawMs);
    if (!shown) {
        ++m_skipped;
        return;
    }
    ++m_presented;
    m_calls.push_back(c.drawCalls);
    m_dropped.push_back(c.culled + c.hidden);
    m_screens.push_back(c.pixels / std::max(1.0, double(layout.pixelWidth) * layout.pixelHeight));
}

bool FrameStatsRecorder::due(TimePoint now) const {
    return std::chrono::duration<double>(now - m_begin).count() >= m_seconds;
}

std::string FrameStatsRecorder::summary(TimePoint now) const {
    double seconds = std::chrono::duration<double>(now - m_from).count();
    FrameStats s = App::summarize(m_update, m_draw, m_frame, seconds);
    s.fps = seconds > 0 ? m_presented / seconds : 0;
    s.presented = m_presented, s.skipped = m_skipped;
    s.drawCalls = median(m_calls), s.dropped = median(m_dropped), s.screens = median(m_screens);
    s.cpuPercent = seconds > 0 ? (cpuMsSoFar() - m_cpuFrom) / (10 * seconds) : 0;
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    s.peakRssKb = ru.ru_maxrss;
    return s.describe();
}

int App::run() {
    if (!m_display->renderer()) {
        std::fprintf(stderr, "no display to draw on (%s); --headless runs without one\n",
                     SDL_GetError());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::duration<double, std::milli>;
    const auto frame = std::chrono::duration_cast<Clock::duration>(Ms(FRAME_MS));
    m_running = true;
    FrameStatsRecorder stats(m_options.frameStatsSec);
    FrameTraceLog traceLog;
    std::string shownScene;
    auto next = Clock::now();
    while (m_running) {
        // One clock read decides how many updates are due; the sleep below ends on the deadline,
        // so there is nothing to spin on.
        auto t0 = Clock::now();
        const double lateMs = Ms(t0 - next).count();
        if (t0 - next > std::chrono::milliseconds(250)) next = t0;  // a stall is not caught up
        trace::counts() = {};
        int steps = 0;
        while (t0 >= next && steps < 4 && m_running) {
            update();
            next += frame;
            ++steps;
        }
        if (!m_running) break;
        if (steps > 0) {
            auto t1 = Clock::now();
            bool shown = m_display->draw();
            auto t2 = Clock::now();
            if (shown) m_display->releaseFirstPictures();
            // A present that waited for the screen's refresh (vsync honoured) has already paced
            // this frame: the next update starts from there rather than on a second clock out
            // of phase with it.
            if (shown && t2 > next) next = t2;
            if (stats.active()) {
                // The figures are of the screen in front: a new scene starts them again.
                const std::string& scene = m_scenes->currentSceneName();
                if (scene != shownScene)
                    shownScene = scene, stats.restart(t0), traceLog.restart(t0);
                if (m_restartStatsSec > 0)
                    stats.restartStretch(t0, m_restartStatsSec), m_restartStatsSec = 0,
                                                                 traceLog.restart(t0);
                stats.add(Ms(t1 - t0).count(), Ms(t2 - t1).count(), shown, m_display->lastCounts(),
                          m_display->layout());
                traceLog.add(t0, steps, lateMs, Ms(t1 - t0).count(), *m_display, shown,
                             trace::counts());
                if (stats.due(t2)) {
                    if (!traceLog.write())
                        std::fprintf(stderr, "the frame trace could not be written\n");
                    std::fputs(stats.summary(t2).c_str(), stdout);
                    std::fflush(stdout);
                    m_running = false;
                }
            }
        }
        std::this_thread::sleep_until(next);
    }
    sendExit();
    return 0;
}

}  // namespace engine
