#include "managers/FacebookManager.h"

#include "platform/analytics/Analytics.h"

namespace quivera {

void FacebookManager::postStartMsg() {
    m_analytics.logEvent("facebookStartPost");
    m_unavailable.note("postStartMsg");
}

void FacebookManager::postScore(int, const std::string&, const std::string&) {
    m_analytics.logEvent("facebookScorePost");
    m_unavailable.note("postScore");
}

}  // namespace quivera
