// The cards of the pairs game: a front picture under a back, turned over in two halves by
// pulling the corners of one side into a vertical line and opening the other from it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Tweens.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"

namespace quivera {

class SoundManager;
class SpritesManager;

namespace cardslib {

inline constexpr const char* FRONT = "FRONT";
inline constexpr const char* BACK = "BACK";
inline constexpr const char* STATUS_IDLE = "idle";
inline constexpr const char* STATUS_BUSY = "busy";
inline constexpr const char* SHEET = "cards";
inline constexpr uint64_t flipTime = 300;  // ms, one half of a turn

// What a card needs to turn: the owner's tweens (cancelled with it) and the flip sound.
struct CardKit {
    SpritesManager& sprites;
    SoundManager& sound;
    engine::TweenGroup& tweens;
};

class Card : public engine::Group {
public:
    explicit Card(CardKit kit) : m_kit(kit) {}

    // Turns the card to its other side; false (and nothing happens) while it is turning.
    bool flip();
    // Brings the card to that side: at once when not animated (false while turning), else as
    // flip(). True when it shows that side already.
    bool showFront(bool animated);
    bool showBack(bool animated);

    bool isBusy() const { return status == STATUS_BUSY; }
    bool isFaceUp() const { return upside == FRONT; }

    int sym = 0;
    int i = 0, j = 0;
    std::string upside = BACK;
    std::string status = STATUS_IDLE;
    float cardWidth = 0, cardHeight = 0;
    engine::ImagePtr front, back;

    void setFlat(engine::Image& side);
    // The hidden side as a turn leaves it: a vertical line, the right edge half as tall.
    void setCollapsed(engine::Image& side);

private:
    bool show(const std::string& side, bool animated);

    CardKit m_kit;
};
using CardPtr = std::shared_ptr<Card>;

// A card showing its back, idle; picture from 1 to 17, the back frame's name ("back").
CardPtr newCard(CardKit kit, int picture, const std::string& backFrame, float width, float height);

}  // namespace cardslib
}  // namespace quivera
