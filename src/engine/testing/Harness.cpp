/*
 * Drives an App in tests without a window and without real time passing. The constructor builds
 * the App on manual clocks, then advance and frames set the frame clock to each frame's moment and
 * call update on the App. Input helpers feed the App's input directly and run frames between
 * events where a gesture needs them. Lookups walk the display tree and return raw pointers, which
 * tap can aim at after isShown has checked them. The frame index, the start time and the time
 * asked for so far are shared by all stepping, so calls to advance and frames can be mixed freely.
 */
#include "engine/testing/Harness.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine::testing {

namespace fs = std::filesystem;

namespace {
// The process id and a counter keep folders apart between test processes and between harnesses in
// one process. A leftover folder of the same name is emptied first, because process ids come round
// again.
fs::path freshFolder() {
    static std::atomic<int> counter{0};
    std::error_code ec;
    fs::path p = fs::temp_directory_path(ec) /
                 ("quivera-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(p, ec);
    fs::create_directories(p, ec);
    return p;
}

// Parents come before their children and siblings keep their order, which find and findText rely
// on when they take the first or last match.
void visit(DisplayObject* obj, const std::function<void(DisplayObject*)>& fn) {
    fn(obj);
    if (obj->isGroup())
        for (const auto& c : static_cast<Group*>(obj)->children()) visit(c.get(), fn);
}
}  // namespace

Harness::Harness(HarnessOptions o) {
    AppOptions a;
    a.headless = true;
    a.manualClocks = true;
    a.width = o.width;
    a.height = o.height;
    a.seed = o.seed;
    a.wallStartSec = o.wallStartSec;
    a.assetDir = o.assetDir;
    a.firstPictures = o.firstPictures;
    if (o.dataDir.empty()) {
        m_ownDataDir = freshFolder();
        a.dataDir = m_ownDataDir;
    } else {
        a.dataDir = o.dataDir;
    }
    m_app = std::make_unique<App>(a);
    // Frame times are counted from whatever the clock shows once the App exists, not from zero.
    m_startMs = m_virtualMs = nowMs();
}

Harness::~Harness() {
    // The App goes before its folder, so nothing it does while closing meets a missing directory.
    // A folder given by the caller leaves m_ownDataDir empty and is not removed.
    m_app.reset();
    if (!m_ownDataDir.empty()) {
        std::error_code ec;
        fs::remove_all(m_ownDataDir, ec);
    }
}

void Harness::advance(uint64_t ms) {
    // Time accumulates across calls, so ten calls of 10 ms run the frames of 100 ms.
    m_virtualMs += ms;
    uint64_t target = m_virtualMs;
    for (;;) {
        // Frame k falls at k * 1000/60 ms from the start, so 60 frames make exactly one second.
        uint64_t next =
            m_startMs + static_cast<uint64_t>(std::llround((m_frameIndex + 1) * App::FRAME_MS));
        // The frame is left for a later call: after advance(10) nothing has run, and a second
        // advance(10) reaches 20 and runs the frame at 17.
        if (next > target) break;
        ++m_frameIndex;
        frameClock().set(next);
        m_app->update();
    }
    // The clock stops at the last frame: time between frames is not seen by anything.
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        uint64_t next =
            m_startMs + static_cast<uint64_t>(std::llround((m_frameIndex + 1) * App::FRAME_MS));
        ++m_frameIndex;
        frameClock().set(next);
        // Keeps the time asked for level with the clock, so a following advance counts from this
        // frame and not from an earlier moment.
        m_virtualMs = std::max(m_virtualMs, next);
        m_app->update();
    }
}

void Harness::touch(TouchPhase phase, float x, float y, int64_t id) {
    m_app->input().touch(phase, x, y, id);
}

void Harness::tap(float x, float y) {
    touch(TouchPhase::Began, x, y);
    frames(1);
    touch(TouchPhase::Ended, x, y);
    frames(1);
}

bool Harness::tap(const DisplayObject* obj) {
    if (!isShown(obj)) return false;
    Bounds b = obj->contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    return true;
}

void Harness::drag(float x0, float y0, float x1, float y1, uint64_t ms) {
    touch(TouchPhase::Began, x0, y0);
    // At 60 frames a second 300 ms gives 18 moves; a very short drag still makes one.
    int steps = std::max(1, static_cast<int>(std::llround(ms / App::FRAME_MS)));
    for (int i = 1; i <= steps; ++i) {
        frames(1);
        float t = static_cast<float>(i) / steps;
        touch(TouchPhase::Moved, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    }
    // The last move gets a frame of its own before the touch ends.
    frames(1);
    touch(TouchPhase::Ended, x1, y1);
    frames(1);
}

void Harness::typeText(const std::string& utf8) {
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the character's length: 0xC3 is below 0xE0, so two bytes go out
        // together. A sequence cut off by the end of the string is sent as far as it goes.
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        m_app->input().text(utf8.substr(i, n));
        i += n;
    }
}

void Harness::resize(int width, int height) {
    // The new size is in place before the event, so listeners that read the display see it.
    display().resizeHeadless(width, height);
    m_app->events().dispatch(ResizeEvent{});
}

void Harness::pressKey(const std::string& keyName) {
    m_app->input().key(keyName, KeyPhase::Down);
    m_app->input().key(keyName, KeyPhase::Up);
}

std::vector<DisplayObject*> Harness::findAll(
    const std::function<bool(const DisplayObject&)>& match) {
    std::vector<DisplayObject*> out;
    auto fn = [&](DisplayObject* o) {
        if (match(*o)) out.push_back(o);
    };
    visit(&stage(), fn);
    // The system layer is walked last, so findText, which takes the last match, prefers a text
    // there to the same text on the stage.
    visit(&stage().systemLayer(), fn);
    return out;
}

std::vector<DisplayObject*> Harness::findAll(const std::string& name) {
    return findAll([&](const DisplayObject& o) { return o.name == name; });
}

DisplayObject* Harness::find(const std::string& name) {
    auto all = findAll(name);
    return all.empty() ? nullptr : all.front();
}

DisplayObject* Harness::findText(const std::string& text) {
    auto all = findAll([&](const DisplayObject& o) {
        auto t = o.textContent();
        return t && *t == text;
    });
    return all.empty() ? nullptr : all.back();
}

bool Harness::isShown(const DisplayObject* obj) {
    if (!obj) return false;
    const DisplayObject* o = obj;
    for (; o; o = o->parent()) {
        if (!o->isVisible || o->alpha <= 0) return false;
        // Stops on the root instead of running on to null, so that the cast below can tell a tree
        // hanging from the Stage from a detached one.
        if (!o->parent()) break;
    }
    return dynamic_cast<const Stage*>(o) != nullptr;
}

bool Harness::screenshot(const fs::path& file) {
    return display().screenshot(file);
}

}  // namespace engine::testing
