/*
 * Sends posts to the player's feed in two steps, a login and then the request. A post method
 * stores what to send in the members and calls login(); when the Login event arrives,
 * onSocialEvent() reads those members and makes the request. They hold a single post, so one asked
 * for before the login answers replaces the one waiting. The members must therefore be filled in
 * before login() is called.
 */
#include "managers/FacebookManager.h"

#include <nlohmann/json.hpp>

#include "managers/PersistentDataManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/settings/BuildSettings.h"

namespace quivera {

FacebookManager::FacebookManager(Analytics& analytics, SocialClient& client,
                                 const BuildSettings& settings, engine::Timers& timers)
    : m_analytics(analytics), m_client(client), m_settings(settings), m_later(timers) {}

// The inner braces make one object of the two pairs and the outer ones list the array's elements,
// giving [{"name": ..., "link": ...}]. It is dumped to text to travel as one field of the post.
std::string FacebookManager::actions() const {
    return nlohmann::json::array({{{"name", CALL_TO_ACTION}, {"link", m_settings.storePageLink}}})
        .dump();
}

void FacebookManager::postStartMsg() {
    m_analytics.logEvent("facebookStartPost");
    m_pending = Pending::Start;
    m_origin = Origin::ByPlayer;
    login();
}

// The minigame id is not used here: title and text already carry all that the post says.
void FacebookManager::postScore(int, const std::string& title, const std::string& text,
                                Origin origin) {
    m_analytics.logEvent("facebookScorePost");
    m_pending = Pending::Score;
    m_title = title;
    m_text = text;
    m_picture = m_settings.pictureBaseAddress + APP_LOGO;
    m_origin = origin;
    login();
}

void FacebookManager::login() {
    m_client.login(m_settings.facebookAppId, {PERMISSION},
                   [this](const SocialEvent& e) { onSocialEvent(e); });
}

void FacebookManager::onSocialEvent(const SocialEvent& event) {
    // Other phases send nothing and leave the stored post as it was.
    if (event.phase != SocialEvent::Phase::Login) return;
    // Before the post: a post that fails still leaves sharing authorised.
    if (persistencyManager) persistencyManager->grantFacebookAuth();

    const std::string picture = m_settings.pictureBaseAddress + APP_LOGO;
    const bool byPlayer = m_origin == Origin::ByPlayer;
    if (m_pending == Pending::Start) {
        m_client.request(FEED_PATH, "POST",
                         {{"name", START_NAME},
                          {"link", m_settings.storePageLink},
                          {"caption", START_CAPTION},
                          {"picture", picture},
                          {"actions", actions()}},
                         byPlayer);
    } else if (m_pending == Pending::Score) {
        m_client.request(FEED_PATH, "POST",
                         {{"name", m_title},
                          {"link", m_settings.storePageLink},
                          {"caption", m_text},
                          {"picture", m_picture},
                          {"actions", actions()}},
                         byPlayer);
    }
}

void FacebookManager::postScoreLater(uint64_t delayMs, int minigameId, std::string title,
                                     std::string text) {
    // The texts are moved into the callback, so they outlive the caller's strings. The origin is
    // left at its default, so a delayed post goes out as Automatic.
    m_later.after(delayMs, [this, minigameId, title = std::move(title), text = std::move(text)] {
        postScore(minigameId, title, text);
    });
}

}  // namespace quivera
