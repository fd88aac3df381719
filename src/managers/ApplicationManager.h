// The application record and the game's start-up: the services brought up in their fixed
// order, the reactions to the platform's lifecycle, and the back key's exit alert.
#pragma once

#include <vector>

#include "engine/core/Events.h"
#include "engine/input/InputEvents.h"
#include "managers/ApplicationRecord.h"

namespace quivera {

class AdsManager;
class Game;

// The back key's exit question going up (showing) and being turned down.
struct ExitQuestionEvent {
    bool showing = false;
};

// Screens read and write the record's fields directly (isAndroid, unreadDiaryEvents, ...).
class ApplicationManager : public ApplicationRecord {
public:
    static constexpr const char* EXIT_TITLE = "Uscita";
    static constexpr const char* EXIT_MESSAGE = "Sei sicuro di voler abbandonare il gioco?";

    explicit ApplicationManager(Game& game) : m_game(game) {}
    ApplicationManager(const ApplicationManager&) = delete;
    ApplicationManager& operator=(const ApplicationManager&) = delete;

    // The ordered start-up: random seed, status bar, platform flags, sound, the store (a save
    // file that had to be moved aside counts as a first launch), the player on a first launch,
    // strings, leaderboards in the simulator, time, ads when enabled, keys, purchases,
    // notifications, the lifecycle listener, social posting.
    void init();
    void onSystemEvent(const engine::SystemEvent& event);
    // Shows the exit alert: "Ok" closes the game, "Annulla" nothing. Always handled.
    bool onBackPressed();

    // The advertising module, present only when ads were enabled at start-up.
    AdsManager* ads() const { return m_ads; }

private:
    Game& m_game;
    AdsManager* m_ads = nullptr;
    bool m_backClosesAlert = false;
    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace quivera
