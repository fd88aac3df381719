#include "platform/share/ShareSheet.h"

#include "platform/http/HttpClient.h"
#include "platform/links/LinkOpener.h"

namespace quivera {

std::string DesktopShareSheet::shareURL(const std::string& message) {
    return SHARE_ADDRESS + urlEscape(message);
}

void DesktopShareSheet::shareMessage(const std::string& message, Done done) {
    // The browser gives no answer back: an opened share page counts as shared, a page that
    // could not be opened as not.
    const bool opened = m_links.openURL(shareURL(message));
    if (done) done(!opened);
}

}  // namespace quivera
