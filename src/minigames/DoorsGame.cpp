/*
 * Plays a memory game stage by stage: a board is dealt, its faces are shown and shut again, and
 * taps are judged until the stage is won or lost. fillBoard builds the doors, startAction runs the
 * reveal and then hands over to the base class, and checkMove or lose decides what follows. A won
 * stage goes through loadNextStage, which stays on the level while it has lengths left. The lists
 * of faces, opened doors and right doors hold plain pointers to the grid's doors, so they are
 * emptied together with it.
 */
#include "minigames/DoorsGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/display/Display.h"
#include "engine/widget/PressedLook.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "utilities/utils.h"

namespace quivera {

namespace {
constexpr float RING_MARGIN = 4, RING_WIDTH = 3;
constexpr engine::Color RING_COLOR{0.15f, 0.88f, 1, 1};  // the cyan neon
}  // namespace

DoorsGame::DoorsGame(const MinigameServices& services) : Minigame(services, GAME_ID, "doors") {}

// Neighbours share the gap between them, hence gridW + 1 gaps: a width of 320 with 5 columns gives
// (320 - 30) / 5 = 58.
float DoorsGame::cellSize(float visibleWidth, int gridW) {
    return std::floor((visibleWidth - GAP * (gridW + 1)) / gridW);
}

// Both arguments count from 1. Level 3, stage 2 adds the 4 and 3 stages of the first two levels
// and returns 9.
int DoorsGame::stageNumber(int levelId, int subLevelIndex) {
    int n = 0;
    for (int l = 1; l < levelId; ++l)
        n += static_cast<int>(DoorsLevels::LEVELS[l - 1].lengths.size());
    return n + subLevelIndex;
}

engine::GroupPtr DoorsGame::init(int levelId) {
    m_subLevelIndex = 1;
    m_stageCounter = 0;
    m_stageTimer = 0;
    return Minigame::init(levelId);
}

DoorsLib::Door* DoorsGame::faceDoor(int sym) const {
    if (sym < 1 || sym > static_cast<int>(m_faceDoors.size())) return nullptr;
    return m_faceDoors[sym - 1];
}

void DoorsGame::fillBoard() {
    const DoorsLevel& l = level();
    engine::Display& d = display();
    m_doorsOpened.clear();
    m_doorsSymbols.clear();
    m_faceDoors.clear();
    m_faceNames.clear();
    m_grid.clear();
    m_rightDoors.clear();
    m_revealed = false;
    m_revealHeld = false;
    m_revealAwaitsText = false;
    m_numDoors = DoorsLevels::doorCount(l);
    m_currLength = std::min(l.lengths[m_subLevelIndex - 1], m_numDoors);
    // Counted from the stage's place, so a board built again behind a pause is not a new stage.
    m_stageCounter = stageNumber(levelId(), m_subLevelIndex);

    // Faces are the housemates in list order; the last board asks for more faces than there are
    // housemates, so the pictures then come round again.
    std::vector<std::string> housemates;
    for (const Opponent& o : store().getOpponents()) housemates.push_back(o.name);
    for (int k = 0; k < m_currLength; ++k)
        m_faceNames.push_back(housemates.empty() ? std::string(DoorsLib::EMPTY)
                                                 : housemates[k % housemates.size()]);
    m_faceDoors.assign(m_currLength, nullptr);

    // The first m_currLength entries carry face numbers and the rest stay 0, a door without a
    // face: nine doors with 3 faces shuffle 1, 2, 3 and six zeros. The min above keeps the
    // numbering inside the deal.
    std::vector<int> deal(m_numDoors, 0);
    for (int k = 0; k < m_currLength; ++k) deal[k] = k + 1;
    utils::shuffle(deal, random());

    m_cardSize = cellSize(d.actualContentWidth(), l.gridW);
    const float s = m_cardSize;
    m_board->x = s / 2 + GAP + d.screenOriginX();
    m_board->y = s / 2 + GAP;

    DoorsLib::DoorKit kit{sprites(), d, m_tweens, random(), device().documentsDirectory()};
    size_t next = 0;
    for (int i = 1; i <= l.gridH; ++i) {
        std::vector<DoorsLib::DoorPtr> row;
        for (int j = 1; j <= l.gridW; ++j) {
            const char cell = l.gridShape[(i - 1) * l.gridW + (j - 1)];
            // A hole takes no entry from the deal but keeps its null in the row, so grid positions
            // still match columns.
            if (cell <= '0' || next >= deal.size()) {
                row.push_back(nullptr);
                continue;
            }
            const int sym = deal[next++];
            DoorsLib::DoorPtr door =
                DoorsLib::newCell(kit, sym ? m_faceNames[sym - 1] : DoorsLib::EMPTY,
                                  DoorsLib::DESIGN_SIZE, DoorsLib::DESIGN_SIZE);
            door->sym = sym;
            door->i = i;
            door->j = j;
            door->xScale = door->yScale = s / DoorsLib::DESIGN_SIZE;
            door->x = (j - 1) * (s + GAP);
            door->y = (i - 1) * (s + GAP);
            // The handler is stored in the door itself, so capturing a shared pointer there would
            // keep the door alive for good.
            DoorsLib::Door* raw = door.get();
            door->onTap = [this, raw](const engine::TapEvent&) {
                onDoorTap(*raw);
                return true;
            };
            engine::addPressedLook(*door, {.scale = 1});
            if (sym) {
                m_doorsSymbols.push_back({sym, i, j});
                m_faceDoors[sym - 1] = raw;
            }
            m_board->insert(door);
            row.push_back(door);
        }
        m_grid.push_back(std::move(row));
    }
}

void DoorsGame::startAction() {
    if (isOver()) {
        close();
        return;
    }
    // The stage is already on show (a resume and the host's start both asked for it).
    if (m_revealed) return;
    // Behind the quit question the faces would be shown to nobody: the board waits, and resume
    // starts it.
    if (isPausedByPlayer()) {
        m_revealHeld = true;
        return;
    }
    if (isStartTextShowing()) {
        m_revealAwaitsText = true;
        return;
    }
    m_revealHeld = false;
    m_revealAwaitsText = false;
    m_revealed = true;
    forceStatus(MinigameStatus::ShowingFaces);
    m_currMode = random().random(0, 1) ? SEQUENCE : PATTERN;
    const uint64_t step = m_currMode == SEQUENCE ? SEQUENCE_STEP_MS : 0;
    for (int k = 1; k <= m_currLength; ++k)
        if (DoorsLib::Door* door = faceDoor(k)) door->open((k - 1) * step);
    // Sequence faces open 500 ms apart and the wait is stretched to match: 4 faces start at 0,
    // 500, 1000 and 1500 ms and all shut at 3500, so the last gets its full openTime. A pattern
    // opens together and shuts at 2000.
    m_timers.after(openTime + step * (m_currLength - 1), [this] {
        closeAll();
        // Play and its clock begin together, so the reveal costs no part of a second.
        Minigame::startAction();
    });
}

// Going through startAction again repeats its checks, so a reveal freed from the text is still
// held if the player has paused meanwhile.
void DoorsGame::startTextGone() {
    if (!m_revealAwaitsText) return;
    m_revealAwaitsText = false;
    startAction();
}

void DoorsGame::closeAll() {
    for (const auto& row : m_grid)
        for (const auto& door : row)
            if (door) door->close();
}

// A tap counts only while Running, and open() refuses a door still swinging or already open, so
// such a tap costs nothing. An empty door is not added to m_doorsOpened, whose size is then
// already the number of right doors; checkMove subtracts one because the wrong door is in the list
// by then.
void DoorsGame::onDoorTap(DoorsLib::Door& door) {
    if (status() != MinigameStatus::Running) return;
    if (!door.open()) return;
    sound().playSoundEffect(EVENT_FLIPCARD);
    if (!door.hasFace()) {
        lose(static_cast<int>(m_doorsOpened.size()), false, &door);
        return;
    }
    m_doorsOpened.push_back(&door);
    checkMove();
}

bool DoorsGame::checkMove() {
    if (m_doorsOpened.empty()) return false;
    bool right = true;
    if (m_currMode == PATTERN) {
        right = m_doorsOpened.back()->hasFace();
    } else {
        // By picture, so two doors showing the same housemate on the last board are alike.
        for (size_t p = 0; p < m_doorsOpened.size() && right; ++p)
            right = p < m_faceNames.size() && m_doorsOpened[p]->hasFace() &&
                    m_doorsOpened[p]->face == m_faceNames[p];
    }
    if (!right) {
        lose(static_cast<int>(m_doorsOpened.size()) - 1, true, m_doorsOpened.back());
        return false;
    }
    if (static_cast<int>(m_doorsOpened.size()) >= m_currLength) {
        // Time left is worth more on higher levels: level 2 with 12 seconds left adds 100 + 2 * 12
        // = 124.
        addScore(LEVEL_SCORE + levelId() * m_time);
        forceStatus(MinigameStatus::StageWon);
        m_timers.after(LEVEL_UP_DELAY_MS, [this] {
            sendEvent(MinigameEvent::LEVEL_UP, true, m_stageCounter + 1);
            loadNextStage();
        });
    }
    return true;
}

void DoorsGame::ticked() {
    if (m_time == 0 && status() == MinigameStatus::Running)
        lose(static_cast<int>(m_doorsOpened.size()), false, nullptr);
}

// In a sequence the missed door is face correct + 1, and faceDoor gives null if there is none.
// wrong is null when time ran out. The doors to show stay in m_rightDoors because the delayed
// callback reads them again.
void DoorsGame::lose(int correct, bool complete, DoorsLib::Door* wrong) {
    forceStatus(MinigameStatus::Over);  // taps and the clock stop here
    m_rightDoors.clear();
    if (m_currMode == SEQUENCE) {
        if (DoorsLib::Door* next = faceDoor(correct + 1)) m_rightDoors.push_back(next);
    } else {
        for (int k = 1; k <= m_currLength; ++k)
            if (DoorsLib::Door* d = faceDoor(k);
                d &&
                std::find(m_doorsOpened.begin(), m_doorsOpened.end(), d) == m_doorsOpened.end())
                m_rightDoors.push_back(d);
    }
    const float side = m_cardSize + RING_MARGIN;
    for (DoorsLib::Door* d : m_rightDoors) {
        d->open();
        auto ring = display().newRoundedRect(m_board.get(), d->x, d->y, side, side, 6);
        ring->name = "rightDoorRing";
        ring->setFillColor(0, 0, 0, 0);
        ring->strokeWidth = RING_WIDTH;
        ring->strokeColor = RING_COLOR;
    }
    m_timers.after(LOST_REVEAL_MS, [this, complete, wrong] {
        sendGameOver(complete);
        close();
        // The close stops any swing: the result comes over the doors as they ended.
        if (wrong) wrong->showOpen();
        for (DoorsLib::Door* d : m_rightDoors) d->showOpen();
    });
}

void DoorsGame::loadNextStage() {
    if (isOver()) return;
    if (m_subLevelIndex < static_cast<int>(level().lengths.size())) {
        m_subLevelIndex += 1;
        setStatus(MinigameStatus::Initialised);
        // A nonzero id marks the stage as still due, which resume reads, so it is cleared before
        // the board is built.
        m_stageTimer = m_timers.after(NEXT_LEVEL_DELAY_MS, [this] {
            m_stageTimer = 0;
            loadLevel();
            start();
        });
        return;
    }
    // Reset before the level changes: index 4, the last stage of level 1, would lie past the three
    // lengths of level 2.
    m_subLevelIndex = 1;
    loadNextLevel();
    if (isOver()) close();
}

void DoorsGame::resume() {
    if (!isPausedByPlayer() || isOver()) return;
    // A stage still waiting to be built is built now, once; one built behind the question is
    // kept and only started.
    const bool stageDue = m_stageTimer != 0;
    if (stageDue) {
        m_timers.cancel(m_stageTimer);
        m_stageTimer = 0;
    }
    // startAction holds the reveal back while the player's pause lasts, so the base resume has to
    // come before start.
    Minigame::resume();
    if (stageDue) {
        loadLevel();
        start();
    } else if (m_revealHeld) {
        start();
    }
}

}  // namespace quivera
