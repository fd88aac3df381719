// The window's size and full-screen state between runs, kept in window.json in the data folder.
// The size kept is the windowed one, also while full screen, so leaving full screen next time
// gives back the window the player had.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/app/App.h"

namespace quivera {

struct WindowState {
    int width = 0, height = 0;  // window points
    bool fullscreen = false;

    bool operator==(const WindowState&) const = default;
};

// nullopt for a missing or unreadable file, or a size no window can have.
std::optional<WindowState> loadWindowState(const std::filesystem::path& file);
// Written beside and renamed, so a crash never leaves half a file.
bool saveWindowState(const std::filesystem::path& file, const WindowState& state);

class WindowMemory {
public:
    static constexpr const char* FILE_NAME = "window.json";
    static constexpr int MIN_SIDE = 200, MAX_SIDE = 16384;

    // Follows the app's window from now on; headless apps have none, and nothing is kept.
    WindowMemory(engine::App& app, std::filesystem::path file);

    // Gives the window the state of the last run, fitted to the screen it opens on.
    void restore();
    // The state now, as the next run will find it.
    std::optional<WindowState> current() const;
    bool save() const;

private:
    void noteWindowedSize();

    engine::App& m_app;
    std::filesystem::path m_file;
    int m_windowedW = 0, m_windowedH = 0;
    engine::Subscription m_resized;
};

}  // namespace quivera
