/*
 * Builds the cards and turns them by moving the corner offsets of their pictures. flip() records
 * the new side at once, squeezes the old picture to a line and opens the other after a delay of
 * the same length; status stays busy until that second tween completes. show() goes through flip()
 * when animated and otherwise puts both pictures straight into the state a finished turn leaves.
 */
#include "minigames/cardslib.h"

#include "engine/core/Log.h"
#include "engine/display/Transition.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"

namespace quivera::cardslib {

// The picture number picks the frame, so 3 takes front_3. Either picture may come back null and
// the card is still returned. The front starts collapsed to match upside, which begins as BACK.
CardPtr newCard(CardKit kit, int picture, const std::string& backFrame, float width, float height) {
    auto card = std::make_shared<Card>(kit);
    card->name = "cella";
    card->sym = picture;
    card->cardWidth = width;
    card->cardHeight = height;
    card->front = kit.sprites.newImageRect(card.get(), SHEET, "front_" + std::to_string(picture),
                                           0.f, 0.f, width, height);
    card->back = kit.sprites.newImageRect(card.get(), SHEET, backFrame, 0.f, 0.f, width, height);
    if (card->front) card->front->name = "cardFront";
    if (card->back) card->back->name = "cardBack";
    if (card->front) card->setCollapsed(*card->front);
    return card;
}

void Card::setFlat(engine::Image& side) {
    side.path = {};
}

void Card::setCollapsed(engine::Image& side) {
    // Corners 1 and 2 are the left edge, 3 and 4 the right. At 80 x 120 both edges move 40 to the
    // middle, and the right one loses 30 at each end, leaving 60.
    const float w = cardWidth, h = cardHeight;
    side.path = {.x1 = w / 2, .x2 = w / 2, .x3 = -w / 2, .y3 = -h / 4, .x4 = -w / 2, .y4 = h / 4};
}

bool Card::flip() {
    if (isBusy()) return false;
    const bool toFront = upside == BACK;
    // Changed at the start, so isFaceUp() already answers for the new side while the turn runs.
    upside = toFront ? FRONT : BACK;
    m_kit.sound.playSoundEffect(EVENT_FLIPCARD);
    engine::ImagePtr hide = toFront ? back : front;
    engine::ImagePtr show = toFront ? front : back;
    if (!hide || !show) return true;  // a picture is missing: the side changes without a turn
    status = STATUS_BUSY;
    const float w = cardWidth, h = cardHeight;

    hide->path = {};
    engine::transition::to(m_kit.tweens, hide,
                           {.time = flipTime,
                            .transition = engine::Easing::InExpo,
                            .x1 = w / 2,
                            .y1 = 0.f,
                            .x2 = w / 2,
                            .y2 = 0.f,
                            .x3 = -w / 2,
                            .y3 = -h / 4,
                            .x4 = -w / 2,
                            .y4 = h / 4});
    // The side to show opens from a line whose left edge is the short one.
    show->path = {.x1 = w / 2, .y1 = h / 4, .x2 = w / 2, .y2 = -h / 4, .x3 = -w / 2, .x4 = -w / 2};
    // The tween's end writes to this card, so a weak pointer checks that it still exists without
    // keeping it alive. shared_from_this() needs a card held by a shared_ptr, as newCard() makes
    // it.
    std::weak_ptr<engine::DisplayObject> self = shared_from_this();
    engine::transition::to(m_kit.tweens, show,
                           {.time = flipTime,
                            .delay = flipTime,
                            .transition = engine::Easing::OutExpo,
                            .x1 = 0.f,
                            .y1 = 0.f,
                            .x2 = 0.f,
                            .y2 = 0.f,
                            .x3 = 0.f,
                            .y3 = 0.f,
                            .x4 = 0.f,
                            .y4 = 0.f,
                            .onComplete = [this, self] {
                                if (!self.expired()) status = STATUS_IDLE;
                            }});
    return true;
}

bool Card::show(const std::string& side, bool animated) {
    // True during a turn towards this side as well, since flip() has already changed upside.
    if (upside == side) return true;
    if (animated) return flip();
    if (isBusy()) return false;
    upside = side;
    engine::ImagePtr shown = side == FRONT ? front : back;
    engine::ImagePtr hidden = side == FRONT ? back : front;
    if (shown) setFlat(*shown);
    if (hidden) setCollapsed(*hidden);
    return true;
}

bool Card::showFront(bool animated) {
    return show(FRONT, animated);
}
bool Card::showBack(bool animated) {
    return show(BACK, animated);
}

}  // namespace quivera::cardslib
