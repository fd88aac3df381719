#include "platform/share/ShareSheet.h"

#include "platform/links/LinkOpener.h"

namespace quivera {

std::string DesktopShareSheet::shareURL(const std::string& message) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = SHARE_ADDRESS;
    for (unsigned char c : message) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void DesktopShareSheet::shareMessage(const std::string& message, Done done) {
    m_links.openURL(shareURL(message));
    // The browser gives no answer back; the player saw the share page.
    if (done) done(false);
}

}  // namespace quivera
