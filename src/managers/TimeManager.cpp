#include "managers/TimeManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/Events.h"
#include "engine/core/Random.h"
#include "managers/GameManager.h"
#include "managers/LanguageManager.h"
#include "managers/PersistentDataManager.h"

namespace quivera {

namespace {

int64_t ceilDiv(int64_t a, int64_t b) {
    // b > 0; rounds towards plus infinity for either sign of a.
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// The whole number nearest to x, halves going up, kept within [lo, hi] (a clock far in the
// future must not overflow the result).
int64_t roundHalfUp(double x, int64_t lo, int64_t hi) {
    double r = std::floor(x + 0.5);
    if (!(r >= double(lo))) return lo;  // also NaN
    if (r >= double(hi)) return hi;
    return int64_t(r);
}

// More than an edition's worth of virtual minutes changes nothing: the 21 actions come from
// the most recent ones.
constexpr int64_t MAX_VIRTUAL_MINUTES = int64_t(GameManager::VIRTUAL_DURATION_IN_DAYS) * 1440;

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TimeManager::TimeManager(PersistentDataManager& store, GameManager& rules,
                         const LanguageManager& strings, engine::Random& random,
                         engine::Timers& timers, engine::EventBus& bus,
                         const engine::WallClock& clock)
    : m_store(store),
      m_rules(rules),
      m_strings(strings),
      m_random(random),
      m_timers(timers),
      m_bus(bus),
      m_clock(clock) {
    // Whatever sets a new last-update time (a regeneration, a recharge, a refill) moves the
    // next regeneration with it.
    m_store.onEnergyTimeChanged([this](int64_t) {
        if (m_store.getStartGameTime() != 0)
            armEnergyTimer();
        else
            cancelEnergyTimer();
    });
    for (const auto& game : m_rules.minigames()) {
        if (game.locked) continue;
        std::string base = "DIARIOMESSAGE_" + upper(game.gamename);
        for (const char* digit : {"1", "2"}) {
            m_positiveKeys.push_back(base + "_POSITIVE" + digit);
            m_negativeKeys.push_back(base + "_NEGATIVE" + digit);
        }
    }
}

TimeManager::~TimeManager() {
    m_store.onEnergyTimeChanged(nullptr);
    cancelEnergyTimer();
}

void TimeManager::cancelEnergyTimer() {
    if (m_energyTimer) m_timers.cancel(m_energyTimer);
    m_energyTimer = 0;
}

// --- virtual days ----------------------------------------------------------------------------

int TimeManager::dayToday(int64_t start) const {
    int64_t d0 = ceilDiv(m_clock.nowSec() + 10 - start, SECONDS_PER_VIRTUAL_DAY);
    // A clock set before the start still shows the first day.
    return int(std::max<int64_t>(d0, 1));
}

int TimeManager::dayAt(int64_t start, int64_t t) const {
    int64_t d = std::min<int64_t>(GameManager::VIRTUAL_DURATION_IN_DAYS,
                                  ceilDiv(t + 10 - start, SECONDS_PER_VIRTUAL_DAY));
    int64_t d0 = dayToday(start);
    if (d0 < d) d = d0;
    // A time before the start (a clock set back) belongs to the first day, never to day 0.
    return int(std::max<int64_t>(d, 1));
}

int TimeManager::getVirtualDay() {
    return dayToday(m_store.getStartGameTime());
}

int TimeManager::getVirtualDay(int64_t t) {
    return dayAt(m_store.getStartGameTime(), t);
}

bool TimeManager::isLastDay() {
    return getVirtualDay(m_clock.nowSec()) == GameManager::VIRTUAL_DURATION_IN_DAYS;
}

int TimeManager::getExpectedGuestsAtDay(int day) const {
    // 20 - ceil(|(10 - 20) / 100 * day|) in whole numbers: 19 on days 1 to 10, ... 10 on 91 to
    // 100. Days outside the edition count as its first or last.
    day = std::clamp(day, 1, GameManager::VIRTUAL_DURATION_IN_DAYS);
    int64_t removed =
        ceilDiv(int64_t(day) * (GameManager::STARTING_GUESTS - GameManager::FINAL_GUESTS),
                GameManager::VIRTUAL_DURATION_IN_DAYS);
    return int(GameManager::STARTING_GUESTS - removed);
}

// --- energy ----------------------------------------------------------------------------------

int64_t TimeManager::nextUpdateInSec() {
    int64_t last = m_store.getEnergyLastUpdateTime().value_or(m_clock.nowSec());
    int64_t left = GameManager::ENERGY_INCREASE_INTERVAL - (m_clock.nowSec() - last);
    return std::clamp<int64_t>(left, 0, GameManager::ENERGY_INCREASE_INTERVAL);
}

int TimeManager::getCurrentEnergy() {
    return m_store.getEnergy();
}

int64_t TimeManager::now() const {
    return m_clock.nowSec();
}

void TimeManager::maximizeEnergy() {
    m_store.setEnergy(GameManager::ENERGY_MAX);
}

void TimeManager::catchUpEnergy() {
    int64_t now = m_clock.nowSec();
    auto last = m_store.getEnergyLastUpdateTime();
    if (!last) return;
    int64_t elapsed = now - *last;
    if (elapsed < 0) {
        // The clock went back past the last regeneration: restart the interval from now rather
        // than make the player wait for the clock to catch up. No energy is gained or lost.
        m_store.setEnergy(m_store.getEnergy());
        return;
    }
    int64_t gain =
        elapsed / GameManager::ENERGY_INCREASE_INTERVAL * GameManager::ENERGY_INCREASE_QTY;
    if (gain > 0)
        m_store.increaseEnergy(int(std::min<int64_t>(gain, GameManager::ENERGY_MAX)),
                               GameManager::ENERGY_MAX);
}

void TimeManager::updateEnergyCallback() {
    m_energyTimer = 0;
    if (m_store.getStartGameTime() == 0) return;  // the edition ended meanwhile
    if (!m_store.increaseEnergy(GameManager::ENERGY_INCREASE_QTY, GameManager::ENERGY_MAX)) {
        // Nothing was stored: try again after a whole interval rather than at once.
        m_energyTimer = m_timers.after(uint64_t(GameManager::ENERGY_INCREASE_INTERVAL) * 1000,
                                       [this] { updateEnergyCallback(); });
        return;
    }
    EnergyAddedEvent event;
    event.energy = m_store.getEnergy();
    event.nextupdate = nextUpdateInSec();
    m_bus.dispatch(event);
    armEnergyTimer();
}

void TimeManager::armEnergyTimer() {
    cancelEnergyTimer();  // never two chains
    uint64_t delayMs = uint64_t(nextUpdateInSec()) * 1000;
    m_energyTimer = m_timers.after(delayMs, [this] { updateEnergyCallback(); });
}

// --- the world update ------------------------------------------------------------------------

void TimeManager::init(bool firstLaunch, bool refresh) {
    m_started = true;
    if (firstLaunch || m_store.getStartGameTime() == 0) {
        m_store.setEnergy(GameManager::ENERGY_INITIAL);
        cancelEnergyTimer();
        return;
    }

    // One update, one write: a kill at any point leaves the world before or after it.
    PersistentDataManager::Transaction tx(m_store);
    const std::optional<int64_t> oldLast = m_lastUpdateTime, oldPrevious = m_previousUpdateTime;

    catchUpEnergy();

    const int64_t now = m_clock.nowSec();
    double minutes = 0;
    int64_t periodStart = now;
    if (!m_lastUpdateTime) {
        // The first update of a run counts from the previous opening, or from the last update
        // already applied when that is later (a quick restart does not replay the last run),
        // up to this opening.
        const std::optional<int64_t> applied = m_store.getLastUpdateTime();
        const std::optional<int64_t> lastOpen = m_store.getLastOpeningTime();
        // An empty log (an edition begun in this run) gives a period of nothing.
        const int64_t thisOpen = lastOpen ? m_store.openingTime().value_or(*lastOpen) : 0;
        periodStart = m_store.getPreviousOpeningTime().value_or(0);
        if (applied) periodStart = std::max(periodStart, *applied);
        // An opening later than this one means the clock went back since: no time passed.
        if (lastOpen && *lastOpen > thisOpen) periodStart = std::max(periodStart, *lastOpen);
        minutes = double(thisOpen - periodStart) / 60.0;
        m_previousUpdateTime = periodStart;
        // A clock behind what was already applied counts no time until it catches up.
        m_lastUpdateTime = std::max({now, applied.value_or(now), lastOpen.value_or(now)});
    } else {
        int64_t last = *m_lastUpdateTime;
        minutes = double(now - last) / 60.0;
        periodStart = last;
        m_previousUpdateTime = last;
        // The mark never moves back, so a clock that goes back and forth again is not counted
        // twice.
        m_lastUpdateTime = std::max(now, last);
    }
    // Time that runs backwards is no time at all: no decay, no gains, no actions.
    minutes = std::max(minutes, 0.0);

    int p = int(roundHalfUp(2.0 * (minutes / 60.0), 0, 100));
    if (p > 0) {
        m_store.decreasePopolarita(p);
        m_store.decreaseFascino(p);
        m_store.decreaseSimpatia(p);
    }

    housemateActions(minutes, periodStart);
    eliminations();
    checkPlayer();
    m_store.setLastUpdateTime(*m_lastUpdateTime);

    if (!tx.commit()) {
        // Nothing reached the file: the next update counts this period again.
        m_lastUpdateTime = oldLast;
        m_previousUpdateTime = oldPrevious;
    }
    // A running edition always has its regeneration pending; a refresh never arms a second one.
    if (!refresh || !isEnergyTimerArmed()) armEnergyTimer();
}

void TimeManager::housemateActions(double minutes, int64_t periodStart) {
    m_lastActionCount = 0;
    const std::vector<Opponent> housemates = m_store.getActiveOpponents();
    const int64_t virtualMinutes = roundHalfUp(10.0 * minutes, 0, MAX_VIRTUAL_MINUTES);
    if (housemates.empty() || virtualMinutes <= 0) return;
    // The start does not change during the loop: read it once.
    const int64_t start = m_store.getStartGameTime();
    const int dayNow = dayToday(start);

    int actions = 0;
    for (int64_t i = virtualMinutes; i >= 1; --i) {
        for (const Opponent& h : housemates) {
            // The count is compared before it is raised, so 21 actions get through; after
            // that no more draws are made and the rest of the period can be skipped.
            if (actions > GameManager::MAX_DIARY_EVENTS) {
                m_lastActionCount = actions;
                return;
            }
            if (m_random.random(1, 1000) <= 997) continue;
            ++actions;

            int64_t q = m_random.random(1, 100);
            // The statistics as stored now: earlier actions of this update may have moved them.
            double mean = m_store.getOpponentStatisticsSum(h.name).value_or(0) / 3.0;
            const bool positive = double(q) >= mean;
            const auto& keys = positive ? m_positiveKeys : m_negativeKeys;
            const std::string& key = keys[size_t(m_random.random(1, int64_t(keys.size())) - 1)];
            int day = dayAt(start, periodStart + 6 * i);
            m_store.addOpponentDiarioEntry(h.name + " " + m_strings.text(key), day, h.name);
            int fascino = int(m_random.random(1, 5));
            int popolarita = int(m_random.random(1, 5));
            int simpatia = int(m_random.random(1, 5));
            if (positive) {
                m_store.increaseOpponentStats(h.name, fascino, popolarita, simpatia);
                m_store.resetOpponentNominated(h.name);
            } else {
                m_store.decreaseOpponentStats(h.name, fascino, popolarita, simpatia);
                if (m_store.countNominatedOpponents() < GameManager::MAX_OPPONENTS_NOMINATED &&
                    dayNow > 5)
                    m_store.setOpponentNominated(h.name);
            }
        }
    }
    m_lastActionCount = actions;
}

void TimeManager::eliminations() {
    std::vector<Opponent> active = m_store.getActiveOpponents();
    const int today = getVirtualDay(m_clock.nowSec());
    const int expected = getExpectedGuestsAtDay(today);
    // Never more than the list holds, whatever the day.
    const int excess = std::min(int(active.size()) - expected, int(active.size()));
    for (int k = 0; k < excess; ++k) {
        const Opponent& h = active[active.size() - 1 - size_t(k)];
        m_store.deactivateOpponent(h.name);
        m_store.addOpponentDiarioEntry(h.name + " " + m_strings.text("OPPONENT_ELIMINATED"), today,
                                       h.name);
    }
}

void TimeManager::checkPlayer() {
    std::vector<Opponent> active = m_store.getActiveOpponents();
    if (active.empty()) return;
    const Opponent& lowest = active.back();
    int lowestSum = lowest.fascino + lowest.simpatia + lowest.popolarita;
    int playerSum = m_store.getFascino() + m_store.getSimpatia() + m_store.getPopolarita();
    if (lowestSum <= playerSum) return;
    const int64_t now = m_clock.nowSec();
    if (!m_store.checkUserNominated()) {
        m_store.setUserNominated();
        m_store.addUserDiarioEntry(m_strings.text("USER_NOMINATED"), getVirtualDay(now));
    } else if (now - m_store.getUserNominatedDate() > SECONDS_NOMINATED) {
        m_store.setUserEliminated();
    }
}

void TimeManager::resetGame() {
    cancelEnergyTimer();
    m_store.resetGame();
    m_lastUpdateTime.reset();
    m_previousUpdateTime.reset();
}

}  // namespace quivera
