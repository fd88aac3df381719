// The faces of the flirting game: a cell holds one picture per face and cross-fades between
// them; the cells of a level share their faces, the thresholds that pick one at a change, the
// count of winks shown and whether the game is paused.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Timers.h"
#include "engine/core/Tweens.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "minigames/WinkLevels.h"

namespace engine {
class Display;
class Random;
}  // namespace engine

namespace quivera::WinkLib {

inline constexpr uint64_t FADE_MS = 250;
inline constexpr float DESIGN_SIZE = 100;

// What the cells need from their owner: its timers and tweens (cancelled with it).
struct Kit {
    engine::Display& display;
    engine::TimerGroup& timers;
    engine::TweenGroup& tweens;
    engine::Random& random;
};

class Cell;
using CellPtr = std::shared_ptr<Cell>;

// Shared by every cell of the current level.
class Lib : public std::enable_shared_from_this<Lib> {
public:
    Lib(Kit kit, const std::array<WinkFace, 3>& symbols);

    // The face (1 to 3) for a draw r from 1 to 100: 1 + the thresholds below r.
    int faceFor(int r) const;
    // A cell width x height showing the idle face. Given layers (one per face, shared by the
    // cells of a board), its faces go into them rather than into the cell: the cells never
    // overlap, so the board draws the same picture with the faces of one mood in a row, one
    // texture after another instead of a change of texture at nearly every face.
    CellPtr newCell(float width, float height, const std::array<engine::Group*, 3>& layers = {});

    Kit kit;
    std::array<WinkFace, 3> symbols;
    // Cumulative probabilities x 100, rounded so 0.6 + 0.4 reaches exactly 100.
    std::array<int, 3> thresholds{};
    int targetTotal = 0;  // winks shown in this level
    bool isPaused = false;
};

class Cell : public engine::Group {
public:
    explicit Cell(std::shared_ptr<Lib> lib) : m_lib(std::move(lib)) {}

    // A fresh face drawn by the thresholds and the next change scheduled; nothing while paused.
    void update();
    // Shows face (1 to 3): it fades in untinted, the others fade out; a wink is counted shown.
    void setSymbol(int face);
    // Replaces (and cancels) the pending change.
    void scheduleChange(uint64_t delayMs);
    void cancelChange();
    bool hasPendingChange() const { return m_change != 0; }
    // The picture of the face on show.
    engine::Image* shownFace() const { return faces[showing - 1].get(); }
    // Puts the cell, and its faces kept in the board's layers, at x, y at this scale.
    void place(float x, float y, float scale);

    int showing = WinkLevels::IDLE;
    int changes = 0;  // faces drawn by update
    int score = 0;    // of the face on show; 0 once tapped
    int i = 0, j = 0;
    std::array<engine::ImagePtr, 3> faces;
    // The owner's particle emitters of this cell.
    uint64_t kissEmitter = 0, frownEmitter = 0;

private:
    std::shared_ptr<Lib> m_lib;
    engine::TimerId m_change = 0;
    std::array<engine::TweenId, 3> m_fades{};
};

}  // namespace quivera::WinkLib
