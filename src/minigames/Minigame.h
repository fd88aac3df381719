// What every minigame offers its host (init, start, pause, resume, close) and the skeleton they
// all follow inside: levels from a table, a one-second clock, the start delay, the next level,
// and the rule that nothing a minigame started outlives its close.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Scope.h"
#include "engine/core/Timers.h"
#include "engine/core/Tweens.h"
#include "engine/display/Group.h"
#include "minigames/MinigameEvent.h"

namespace engine {
class App;
class Device;
class Display;
class Random;
}  // namespace engine

namespace quivera {

class GameManager;
class PersistentDataManager;
class SoundManager;
class SpritesManager;

// The few services a minigame draws on, handed over by its host: the app (display, clocks,
// random, device, bus), the sheets, the sounds, the save file and the rules (the score's scale).
struct MinigameServices {
    engine::App& app;
    SpritesManager& sprites;
    SoundManager& sound;
    PersistentDataManager& store;
    const GameManager& rules;
};

// Where a play stands. The skeleton moves through the first four; a minigame adds the phases of
// its own play.
enum class MinigameStatus {
    Initialised,
    Paused,
    Running,
    Over,
    SelectFirstCard,   // memory: no card turned yet
    SelectSecondCard,  // memory: one card face up
    ShowingFaces,      // doors: the faces are on show; the clock waits and the doors take no taps
    StageWon,          // doors: taps are ignored until the next stage is built
    Sequence,          // chat: the housemate talks; taps are ignored
    Input,             // chat: the player answers
    Busy,              // fashion: a tap is judged or the next request is on its way; no clock
};
const char* statusName(MinigameStatus status);
std::ostream& operator<<(std::ostream& out, MinigameStatus status);

class Minigame {
public:
    // The host sets the canvas this far below the visible top, under its game bar.
    static constexpr float BOARD_TOP = 80;
    static constexpr uint64_t CLOCK_PERIOD_MS = 1000;
    static constexpr uint64_t NEXT_LEVEL_DELAY_MS = 1500;

    Minigame(const MinigameServices& services, int gameId, std::string gamename);
    virtual ~Minigame();
    Minigame(const Minigame&) = delete;
    Minigame& operator=(const Minigame&) = delete;

    // --- what the host calls
    // Resets everything a play needs, builds level levelId and returns the canvas.
    virtual engine::GroupPtr init(int levelId);
    // startAction after the minigame's start delay.
    virtual void start();
    virtual void pause();
    virtual void resume();
    // Final for the play: every pending call, tween and clock of the minigame is cancelled and
    // no event is sent afterwards.
    virtual void close();
    // The host's start text ("PRONTI!", "VIA!") over the board: going up, then gone.
    void setStartTextShowing(bool showing);

    // --- state, as the host and the tests read it
    const int gameId;
    const std::string gamename;
    MinigameStatus status() const { return m_status; }
    MinigameStatus previousStatus() const { return m_previousStatus; }
    int score() const { return m_score; }
    int levelId() const { return m_levelId; }
    int time() const { return m_time; }
    engine::Group* canvas() const { return m_canvas.get(); }
    engine::Group* board() const { return m_board.get(); }
    bool isClockRunning() const { return m_clock != 0; }
    // Whether the player's quit question holds the game (as opposed to an internal lock).
    bool isPausedByPlayer() const { return m_pausedByPlayer; }
    // Timers and tweens still pending that the minigame started.
    size_t pendingSteps() const { return m_scope.pendingCount(); }

protected:
    // --- what each minigame fills in
    virtual int levelCount() const = 0;
    // Seconds for level levelId (from 1).
    virtual int levelTime(int levelId) const = 0;
    // Builds the level's pieces into the fresh board.
    virtual void fillBoard() = 0;
    // The status play begins in.
    virtual MinigameStatus runningStatus() const { return MinigameStatus::Running; }
    // Whether the clock counts down in this status.
    virtual bool clockCounts(MinigameStatus status) const {
        return status == MinigameStatus::Running;
    }
    virtual uint64_t startDelayMs() const { return 500; }
    // The start text has left the board.
    virtual void startTextGone() {}
    bool isStartTextShowing() const { return m_startTextShowing; }
    // Called after each tick the clock sends, with the new time.
    virtual void ticked() {}
    // The wait between a level won and the next one built.
    virtual uint64_t nextLevelDelayMs() const { return NEXT_LEVEL_DELAY_MS; }

    // --- the skeleton's steps
    virtual void loadLevel();
    void loadNextLevel();
    virtual void startAction();
    // The one-second step; a minigame with its own end of level replaces it.
    virtual void timer();

    // A late step's change of status: while the player's pause holds the game the new status
    // waits in previousStatus for resume, so no play begins behind the quit question.
    void setStatus(MinigameStatus status);
    // An immediate change, for steps the player's own action caused.
    void forceStatus(MinigameStatus status) { m_status = status; }
    bool isOver() const { return m_status == MinigameStatus::Over; }
    // A tap on the board counts only while play is on.
    bool acceptsTaps() const {
        return m_status != MinigameStatus::Paused && m_status != MinigameStatus::Over;
    }

    void sendEvent(const char* type, bool withScore, std::optional<int> level = std::nullopt,
                   bool complete = false);
    void sendGameOver(bool complete);
    void addScore(int points) { m_score += points; }

    engine::App& app() const { return m_services.app; }
    engine::Display& display() const;
    engine::Random& random() const;
    SpritesManager& sprites() const { return m_services.sprites; }
    SoundManager& sound() const { return m_services.sound; }
    PersistentDataManager& store() const { return m_services.store; }
    engine::Device& device() const;

    MinigameServices m_services;
    // Everything the minigame starts runs in its scope: close() cancels it all.
    engine::Scope m_scope;
    engine::TimerGroup& m_timers = m_scope.timers();
    engine::TweenGroup& m_tweens = m_scope.tweens();
    engine::GroupPtr m_canvas;
    engine::GroupPtr m_board;
    int m_time = 0;

private:
    MinigameStatus m_status = MinigameStatus::Initialised;
    MinigameStatus m_previousStatus = MinigameStatus::Initialised;
    bool m_pausedByPlayer = false;
    bool m_closed = false;
    bool m_startTextShowing = false;
    // Play of the current level has begun: a second start of the same level does nothing.
    bool m_levelStarted = false;
    int m_score = 0;
    int m_levelId = 1;
    engine::TimerId m_clock = 0;
    engine::TimerId m_startTimer = 0;
    engine::TimerId m_nextLevelTimer = 0;
};

}  // namespace quivera
