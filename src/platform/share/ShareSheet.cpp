#include "platform/share/ShareSheet.h"

#include "platform/http/HttpClient.h"
#include "platform/links/LinkOpener.h"

namespace quivera {

std::string DesktopShareSheet::shareURL(const std::string& message) {
    return SHARE_ADDRESS + urlEscape(message);
}

void DesktopShareSheet::shareMessage(const std::string& message, Done done) {
    m_links.openURL(shareURL(message));
    // The browser gives no answer back; the player saw the share page.
    if (done) done(false);
}

}  // namespace quivera
