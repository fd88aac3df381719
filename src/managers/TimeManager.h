// The house lives in real time: brings the stored world up to the present (energy, decay,
// housemate actions, eliminations, the player's nomination), converts real time into virtual
// days, and regenerates energy on a timer while the game runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Timers.h"

namespace engine {
class EventBus;
class Random;
class WallClock;
}  // namespace engine

namespace quivera {

class GameManager;
class LanguageManager;
class PersistentDataManager;

// Dispatched on the app-wide bus after each timed regeneration.
struct EnergyAddedEvent {
    std::string name = "energyAddedEvent";
    int energy = 0;          // points after the regeneration
    int64_t nextupdate = 0;  // seconds until the next one
};

class TimeManager {
public:
    static constexpr int64_t SECONDS_PER_VIRTUAL_DAY = 8640;
    static constexpr int64_t SECONDS_NOMINATED = 60480;

    TimeManager(PersistentDataManager& store, GameManager& rules, const LanguageManager& strings,
                engine::Random& random, engine::Timers& timers, engine::EventBus& bus,
                const engine::WallClock& clock);
    ~TimeManager();

    // Brings the world up to date in one write and stores the time it reached; while an
    // edition runs the energy timer is armed (a refresh arms it only when none is pending).
    void init(bool firstLaunch, bool refresh = false);
    void refresh() { init(false, true); }

    // The virtual day now (from 1, no upper bound) or at time t (at most 100, and never past
    // today).
    int getVirtualDay();
    int getVirtualDay(int64_t t);
    bool isLastDay();
    int getExpectedGuestsAtDay(int day) const;
    // Seconds until the next regeneration, from 0 to the interval.
    int64_t nextUpdateInSec();
    void updateEnergyCallback();
    int getCurrentEnergy();
    int64_t now() const;
    void maximizeEnergy();
    void resetGame();

    // The keys of the diary texts of housemate actions, built from the unlocked minigames.
    const std::vector<std::string>& positiveKeys() const { return m_positiveKeys; }
    const std::vector<std::string>& negativeKeys() const { return m_negativeKeys; }
    std::optional<int64_t> lastUpdateTime() const { return m_lastUpdateTime; }
    std::optional<int64_t> previousUpdateTime() const { return m_previousUpdateTime; }
    // True once init has run in this game (start-up's order can be checked from outside).
    bool hasStarted() const { return m_started; }
    engine::TimerId energyTimer() const { return m_energyTimer; }
    bool isEnergyTimerArmed() const {
        return m_energyTimer != 0 && m_timers.isPending(m_energyTimer);
    }
    // Housemate actions of the last update (at most MAX_DIARY_EVENTS + 1).
    int lastActionCount() const { return m_lastActionCount; }

private:
    int dayToday(int64_t start) const;
    int dayAt(int64_t start, int64_t t) const;
    void catchUpEnergy();
    void housemateActions(double minutes, int64_t periodStart);
    void eliminations();
    void checkPlayer();
    void armEnergyTimer();
    void cancelEnergyTimer();

    PersistentDataManager& m_store;
    GameManager& m_rules;
    const LanguageManager& m_strings;
    engine::Random& m_random;
    engine::Timers& m_timers;
    engine::EventBus& m_bus;
    const engine::WallClock& m_clock;

    std::optional<int64_t> m_lastUpdateTime;
    std::optional<int64_t> m_previousUpdateTime;
    std::vector<std::string> m_positiveKeys;
    std::vector<std::string> m_negativeKeys;
    engine::TimerId m_energyTimer = 0;
    int m_lastActionCount = 0;
    bool m_started = false;
};

}  // namespace quivera
