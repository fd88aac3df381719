// Runs an app headless on manual clocks for tests: advance time frame by frame without drawing,
// touch, tap, drag and type at content coordinates, find objects by name or text, and write a
// screenshot when a picture is wanted.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/scene/SceneManager.h"

namespace engine::testing {

struct HarnessOptions {
    int width = 640, height = 960;
    uint64_t seed = 1;
    int64_t wallStartSec = 1767225600;  // 2026-01-01 00:00 UTC
    // Empty: a fresh folder under the system's temporary folder, removed afterwards.
    std::filesystem::path dataDir{};
    std::filesystem::path assetDir{};  // empty: the app's default
    std::vector<std::string> firstPictures{};
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    App& app() { return *m_app; }
    Display& display() { return m_app->display(); }
    Stage& stage() { return m_app->display().stage(); }
    SceneManager& scenes() { return m_app->scenes(); }
    ManualFrameClock& frameClock() { return *m_app->manualFrameClock(); }
    ManualWallClock& wallClock() { return *m_app->manualWallClock(); }
    uint64_t nowMs() const { return m_app->manualFrameClock()->nowMs(); }

    // Runs every frame (60 a second) that falls within the next ms, without drawing.
    void advance(uint64_t ms);
    void frames(int n);

    void touch(TouchPhase phase, float x, float y, int64_t id = 0);
    // Began and ended at one point, one frame apart.
    void tap(float x, float y);
    // Taps the centre of an object as it is on screen; false (and no touch) for a null object or
    // one not shown.
    bool tap(const DisplayObject* obj);
    // Began at the first point, moved every frame for ms, ended at the second point.
    void drag(float x0, float y0, float x1, float y1, uint64_t ms = 300);
    // Text as typed (a text-input event per character) and keys by name ("enter", "back").
    void typeText(const std::string& utf8);
    void pressKey(const std::string& keyName);
    // The window changes shape: the letter-box follows and a ResizeEvent goes out.
    void resize(int width, int height);

    DisplayObject* find(const std::string& name);
    // The first object showing exactly this text, topmost last-drawn first.
    DisplayObject* findText(const std::string& text);
    std::vector<DisplayObject*> findAll(const std::string& name);
    std::vector<DisplayObject*> findAll(const std::function<bool(const DisplayObject&)>& match);
    // Whether the object and all its parents are visible and on the stage.
    static bool isShown(const DisplayObject* obj);

    // Draws once and writes the frame as a PNG.
    bool screenshot(const std::filesystem::path& file);

private:
    std::unique_ptr<App> m_app;
    std::filesystem::path m_ownDataDir;
    uint64_t m_startMs = 0;
    uint64_t m_virtualMs = 0;  // the time asked for so far; the clock stops at frames
    uint64_t m_frameIndex = 0;
};

}  // namespace engine::testing
