// The application record and the game's start-up: the services brought up in their fixed
// order, the reactions to the platform's lifecycle, and the back key's exit alert.
#pragma once

#include <vector>

#include "engine/core/Events.h"
#include "engine/input/InputEvents.h"
#include "managers/ApplicationRecord.h"

namespace engine {
class App;
class Mixer;
}  // namespace engine

namespace quivera {

class AdsManager;
class Analytics;
class FacebookManager;
class GameNetworkManager;
class GameService;
class InAppPurchaseManager;
class LanguageManager;
class NativeAlert;
class Navigator;
class NotificationManager;
class PersistentDataManager;
class SocialClient;
class SoundManager;
class TimeManager;

// The back key's exit question going up (showing) and being turned down.
struct ExitQuestionEvent {
    bool showing = false;
};

// Screens read and write the record's fields directly (isAndroid, unreadDiaryEvents, ...).
class ApplicationManager : public ApplicationRecord {
public:
    static constexpr const char* EXIT_TITLE = "Uscita";
    static constexpr const char* EXIT_MESSAGE = "Sei sicuro di voler abbandonare il gioco?";

    // What the start-up brings up and the lifecycle and the back key reach.
    struct Services {
        engine::App& app;  // options, random, wall clock, device, bus
        engine::Mixer& mixer;
        Navigator& navigator;
        PersistentDataManager& store;
        LanguageManager& strings;
        TimeManager& time;
        SoundManager& sound;
        GameNetworkManager& gameNetwork;
        AdsManager& ads;
        InAppPurchaseManager& purchases;
        NotificationManager& notifications;
        FacebookManager& facebook;
        Analytics& analytics;
        NativeAlert& alert;
        SocialClient& social;
        GameService& gameService;
    };

    explicit ApplicationManager(const Services& services) : m_services(services) {}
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
    // When the save could not be opened or written, says so in a native alert whose answer
    // closes the game: nothing played on would be kept, and the file is left as it is.
    void reportSaveProblem();

    static constexpr const char* SAVE_PROBLEM_TITLE = "Salvataggio non disponibile";
    static constexpr const char* SAVE_CANNOT_OPEN_MESSAGE =
        "Non riesco ad aprire i dati del gioco (data.db). Controlla i permessi della cartella "
        "dei dati e riapri il gioco: il tuo salvataggio non è stato toccato.";
    static constexpr const char* SAVE_CANNOT_WRITE_MESSAGE =
        "Non riesco a scrivere i dati del gioco (data.db): la cartella è di sola lettura o il "
        "disco è pieno. Libera spazio o sistema i permessi e riapri il gioco: il tuo "
        "salvataggio non è stato toccato.";
    static constexpr const char* SAVE_PROBLEM_BUTTON = "Esci";

    // The advertising module, present only when ads were enabled at start-up.
    AdsManager* ads() const { return m_ads; }

private:
    Services m_services;
    AdsManager* m_ads = nullptr;
    bool m_backClosesAlert = false;
    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace quivera
