// Posting to the player's feed. The social service comes with its own issue; until then posting
// logs once that it is not available and does nothing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Timers.h"
#include "platform/Unavailable.h"

namespace quivera {

class Analytics;
class PersistentDataManager;

class FacebookManager {
public:
    FacebookManager(Analytics& analytics, engine::Timers& timers)
        : m_analytics(analytics), m_later(timers) {}

    void setPersistencyManager(PersistentDataManager& store) { persistencyManager = &store; }
    void postStartMsg();
    void postScore(int minigameId, const std::string& title, const std::string& text);
    // postScore after delayMs: it goes out even if the screen that asked has gone meanwhile.
    void postScoreLater(uint64_t delayMs, int minigameId, std::string title, std::string text);

    PersistentDataManager* persistencyManager = nullptr;

private:
    Analytics& m_analytics;
    Unavailable m_unavailable{"FacebookManager"};
    engine::TimerGroup m_later;
};

}  // namespace quivera
