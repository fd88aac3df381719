/*
 * Drives a play from init to its end: a level is built, a delayed startAction sets the status and
 * the one-second clock, and timer counts down to a game over. A level won goes through
 * loadNextLevel, which waits, builds the next board and starts it the same way. Pausing changes
 * only the status while timers run on, so late steps must use setStatus, which keeps their result
 * for resume. Pending calls belong to m_scope, which init, close and the destructor cancel.
 */
#include "minigames/Minigame.h"

#include <algorithm>

#include "engine/app/App.h"
#include "managers/GameManager.h"

namespace quivera {

const char* statusName(MinigameStatus status) {
    switch (status) {
        case MinigameStatus::Initialised:
            return "initialised";
        case MinigameStatus::Paused:
            return "paused";
        case MinigameStatus::Running:
            return "running";
        case MinigameStatus::Over:
            return "over";
        case MinigameStatus::SelectFirstCard:
            return "selectFirstCard";
        case MinigameStatus::SelectSecondCard:
            return "selectSecondCard";
        case MinigameStatus::ShowingFaces:
            return "showingFaces";
        case MinigameStatus::StageWon:
            return "stageWon";
        case MinigameStatus::Sequence:
            return "sequence";
        case MinigameStatus::Input:
            return "input";
        case MinigameStatus::Busy:
            return "busy";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, MinigameStatus status) {
    return out << statusName(status);
}

Minigame::Minigame(const MinigameServices& services, int gameId, std::string gamename)
    : gameId(gameId),
      gamename(std::move(gamename)),
      m_services(services),
      m_scope(services.app.timers(), services.app.tweens(), services.app.enterFrame(),
              services.app.events()) {}

engine::Display& Minigame::display() const {
    return m_services.app.display();
}
engine::Random& Minigame::random() const {
    return m_services.app.random();
}
engine::Device& Minigame::device() const {
    return m_services.app.device();
}

Minigame::~Minigame() {
    // The pending callbacks hold this object's address, so they go before anything else is torn
    // down.
    m_scope.cancelAll();
    if (m_canvas) m_canvas->removeSelf();
}

engine::GroupPtr Minigame::init(int levelId) {
    m_scope.cancelAll();
    // The ids double as flags: zero means nothing is pending, which start, resume and
    // isClockRunning rely on, so they are cleared along with the scope.
    m_clock = m_startTimer = m_nextLevelTimer = 0;
    m_status = m_previousStatus = MinigameStatus::Initialised;
    m_pausedByPlayer = false;
    m_closed = false;
    m_score = 0;
    m_levelId = std::clamp(levelId, 1, levelCount());  // a board of the table, whatever is asked
    if (m_canvas) m_canvas->removeSelf();
    m_board.reset();
    m_canvas = display().newGroup(nullptr);
    m_canvas->removeSelf();  // the host places it
    m_canvas->name = "minigameCanvas";
    loadLevel();
    return m_canvas;
}

void Minigame::loadLevel() {
    m_time = levelTime(m_levelId);
    // Without this reset startAction would take the new level for one already in play and return
    // early.
    m_levelStarted = false;
    if (m_board) m_board->removeSelf();
    m_board = display().newGroup(m_canvas.get());
    m_board->name = "minigameBoard";
    fillBoard();
}

void Minigame::setStartTextShowing(bool showing) {
    // Only the change from showing to hidden counts, so hiding the text twice calls startTextGone
    // once.
    const bool gone = m_startTextShowing && !showing;
    m_startTextShowing = showing;
    if (gone && !m_closed) startTextGone();
}

void Minigame::start() {
    // A second start before the delay is over restarts the wait instead of queuing another
    // startAction.
    if (m_startTimer) m_timers.cancel(m_startTimer);
    m_startTimer = m_timers.after(startDelayMs(), [this] {
        m_startTimer = 0;
        startAction();
    });
}

void Minigame::startAction() {
    if (isOver()) {
        close();
        return;
    }
    // The level is already in play (a resume and the host's start both asked for it).
    if (m_levelStarted) return;
    m_levelStarted = true;
    // If the player has paused during the delay, this status waits in m_previousStatus and the
    // clock below ticks without counting.
    setStatus(runningStatus());
    // The clock of the level before is still running here; left alone, it would take a second off
    // twice as often.
    if (m_clock) m_timers.cancel(m_clock);
    m_clock = m_timers.every(CLOCK_PERIOD_MS, [this] { timer(); });
}

void Minigame::timer() {
    if (!clockCounts(m_status)) return;
    m_time -= 1;
    if (m_time < 0) {
        m_time = 0;
    } else {
        sendEvent(MinigameEvent::TICK, false);
        ticked();
    }
    // From 1 second left, the tick sends 0 and the game over follows in the same call. The isOver
    // check covers a listener or ticked() that has already ended the play.
    if (m_time == 0 && !isOver()) sendGameOver(false);
}

void Minigame::loadNextLevel() {
    if (isOver()) return;
    if (m_levelId + 1 <= levelCount()) {
        // The id goes up at once, while the old board stays until the timer fires; until then
        // levelId() is ahead of what is on show. With 20 levels, winning the 20th ends the play as
        // complete instead.
        m_levelId += 1;
        setStatus(MinigameStatus::Initialised);
        m_nextLevelTimer = m_timers.after(nextLevelDelayMs(), [this] {
            m_nextLevelTimer = 0;
            loadLevel();
            start();
        });
    } else {
        sendGameOver(true);
    }
}

void Minigame::pause() {
    // A second pause would save Paused as the status to return to, and resume could then not bring
    // play back.
    if (isOver() || m_pausedByPlayer) return;
    m_previousStatus = m_status;
    m_status = MinigameStatus::Paused;
    m_pausedByPlayer = true;
}

void Minigame::resume() {
    // A game's own lock also uses Paused, so the flag decides, not the status. A pause made during
    // such a lock gives the lock back on resume, unless a late setStatus has replaced it.
    if (isOver() || !m_pausedByPlayer) return;
    m_pausedByPlayer = false;
    m_status = m_previousStatus;
    // Only a build still waiting is done now, once; a level already built keeps its pieces and
    // the start already asked for.
    if (m_nextLevelTimer) {
        m_timers.cancel(m_nextLevelTimer);
        m_nextLevelTimer = 0;
        loadLevel();
        start();
    }
}

void Minigame::close() {
    m_status = MinigameStatus::Over;
    m_pausedByPlayer = false;
    // Silences sendEvent from here on. The canvas stays in place until the next init or the
    // destructor removes it.
    m_closed = true;
    m_scope.cancelAll();
    m_clock = m_startTimer = m_nextLevelTimer = 0;
}

void Minigame::setStatus(MinigameStatus status) {
    // Over is final: a late step cannot revive the play, only init can.
    if (isOver()) return;
    if (m_pausedByPlayer && status != MinigameStatus::Over)
        m_previousStatus = status;
    else
        m_status = status;
}

void Minigame::sendEvent(const char* type, bool withScore, std::optional<int> level,
                         bool complete) {
    if (m_closed) return;
    MinigameEvent e;
    e.type = type;
    e.game = gamename;
    if (withScore) {
        e.value = m_services.rules.getNormalizedScore(m_score, gameId);
        e.rawScore = m_score;
    } else {
        // Without the score, value carries the seconds left, as the clock's TICK needs.
        e.value = m_time;
    }
    e.level = level;
    e.complete = complete;
    app().events().dispatch(e);
}

void Minigame::sendGameOver(bool complete) {
    // The state is final before the host hears of it.
    m_status = MinigameStatus::Over;
    m_pausedByPlayer = false;
    // Unlike close, this cancels only the clock and leaves m_closed unset, so the GAMEOVER event
    // still goes out and other pending calls, such as a delayed sound, still run.
    if (m_clock) m_timers.cancel(m_clock);
    m_clock = 0;
    sendEvent(MinigameEvent::GAMEOVER, true, std::nullopt, complete);
}

}  // namespace quivera
