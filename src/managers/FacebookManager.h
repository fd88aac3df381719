// Posting to the player's feed. The social service comes with its own issue; until then posting
// logs once that it is not available and does nothing.
#pragma once

#include <string>

#include "platform/Unavailable.h"

namespace quivera {

class Analytics;
class PersistentDataManager;

class FacebookManager {
public:
    explicit FacebookManager(Analytics& analytics) : m_analytics(analytics) {}

    void setPersistencyManager(PersistentDataManager& store) { persistencyManager = &store; }
    void postStartMsg();
    void postScore(int minigameId, const std::string& title, const std::string& text);

    PersistentDataManager* persistencyManager = nullptr;

private:
    Analytics& m_analytics;
    Unavailable m_unavailable{"FacebookManager"};
};

}  // namespace quivera
