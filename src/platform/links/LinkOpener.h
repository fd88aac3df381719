// Opening a web address, a store page or another app's link in the system's handler.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Device;
}

namespace quivera {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // False when the address is empty or the system could not open it.
    virtual bool openURL(const std::string& url) = 0;
};

// Through the engine's device (the browser on the desktop; headless runs only record it).
class DesktopLinkOpener : public LinkOpener {
public:
    explicit DesktopLinkOpener(engine::Device& device) : m_device(device) {}
    bool openURL(const std::string& url) override;

private:
    engine::Device& m_device;
};

}  // namespace quivera
