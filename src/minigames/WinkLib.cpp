/*
 * Deals the faces and keeps each cell changing. A Lib holds what the cells of one board share: the
 * face chances, the pause flag and the count of winks shown. A cell's update draws a face, shows
 * it through setSymbol and schedules the next update, so the chain runs until it is cancelled or
 * the Lib is paused.
 */
#include "minigames/WinkLib.h"

#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/display/Display.h"
#include "engine/display/Rect.h"
#include "engine/display/Transition.h"

namespace quivera::WinkLib {

// Turns the chances into running percentages: 0.5, 0.4 and 0.1 become 50, 90 and 100. Rounding
// absorbs the small errors of binary fractions.
Lib::Lib(Kit k, const std::array<WinkFace, 3>& s) : kit(k), symbols(s) {
    double sum = 0;
    for (size_t f = 0; f < symbols.size(); ++f) {
        sum += symbols[f].probability;
        thresholds[f] = static_cast<int>(std::lround(sum * 100));
    }
}

// Counts the thresholds below r: with 50, 90 and 100, a draw of 50 gives face 1, 51 gives 2 and 91
// gives 3. The cap holds the result at the last face should the chances add up to less than 1.
int Lib::faceFor(int r) const {
    int face = 1;
    for (int t : thresholds) face += t < r;
    return std::min(face, static_cast<int>(symbols.size()));
}

CellPtr Lib::newCell(float width, float height, const std::array<engine::Group*, 3>& layers) {
    auto cell = std::make_shared<Cell>(shared_from_this());
    for (size_t f = 0; f < symbols.size(); ++f) {
        const std::string file = std::string("images/") + symbols[f].name + ".png";
        engine::Group* into = layers[f] ? layers[f] : cell.get();
        engine::ImagePtr img = kit.display.newImageRect(into, file, width, height);
        if (!img) continue;
        img->name = symbols[f].name;
        // Only the idle face starts visible, in line with the state set at the end.
        img->alpha = f == 0 ? 1 : 0;
        cell->faces[f] = img;
    }
    if (layers[0] || layers[1] || layers[2]) {
        // Taps land on the cell as they did on its faces.
        engine::RectPtr area = kit.display.newRect(cell.get(), 0, 0, width, height);
        area->name = "tapArea";
        area->alpha = 0;
        area->isHitTestable = true;
    }
    cell->showing = WinkLevels::IDLE;
    cell->score = symbols[0].score;
    return cell;
}

// Faces in a shared layer do not follow the cell, so they get its position and scale themselves.
// Faces inside the cell are skipped, or they would be moved and scaled twice.
void Cell::place(float px, float py, float scale) {
    x = px, y = py;
    xScale = yScale = scale;
    for (const auto& f : faces) {
        if (!f || f->parent() == this) continue;
        f->x = px, f->y = py;
        f->xScale = f->yScale = scale;
    }
}

void Cell::update() {
    if (m_lib->isPaused) return;
    changes += 1;
    const int face = m_lib->faceFor(static_cast<int>(m_lib->kit.random.random(1, 100)));
    setSymbol(face);
    const int d = m_lib->symbols[face - 1].duration;
    scheduleChange(static_cast<uint64_t>(m_lib->kit.random.random(d + 1, 2 * d)));
}

// Running fades are cancelled first, so two never pull at the same alpha. The incoming face is set
// back to white to clear a tap's tint. Each wink shown raises the total that the player's catches
// are measured against.
void Cell::setSymbol(int face) {
    showing = face;
    for (size_t f = 0; f < faces.size(); ++f) {
        if (m_fades[f]) m_lib->kit.tweens.cancel(m_fades[f]);
        m_fades[f] = 0;
        if (!faces[f]) continue;
        const bool on = static_cast<int>(f) == face - 1;
        if (on) faces[f]->setFillColor(1, 1, 1);
        m_fades[f] = engine::transition::to(m_lib->kit.tweens, faces[f],
                                            {.time = FADE_MS, .alpha = on ? 1.f : 0.f});
    }
    score = m_lib->symbols[face - 1].score;
    if (score > 0) m_lib->targetTotal += 1;
}

void Cell::scheduleChange(uint64_t delayMs) {
    cancelChange();
    std::weak_ptr<engine::DisplayObject> self = shared_from_this();
    m_change = m_lib->kit.timers.after(delayMs, [this, self] {
        if (self.expired()) return;
        // The id is cleared before update, which schedules again and would otherwise cancel a
        // timer that has already fired.
        m_change = 0;
        update();
    });
}

void Cell::cancelChange() {
    if (m_change) m_lib->kit.timers.cancel(m_change);
    m_change = 0;
}

}  // namespace quivera::WinkLib
