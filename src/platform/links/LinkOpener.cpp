/*
 * Passes a non-empty address to the engine's device and returns its answer.
 */
#include "platform/links/LinkOpener.h"

#include "engine/device/Device.h"

namespace quivera {

bool DesktopLinkOpener::openURL(const std::string& url) {
    if (url.empty()) return false;
    return m_device.openURL(url);
}

}  // namespace quivera
