// For tests: the links asked for, in order; nothing opens.
#pragma once

#include <string>
#include <vector>

#include "platform/links/LinkOpener.h"

namespace quivera {

class FakeLinkOpener : public LinkOpener {
public:
    bool openURL(const std::string& url) override {
        if (url.empty() || fail) return false;
        opened.push_back(url);
        return true;
    }
    bool fail = false;  // as a machine with no browser to open
    std::vector<std::string> opened;
};

}  // namespace quivera
