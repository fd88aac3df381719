// Analytics on the desktop: one JSON line per event in analytics.log in the data folder, rotated
// to analytics.log.1 when it grows past a limit. The key is kept, never written.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/analytics/Analytics.h"

namespace engine {
class WallClock;
}

namespace quivera {

class DesktopAnalytics : public Analytics {
public:
    static constexpr const char* LOG_FILE = "analytics.log";
    static constexpr uintmax_t DEFAULT_MAX_BYTES = 1 << 20;

    DesktopAnalytics(std::filesystem::path dataDir, const engine::WallClock& clock,
                     uintmax_t maxBytes = DEFAULT_MAX_BYTES);

    void init(const std::string& key) override;
    void logEvent(const std::string& name, const AnalyticsParams& params = {}) override;

    std::filesystem::path logPath() const { return m_dir / LOG_FILE; }
    bool isStarted() const { return m_started; }

private:
    std::filesystem::path m_dir;
    const engine::WallClock& m_clock;
    uintmax_t m_maxBytes;
    std::string m_key;
    bool m_started = false;
    bool m_warned = false;
};

}  // namespace quivera
