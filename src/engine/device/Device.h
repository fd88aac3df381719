// What the game asks of the device: platform, model, language, screen inches, the documents and
// temporary folders, opening links, quitting and the status bar. On the desktop the model is
// "Desktop" and the build counts as the simulator.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DeviceOptions {
    std::optional<std::filesystem::path> dataDir{};  // --data-dir; else SDL's per-user folder
    bool headless = false;                           // links are recorded, not opened
};

class Device {
public:
    explicit Device(const DeviceOptions& options);

    std::string platformName() const;     // "Linux", "Windows", "Mac OS X", "Android", "iOS"
    std::string platformVersion() const;  // the kernel or OS release
    std::string model() const;            // "Desktop" here; the phone's model elsewhere
    std::string name() const;             // the machine's name
    std::string deviceId() const;         // stable per machine
    std::string language() const;         // "it", "en", ... from the user's preferred locales
    bool isSimulator() const { return true; }
    // The drawable's physical height and width in inches when the screen reports its density.
    std::optional<float> displayHeightInches() const { return m_heightInches; }
    std::optional<float> displayWidthInches() const { return m_widthInches; }
    void setDisplayInches(std::optional<float> w, std::optional<float> h) {
        m_widthInches = w, m_heightInches = h;
    }

    // Both folders exist once the device is made.
    const std::filesystem::path& documentsDirectory() const { return m_documents; }
    const std::filesystem::path& temporaryDirectory() const { return m_temporary; }

    // Opens a web address or app link in the system's handler. Headless runs only record it.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return m_opened; }

    // Asks the app to close after the present frame.
    void requestExit() {
        if (m_onExit) m_onExit();
    }
    void setExitHandler(std::function<void()> fn) { m_onExit = std::move(fn); }
    // Phones only; the desktop window has no status bar.
    void hideStatusBar() {}

private:
    bool m_headless;
    std::filesystem::path m_documents, m_temporary;
    std::optional<float> m_widthInches, m_heightInches;
    std::vector<std::string> m_opened;
    std::function<void()> m_onExit;
};

}  // namespace engine
