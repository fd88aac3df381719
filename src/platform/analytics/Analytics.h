// The analytics service: named events with text parameters. The desktop writes them to a log in
// the data folder; a test fake keeps them in memory.
#pragma once

#include <map>
#include <string>

namespace quivera {

using AnalyticsParams = std::map<std::string, std::string>;

class Analytics {
public:
    virtual ~Analytics() = default;
    // The provider's key, for the phones' SDKs; the desktop log needs none and never shows it.
    virtual void init(const std::string& key) = 0;
    virtual void logEvent(const std::string& name, const AnalyticsParams& params = {}) = 0;
};

}  // namespace quivera
