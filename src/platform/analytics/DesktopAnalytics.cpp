/*
 * Appends each event as one line of JSON to a log that is opened and closed again on every call. A
 * log that has reached the size limit is first renamed over the single older copy, and only the
 * first failed write is reported.
 */
#include "platform/analytics/DesktopAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace quivera {

namespace fs = std::filesystem;

DesktopAnalytics::DesktopAnalytics(fs::path dataDir, const engine::WallClock& clock,
                                   uintmax_t maxBytes)
    : m_dir(std::move(dataDir)), m_clock(clock), m_maxBytes(maxBytes) {}

void DesktopAnalytics::init(const std::string& key) {
    m_key = key;
    m_started = true;
}

void DesktopAnalytics::logEvent(const std::string& name, const AnalyticsParams& params) {
    nlohmann::json line = {{"time", m_clock.nowSec()}, {"event", name}};
    line["params"] = nlohmann::json::object();
    for (const auto& [k, v] : params) line["params"][k] = v;

    std::error_code ec;
    fs::path path = logPath();
    // One older file is kept, so the log never grows without bound.
    if (fs::exists(path, ec) && fs::file_size(path, ec) >= m_maxBytes && !ec) {
        fs::path old = path;
        old += ".1";
        fs::rename(path, old, ec);
    }
    // Asked before the stream opens: opening in append mode creates the file, and it would then
    // never count as fresh.
    const bool fresh = !fs::exists(path, ec);
    std::ofstream out(path, std::ios::app);
    // The log is the player's alone.
    if (fresh) fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ec);
    // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw from here.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out && !m_warned) {
        m_warned = true;
        engine::logWarning("analytics: cannot write " + path.string());
    }
}

}  // namespace quivera
