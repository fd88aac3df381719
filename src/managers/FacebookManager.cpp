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

void FacebookManager::postScoreLater(uint64_t delayMs, int minigameId, std::string title,
                                     std::string text) {
    m_later.after(delayMs, [this, minigameId, title = std::move(title), text = std::move(text)] {
        postScore(minigameId, title, text);
    });
}

}  // namespace quivera
