/*
 * Builds a door as a group of up to three images and moves its leaf between shut and open. newCell
 * assembles the parts, open and close check the status and pass the target corners to swing, and
 * swing marks the door busy until its tween ends. showOpen skips the movement and sets the end
 * state directly.
 */
#include "minigames/DoorsLib.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/display/Display.h"
#include "engine/display/Transition.h"
#include "managers/SpritesManager.h"

namespace quivera::DoorsLib {

DoorPtr newCell(const DoorKit& kit, const std::string& name, float width, float height) {
    auto door = std::make_shared<Door>(kit);
    door->name = "cella";
    door->face = name;
    door->doorWidth = width;
    door->doorHeight = height;
    door->style = static_cast<int>(kit.random.random(1, STYLES));
    const std::string d = std::to_string(door->style);
    // Parts are added from back to front, so the closed leaf covers the picture.
    door->back = kit.sprites.newImageRect(door.get(), SHEET, "back_" + d, 0.f, 0.f, width, height);
    if (name != EMPTY) {
        const auto file = kit.documents / (name + ".png");
        // With the error code, exists reports a failed lookup as false instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(file, ec))
            door->picture = kit.display.newImage(door.get(), file.string());
        if (door->picture) {
            door->picture->name = "face";
            const float w = door->picture->width(), h = door->picture->height();
            if (w > 0 && h > 0) {
                const float fit = FACE_FIT * std::min(width, height);
                // The smaller ratio keeps the whole picture inside the fit: on a 100-point door, a
                // 200 x 100 picture gives min(0.35, 0.7) and becomes 70 x 35.
                const float k = std::min(fit / w, fit / h);
                door->picture->setSize(w * k, h * k);
            }
        }
    }
    door->front =
        kit.sprites.newImageRect(door.get(), SHEET, "front_" + d, 0.f, 0.f, width, height);
    if (door->back) door->back->name = "doorBack";
    if (door->front) door->front->name = "doorFront";
    return door;
}

// For a 100 x 100 door the right edge ends 20 points left of the hinge and 140 high.
engine::CornerOffsets Door::openPath(float w, float h) {
    // The right edge passes the hinge and grows as it comes towards the viewer.
    return {.x3 = -1.2f * w, .y3 = 0.2f * h, .x4 = -1.2f * w, .y4 = -0.2f * h};
}

bool Door::open(uint64_t delayMs) {
    if (status != CLOSED) return false;
    swing(openPath(doorWidth, doorHeight), delayMs, OPEN);
    return true;
}

bool Door::close() {
    if (status != OPEN) return false;
    swing({}, 0, CLOSED);
    return true;
}

void Door::showOpen() {
    if (m_swing) m_kit.tweens.cancel(m_swing);
    m_swing = 0;
    if (front) front->path = openPath(doorWidth, doorHeight);
    status = OPEN;
}

void Door::swing(const engine::CornerOffsets& to, uint64_t delayMs, const char* endStatus) {
    // Busy covers the delay too, so a door waiting its turn in a sequence refuses further calls to
    // open or close.
    status = BUSY;
    if (m_swing) m_kit.tweens.cancel(m_swing);
    m_swing = 0;
    if (!front) {  // no leaf to move: the door changes at once
        status = endStatus;
        return;
    }
    // The tween may finish after the door is gone, so the callback checks the weak pointer before
    // touching any member.
    std::weak_ptr<engine::DisplayObject> self = shared_from_this();
    m_swing = engine::transition::to(m_kit.tweens, front,
                                     {.time = flipTime,
                                      .delay = delayMs,
                                      .transition = engine::Easing::InExpo,
                                      .x1 = to.x1,
                                      .y1 = to.y1,
                                      .x2 = to.x2,
                                      .y2 = to.y2,
                                      .x3 = to.x3,
                                      .y3 = to.y3,
                                      .x4 = to.x4,
                                      .y4 = to.y4,
                                      .onComplete = [this, self, endStatus] {
                                          if (self.expired()) return;
                                          status = endStatus;
                                          m_swing = 0;
                                      }});
}

}  // namespace quivera::DoorsLib
