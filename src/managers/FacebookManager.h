// Posting the player's progress to the feed: every post logs the player in first, and the post
// goes out when the login completes, which also records that the player authorised sharing.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Timers.h"
#include "platform/social/SocialClient.h"

namespace quivera {

class Analytics;
class PersistentDataManager;
struct BuildSettings;

class FacebookManager {
public:
    static constexpr const char* PERMISSION = "publish_stream";
    static constexpr const char* FEED_PATH = "me/feed";
    static constexpr const char* APP_LOGO = "qv_applogo.png";
    static constexpr const char* START_NAME = "Quivera";
    static constexpr const char* START_CAPTION =
        "Sto giocando il mio reality show con l'app del QVTV!";
    static constexpr const char* CALL_TO_ACTION = "Gioca ora!";

    // Who asked for a post: the player with a tap, or the game on its own.
    enum class Origin { Automatic, ByPlayer };
    enum class Pending { None, Start, Score };

    FacebookManager(Analytics& analytics, SocialClient& client, const BuildSettings& settings,
                    engine::Timers& timers);

    void setPersistencyManager(PersistentDataManager& store) { persistencyManager = &store; }
    // Always the player's choice (the start screen's question).
    void postStartMsg();
    // minigameId 0: the end of an edition. The picture is the app logo either way.
    void postScore(int minigameId, const std::string& title, const std::string& text,
                   Origin origin = Origin::Automatic);

    // The one call-to-action of every post, JSON-encoded.
    std::string actions() const;
    // postScore after delayMs: it goes out even if the screen that asked has gone meanwhile.
    void postScoreLater(uint64_t delayMs, int minigameId, std::string title, std::string text);

    PersistentDataManager* persistencyManager = nullptr;
    Pending pending() const { return m_pending; }

private:
    void login();
    void onSocialEvent(const SocialEvent& event);

    Analytics& m_analytics;
    SocialClient& m_client;
    const BuildSettings& m_settings;
    Pending m_pending = Pending::None;
    std::string m_title, m_text, m_picture;
    Origin m_origin = Origin::Automatic;
    engine::TimerGroup m_later;
};

}  // namespace quivera
