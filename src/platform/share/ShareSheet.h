// The device's sharing sheet for a short message. The desktop opens the web share address in
// the browser and reports the share as not cancelled, unless the page could not be opened.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quivera {

class LinkOpener;

class ShareSheet {
public:
    using Done = std::function<void(bool cancelled)>;
    virtual ~ShareSheet() = default;
    virtual void shareMessage(const std::string& message, Done done = {}) = 0;
};

class DesktopShareSheet : public ShareSheet {
public:
    static constexpr const char* SHARE_ADDRESS = "https://twitter.com/intent/tweet?text=";

    explicit DesktopShareSheet(LinkOpener& links) : m_links(links) {}
    void shareMessage(const std::string& message, Done done = {}) override;

    // The share address with the message percent-encoded (RFC 3986 unreserved characters kept).
    static std::string shareURL(const std::string& message);

private:
    LinkOpener& m_links;
};

}  // namespace quivera
