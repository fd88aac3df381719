/*
 * Keeps the window's size and full-screen flag in a JSON file and puts them back on a later run.
 * The constructor notes the windowed size and subscribes to resize events, so noteWindowedSize
 * keeps m_windowedW and m_windowedH current while the window is neither full screen nor maximised.
 * save writes what current reports, and restore reads the file, fits the size to the display and
 * applies it. Without a window, restore and save do nothing.
 */
#include "platform/window/WindowMemory.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace quivera {

namespace fs = std::filesystem;

std::optional<WindowState> loadWindowState(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    // With exceptions switched off, malformed JSON comes back as a discarded value. That value is
    // not an object, so the one test below catches both broken text and valid JSON of another
    // kind.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        engine::logWarning("window: " + file.string() + " is not readable; the default window");
        return std::nullopt;
    }
    auto w = j.find("width"), h = j.find("height"), f = j.find("fullscreen");
    if (w == j.end() || h == j.end() || !w->is_number_integer() || !h->is_number_integer())
        return std::nullopt;
    WindowState s;
    s.width = w->get<int>();
    s.height = h->get<int>();
    // The flag is optional: when it is missing or not a boolean the window opens windowed, while a
    // bad width or height rejects the whole file.
    s.fullscreen = f != j.end() && f->is_boolean() && f->get<bool>();
    auto fits = [](int v) { return v >= WindowMemory::MIN_SIDE && v <= WindowMemory::MAX_SIDE; };
    if (!fits(s.width) || !fits(s.height)) return std::nullopt;
    return s;
}

bool saveWindowState(const fs::path& file, const WindowState& state) {
    const nlohmann::json j{
        {"width", state.width}, {"height", state.height}, {"fullscreen", state.fullscreen}};
    fs::path tmp = file;
    tmp += ".new";
    {
        // The block closes the stream before the rename below moves the file.
        std::ofstream out(tmp, std::ios::trunc);
        if (!(out << j.dump(2) << "\n")) return false;
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) engine::logWarning("window: cannot write " + file.string() + ": " + ec.message());
    return !ec;
}

WindowMemory::WindowMemory(engine::App& app, fs::path file)
    : m_app(app),
      m_file(std::move(file)),
      m_windowedW(app.options().width),
      m_windowedH(app.options().height) {
    // If there is no window yet, or it is full screen or maximised, the size from the app's
    // options stays in place.
    noteWindowedSize();
    m_resized = app.events().subscribe<engine::ResizeEvent>(
        [this](const engine::ResizeEvent&) { noteWindowedSize(); });
}

void WindowMemory::noteWindowedSize() {
    SDL_Window* window = m_app.display().window();
    if (!window || m_app.display().isFullscreen()) return;
    // A maximised window is the screen's size, not one the player chose.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) return;
    SDL_GetWindowSize(window, &m_windowedW, &m_windowedH);
}

std::optional<WindowState> WindowMemory::current() const {
    if (!m_app.display().window() || m_windowedW <= 0 || m_windowedH <= 0) return std::nullopt;
    return WindowState{m_windowedW, m_windowedH, m_app.display().isFullscreen()};
}

void WindowMemory::restore() {
    SDL_Window* window = m_app.display().window();
    if (!window) return;
    std::optional<WindowState> s = loadWindowState(m_file);
    if (!s) return;
    int w = s->width, h = s->height;
    // The screen may be smaller than the one of the last run: shrink, keeping the shape.
    SDL_Rect usable;
    // SDL reports a failed lookup as a negative index, which becomes display 0.
    const int screen = std::max(0, SDL_GetWindowDisplayIndex(window));
    if (SDL_GetDisplayUsableBounds(screen, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The factor never exceeds 1, so a small window is not enlarged. For 1600 by 1000 on a
        // usable 1280 by 720 the candidates are 1, 0.76 and 0.684; the last wins and gives about
        // 1094 by 684.
        const float k = std::min({1.f, usable.w * 0.95f / w, usable.h * 0.95f / h});
        w = static_cast<int>(w * k), h = static_cast<int>(h * k);
    }
    SDL_SetWindowSize(window, w, h);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(screen),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(screen));
    // Stored before the switch to full screen, because noteWindowedSize ignores a full-screen
    // window and could not pick this size up afterwards.
    m_windowedW = w, m_windowedH = h;
    if (s->fullscreen != m_app.display().isFullscreen()) m_app.display().toggleFullscreen();
    m_app.display().handleResize();
    m_app.events().dispatch(engine::ResizeEvent{});
}

bool WindowMemory::save() const {
    std::optional<WindowState> s = current();
    return s && saveWindowState(m_file, *s);
}

}  // namespace quivera
