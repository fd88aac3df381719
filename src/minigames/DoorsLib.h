// The doors of the secret-doors game: a frame, an optional face behind it and a leaf that swings
// open on its left hinge by pulling its right corners past that edge.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Tweens.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"

namespace engine {
class Display;
class Random;
}  // namespace engine

namespace quivera {

class SpritesManager;

namespace DoorsLib {

inline constexpr const char* CLOSED = "closed";
inline constexpr const char* OPEN = "open";
inline constexpr const char* BUSY = "busy";
inline constexpr const char* SHEET = "doors";
inline constexpr const char* EMPTY = "empty";  // the name for a door without a face
inline constexpr int STYLES = 9;
inline constexpr uint64_t flipTime = 500;  // ms, one swing
inline constexpr float FACE_FIT = 0.7f;    // of the door's design size
inline constexpr float DESIGN_SIZE = 100;

// What a door needs: the owner's tweens (cancelled with it), the sheet, the documents folder
// holding the housemates' pictures, and the draw of its style.
struct DoorKit {
    SpritesManager& sprites;
    engine::Display& display;
    engine::TweenGroup& tweens;
    engine::Random& random;
    std::filesystem::path documents;
};

class Door : public engine::Group {
public:
    explicit Door(DoorKit kit) : m_kit(std::move(kit)) {}

    // Swings the leaf open after delayMs; false (and nothing happens) while busy or open.
    bool open(uint64_t delayMs = 0);
    // Swings it shut, stopping a swing under way; false while busy or closed.
    bool close();
    // Shows the door wide open at once, stopping any swing (the door that ended a play).
    void showOpen();

    bool isClosed() const { return status == CLOSED; }
    bool isOpen() const { return status == OPEN; }
    bool hasFace() const { return sym != 0; }

    // The leaf's corner offsets when fully open.
    static engine::CornerOffsets openPath(float w, float h);

    std::string status = CLOSED;
    int sym = 0;
    int i = 0, j = 0;
    int style = 1;
    std::string face;  // the housemate's name, EMPTY on a door without one
    float doorWidth = 0, doorHeight = 0;
    engine::ImagePtr back, picture, front;

private:
    void swing(const engine::CornerOffsets& to, uint64_t delayMs, const char* endStatus);

    DoorKit m_kit;
    engine::TweenId m_swing = 0;
};
using DoorPtr = std::shared_ptr<Door>;

// A closed door w x h of a random style; name is a housemate's (whose "<name>.png" in the
// documents is shown behind the leaf) or EMPTY. A missing picture leaves the doorway bare.
DoorPtr newCell(const DoorKit& kit, const std::string& name, float width, float height);

}  // namespace DoorsLib
}  // namespace quivera
