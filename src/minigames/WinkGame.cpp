/*
 * Runs the face-tapping game on top of the Minigame base. Loading a level fills the board with
 * cells from a new WinkLib::Lib, and once play is running each cell changes its own face by timer.
 * Taps turn a cell's score into points and into the count of winks caught, while the Lib counts
 * the winks shown. The two counts feed the bottom panel on each frame and decide the level when
 * its time runs out. Emitters belong to cells, so they must be removed before the grid that leads
 * to them is cleared.
 */
#include "minigames/WinkGame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "engine/display/Display.h"
#include "engine/widget/PressedLook.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "ui/UiText.h"

namespace quivera {

namespace {

// The host draws the canvas this far down, below its game bar.
constexpr float HOST_SHIFT = 80;
constexpr float COUNTS_X = -111;   // the centre of the counts' plate, from the screen's centre
constexpr float LABEL_Y = -22.5f;  // the target's percentage above the marker's centre

struct Burst {
    const char* type;
    int count;  // particles in one burst
    uint64_t ms;
};
// A burst is attached as a rate and a length: 10 particles in 300 ms make 10 x 1000 / 300 = 33.3 a
// second. A frown sends out three kinds of 5, so 15 in all.
constexpr Burst KISS_BURST[] = {{"Kiss", 10, 300}, {"Heart", 10, 300}};
constexpr Burst FROWN_BURST[] = {{"morti1", 5, 200}, {"morti2", 5, 200}, {"morti3", 5, 200}};

// Every picture of the bursts is a frame of the game's sheet, so that a burst goes out as one
// draw call.
engine::ParticleType particle(const char* name, const engine::ImageSheetPtr& sheet,
                              const char* frame, float speed, float variation, float radius,
                              float startAlpha, uint64_t lifeMs) {
    engine::ParticleType t;
    t.name = name;
    t.sheet = sheet;
    // Without the sheet the frame falls back to 0, so a type can still be defined.
    t.frame = sheet ? sheet->frameIndex(frame) : 0;
    t.width = t.height = 20;
    t.speed = speed;
    t.speedVariation = variation;
    t.spread = 360;
    t.emissionRadius = radius;
    t.startAlpha = startAlpha;
    t.lifeMs = lifeMs;
    t.startScale = 0.1f;
    t.endScale = 1;
    return t;
}

}  // namespace

WinkGame::WinkGame(const MinigameServices& services)
    : Minigame(services, GAME_ID, "wink"),
      m_particles(app().frameClock(), &display().textures(),
                  static_cast<uint64_t>(random().random(1, 1 << 30))) {}

// The frame step captures this and uses m_particles, a member destroyed before the base class, so
// the step has to go first.
WinkGame::~WinkGame() {
    m_scope.frames().removeAll();
    m_particles.clear();
}

// A row has one gap more than it has cells, for both edges. At a visible width of 320, four
// columns give (320 - 25) / 4 = 73.75, floored to 73; rounding down keeps the row within the
// screen. gridW must not be 0.
float WinkGame::cellSize(float visibleWidth, int gridW) {
    return std::floor((visibleWidth - GAP * (gridW + 1)) / gridW);
}

// Holes are left out. The pointers are borrowed from m_grid and last only as long as the cells it
// holds.
std::vector<WinkLib::Cell*> WinkGame::cells() const {
    std::vector<WinkLib::Cell*> out;
    for (const auto& row : m_grid)
        for (const auto& c : row)
            if (c) out.push_back(c.get());
    return out;
}

// The old frame step and emitters go before anything is rebuilt. The panel is dropped because it
// hangs in the previous canvas, which makes loadLevel build another. Particle types have to be
// known before fillBoard attaches them by name.
engine::GroupPtr WinkGame::init(int levelId) {
    m_scope.frames().removeAll();
    removeEmitters();
    m_particles.clear();
    m_cellsRunning = false;
    m_targetSuccess = 0;
    m_panel.reset();
    defineParticles();
    engine::GroupPtr canvas = Minigame::init(levelId);
    // Play does not begin here: the board stays paused, and its cells idle, until startAction.
    forceStatus(MinigameStatus::Paused);
    m_scope.frames().add([this](const engine::FrameEvent&) {
        updateProgress();
        m_particles.update();
    });
    return canvas;
}

void WinkGame::defineParticles() {
    const SheetRecord* wink = sprites().loadSheet("wink");
    const engine::ImageSheetPtr sheet = wink ? wink->imageSheet : nullptr;
    m_particles.defineType(particle("Kiss", sheet, "kiss", 70, 95, 5, 0, 1000));
    m_particles.defineType(particle("Heart", sheet, "heart", 95, 15, 30, 1, 1000));
    m_particles.defineType(particle("morti1", sheet, "angry1", 70, 85, 10, 0, 800));
    m_particles.defineType(particle("morti2", sheet, "cloud1", 70, 85, 10, 0, 800));
    m_particles.defineType(particle("morti3", sheet, "cloud3", 70, 85, 10, 0, 800));
}

void WinkGame::buildPanel() {
    engine::Display& d = display();
    const float cx = engine::Display::contentCenterX;
    // Positions here are inside the canvas, which the host shifts down, so the shift is taken off
    // the screen's bottom edge. With an origin of 0 and a height of 480, bottom is 400 and the
    // panel's centre lies at 369.
    const float bottom = d.screenOriginY() + d.actualContentHeight() - HOST_SHIFT;
    const float y = bottom - PANEL_HEIGHT / 2;
    const float barY = y + 2;  // the leds' centre line lies 2 below the frame's centre

    m_panel = d.newGroup(m_canvas.get());
    m_panel->name = "winkPanel";
    sprites().newImageRect(m_panel.get(), "wink", "bottom_bar", cx, y);

    m_ledBar = common::createLedBar(LEDS_WIDTH, LED_HEIGHT, 0);
    m_ledBar->name = "winkProgress";
    m_ledBar->x = cx + X0;
    m_ledBar->y = barY - LED_HEIGHT / 2;
    m_panel->insert(m_ledBar);

    // The picture and label sit at fixed places inside this group, so a new target moves only the
    // group's x. It is added after the leds and so is drawn over them.
    m_marker = d.newGroup(m_panel.get());
    m_marker->name = "targetMarker";
    m_marker->y = barY;
    sprites().newImageRect(m_marker.get(), "wink", "target_bar", 0.f, 0.f);
    m_targetLabel = ui::newLabel(d, m_marker.get(), "", "Orbitron-Bold", 10);
    m_targetLabel->y = LABEL_Y;
    m_targetLabel->setFillColor(0.25f, 0.15f, 0.05f);

    // The caught count ends 4 left of the slanted rule and the shown count begins 4 right of it,
    // so both grow away from it as digits are added.
    m_caughtText =
        ui::newLabel(d, m_panel.get(), "0", "Orbitron-Bold", 24, engine::TextAlign::Right);
    m_caughtText->x = cx + COUNTS_X - 4;
    m_caughtText->y = barY;
    auto rule = d.newRect(m_panel.get(), cx + COUNTS_X, barY, 2, 24);
    rule->setFillColor(1, 1, 1, 0.5f);
    rule->rotation = 15;
    m_shownText = ui::newLabel(d, m_panel.get(), "0", "Orbitron-Bold", 24, engine::TextAlign::Left);
    m_shownText->x = cx + COUNTS_X + 4;
    m_shownText->y = barY;
}

// Pending changes and emitters are reached through the present cells, so both are cleared before
// the base call leads to a new grid. The label and marker come after it, because fillBoard sets
// the target percentage they show. A target of 50 puts the marker at -61 + 197 x 0.5 = 37.5 from
// the centre.
void WinkGame::loadLevel() {
    stopCells();
    removeEmitters();
    Minigame::loadLevel();
    if (!m_panel) buildPanel();
    m_targetLabel->setText(std::to_string(m_targetSuccessPercentage) + "%");
    m_marker->x = engine::Display::contentCenterX + markerX(m_targetSuccessPercentage);
    updateProgress();
    // Between levels the game waits paused until play begins.
    if (status() == MinigameStatus::Initialised) setStatus(MinigameStatus::Paused);
}

void WinkGame::fillBoard() {
    const WinkLevel& l = level();
    engine::Display& d = display();
    // A new Lib for each board starts the count of winks shown at 0, in step with the caught count
    // reset below.
    m_lib =
        std::make_shared<WinkLib::Lib>(WinkLib::Kit{d, m_timers, m_tweens, random()}, l.symbols);
    m_targetSuccess = 0;
    m_targetSuccessPercentage = l.targetSuccessPercentage;
    m_numSymbols = WinkLevels::cellCount(l);
    m_grid.clear();

    m_cardSize = cellSize(d.actualContentWidth(), l.gridW);
    const float s = m_cardSize;
    // The board's origin is the centre of the first cell, so column j lies (j - 1) x (s + GAP) to
    // its right.
    m_board->x = s / 2 + GAP + d.screenOriginX();
    m_board->y = s / 2 + GAP;
    std::array<engine::Group*, 3> layers{};
    for (size_t f = 0; f < layers.size(); ++f) {
        engine::GroupPtr layer = d.newGroup(m_board.get());
        layer->name = std::string("faces_") + l.symbols[f].name;
        layers[f] = layer.get();
    }
    for (int i = 1; i <= l.gridH; ++i) {
        std::vector<WinkLib::CellPtr> row;
        for (int j = 1; j <= l.gridW; ++j) {
            // Row 2, column 2 of a 3-wide board reads digit (2 - 1) x 3 + 1 = 4, counted from 0. A
            // hole still gets a null entry, which keeps columns aligned in m_grid.
            if (l.gridShape[(i - 1) * l.gridW + (j - 1)] <= '0') {
                row.push_back(nullptr);
                continue;
            }
            WinkLib::CellPtr cell =
                m_lib->newCell(WinkLib::DESIGN_SIZE, WinkLib::DESIGN_SIZE, layers);
            cell->name = "cella" + std::to_string(i) + "_" + std::to_string(j);
            cell->i = i;
            cell->j = j;
            cell->place((j - 1) * (s + GAP), (i - 1) * (s + GAP), s / WinkLib::DESIGN_SIZE);
            // The handlers are stored in the cell itself, so they capture a plain pointer; a
            // shared one would make the cell keep itself alive.
            WinkLib::Cell* raw = cell.get();
            cell->onTap = [this, raw](const engine::TapEvent&) {
                onCellTap(*raw);
                return true;
            };
            // The faces lie in the board's layers, outside the cell: a press shades them.
            for (const auto& f : cell->faces)
                if (f) engine::addPressedLook(*f, {.scale = 1});
            cell->onPressed = [raw](bool pressed) {
                for (const auto& f : raw->faces)
                    if (f && f->onPressed) f->onPressed(pressed);
            };
            m_board->insert(cell);
            // Bursts go into the board, over the cells, and go with it.
            cell->kissEmitter = m_particles.createEmitter(cell);
            for (const Burst& b : KISS_BURST)
                m_particles.attach(cell->kissEmitter, b.type, b.count * 1000.f / b.ms, b.ms);
            cell->frownEmitter = m_particles.createEmitter(cell);
            for (const Burst& b : FROWN_BURST)
                m_particles.attach(cell->frownEmitter, b.type, b.count * 1000.f / b.ms, b.ms);
            row.push_back(cell);
        }
        m_grid.push_back(std::move(row));
    }
}

// Setting the ids to 0 makes a second call harmless to later bursts, since burst skips an emitter
// of 0.
void WinkGame::removeEmitters() {
    for (WinkLib::Cell* c : cells()) {
        m_particles.removeEmitter(c->kissEmitter);
        m_particles.removeEmitter(c->frownEmitter);
        c->kissEmitter = c->frownEmitter = 0;
    }
}

// After the end of the game the same action closes it. The m_cellsRunning test stops a repeated
// start from dealing new faces, which would also add to the winks shown.
void WinkGame::startAction() {
    if (isOver()) {
        close();
        return;
    }
    Minigame::startAction();
    // Behind the quit question the cells wait for resume.
    if (status() == MinigameStatus::Running && !m_cellsRunning) startCells();
}

void WinkGame::startCells() {
    if (!m_lib) return;
    m_cellsRunning = true;
    for (WinkLib::Cell* c : cells()) c->update();
}

// Faces stay as they are; only their next change is cancelled.
void WinkGame::stopCells() {
    m_cellsRunning = false;
    for (WinkLib::Cell* c : cells()) c->cancelChange();
}

// A change that falls due while the Lib is paused returns without scheduling another, so the
// cells' chains of changes die out. Clearing m_cellsRunning records that they need starting again.
// If the base did not take the pause as the player's, nothing here changes.
void WinkGame::pause() {
    Minigame::pause();
    if (!isPausedByPlayer()) return;
    if (m_lib) m_lib->isPaused = true;
    m_cellsRunning = false;
}

void WinkGame::resume() {
    if (!isPausedByPlayer()) return;
    Minigame::resume();
    // The flag must be cleared before startCells, because a paused Lib makes every update return
    // at once.
    if (m_lib) m_lib->isPaused = false;
    // Every cell gets a fresh face, but only once play is on: a board still waiting for its
    // start would show winks nobody can tap yet.
    if (status() == MinigameStatus::Running) startCells();
}

void WinkGame::close() {
    Minigame::close();
    stopCells();
    m_scope.frames().removeAll();
    m_particles.clear();
}

// The score is taken and zeroed first, so a second tap on the same wink finds 0 and, as the face
// is not idle, does nothing but set the timer again. A wink adds 10 points and one catch; a frown
// costs 5 points and one catch, though catches never drop below 0.
void WinkGame::onCellTap(WinkLib::Cell& cell) {
    if (status() != MinigameStatus::Running) return;
    const int s = cell.score;
    cell.score = 0;  // a wink counts once
    engine::Image* face = cell.shownFace();
    if (s > 0) {
        m_targetSuccess += 1;
        sound().playSoundEffect(EVENT_DINNER_CUSTOMER_OK);
        if (face) face->setFillColor(WINK_TINT);
        burst(cell.kissEmitter);
    } else if (s == 0 && cell.showing == WinkLevels::IDLE) {
        if (face) face->setFillColor(IDLE_TINT);
    } else if (s < 0) {
        m_targetSuccess = std::max(0, m_targetSuccess - 1);
        sound().playSoundEffect(EVENT_FASHION_KO);
        if (face) face->setFillColor(FROWN_TINT);
        burst(cell.frownEmitter);
    }
    if (s != 0) {
        addScore(s);
        sendEvent(MinigameEvent::PROGRESS, true);
    }
    std::weak_ptr<engine::DisplayObject> self = cell.shared_from_this();
    WinkLib::Cell* raw = &cell;
    // The tint stays for 600 ms, then setSymbol brings back a white idle face. The board may be
    // replaced in that time, so the weak pointer is tested before the raw one is used.
    m_timers.after(BACK_TO_IDLE_MS, [self, raw] {
        if (!self.expired()) raw->setSymbol(WinkLevels::IDLE);
    });
}

void WinkGame::burst(uint64_t emitter) {
    if (emitter) m_particles.start(emitter);
}

// Runs on every frame, so the counts are set only when their text differs. Before the first wink
// total is 0, and the division is skipped.
void WinkGame::updateProgress() {
    if (!m_ledBar) return;
    const int total = targetTotal();
    const double fraction = total > 0 ? static_cast<double>(m_targetSuccess) / total : 0;
    m_ledBar->update(fraction);
    const std::string caught = std::to_string(m_targetSuccess);
    const std::string shown = std::to_string(total);
    if (m_caughtText->text() != caught) m_caughtText->setText(caught);
    if (m_shownText->text() != shown) m_shownText->setText(shown);
    // In whole numbers, so a share exactly on the target is enough.
    const bool enough = total > 0 ? 100 * m_targetSuccess >= m_targetSuccessPercentage * total
                                  : m_targetSuccessPercentage <= 0;
    m_caughtText->setFillColor(enough ? CAUGHT_ENOUGH : CAUGHT_SHORT);
}

void WinkGame::timer() {
    if (status() != MinigameStatus::Running) return;
    m_time = std::max(0, m_time - 1);
    // The tick goes out before the level is judged, so the host also hears of 0 seconds left.
    sendEvent(MinigameEvent::TICK, false);
    if (m_time == 0) endLevel();
}

// Compares by multiplying, which avoids rounding: 7 of 9 against a target of 70 gives 700 >= 630
// and wins, while 6 of 9 gives 600 and loses.
void WinkGame::endLevel() {
    stopCells();
    const int total = targetTotal();
    // A level in which no wink was shown is lost, whatever its target.
    if (total > 0 && 100 * m_targetSuccess >= m_targetSuccessPercentage * total) {
        // For 7 of 9 the bonus is 7000 / 9 = 777 points. It is added before the event, so the
        // reported score includes it.
        addScore(1000 * m_targetSuccess / total);  // floor(10 x the share in percent)
        // Outside Running, timer and onCellTap both return at once, so the finished level takes no
        // more ticks or taps.
        forceStatus(MinigameStatus::Paused);
        sendEvent(MinigameEvent::LEVEL_UP, true, levelId() + 1);
        loadNextLevel();
    } else {
        sendGameOver(false);
    }
}

}  // namespace quivera
