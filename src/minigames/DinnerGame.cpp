/*
 * Runs a game in which dishes circle on belts and seated customers wait for one of them. Each belt
 * holds a ring of dish codes in foodOrder, and a fixed set of places slides over it, picking up
 * the next ring position on wrapping round. Dragging a dish empties its ring position, and a timer
 * fills it again after the drop. A clock calls step, which drains patience, seats customers and
 * ends the level, while drops reach customers through serve; both hand a finished customer to
 * leave. The timers and touch handlers find belts by index, so loadLevel stops and cancels them
 * before clearing the belts.
 */
#include "minigames/DinnerGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/display/Display.h"
#include "engine/display/Transition.h"
#include "managers/PersistentDataManager.h"
#include "managers/SoundManager.h"
#include "managers/SpritesManager.h"
#include "utilities/utils.h"

namespace quivera {

namespace {
constexpr const char* SHEET = "dinner";
constexpr float DISH_SIZE = 58;
constexpr float WISH_SIZE = 50;
constexpr float HOST_OFFSET = 80;  // the host puts the canvas this far down
constexpr float ROOM_W = 380, ROOM_H = 359;
constexpr float ROOM_BOTTOM = engine::Display::contentHeight - 170;
constexpr float TILE_W = 48;
constexpr engine::Color SILHOUETTE{0.42f, 0.38f, 0.5f, 1};
}  // namespace

// The names go over as a function rather than a list, so the active opponents are read from the
// store at the time it is called.
DinnerGame::DinnerGame(const MinigameServices& services)
    : Minigame(services, GAME_ID, "dinner"),
      m_customers(
          [this] {
              std::vector<std::string> names;
              for (const Opponent& o : store().getActiveOpponents()) names.push_back(o.name);
              return names;
          },
          random()) {}

// The belts' frame callbacks capture this, so they have to be removed before the object goes.
DinnerGame::~DinnerGame() {
    stopBelts();
}

// Looks the dish up by name, so code 7 asks for "food_7" and the empty code for "shadow". A sheet
// that fails to load or a missing name gives frame 0 rather than an error.
int DinnerGame::dishFrame(int code) const {
    SheetRecord* sheet = sprites().loadSheet(SHEET);
    if (!sheet) return 0;
    const std::string name =
        code == DinnerLevels::EMPTY_PLACE ? std::string("shadow") : "food_" + std::to_string(code);
    return sheet->getFrameIndex(name).value_or(0);
}

// A dish without a plated picture falls back to its plain food frame.
int DinnerGame::platedFrame(int code) const {
    SheetRecord* sheet = sprites().loadSheet(SHEET);
    if (!sheet) return 0;
    return sheet->getFrameIndex("plated_" + std::to_string(code)).value_or(dishFrame(code));
}

// Chooses between two ways of drawing the same dish. At full size and opacity it takes the plated
// frame, which includes its shadow, so the separate shadow is hidden. Still growing, say at alpha
// 0.5, it keeps the plain frame with the shadow visible beneath. An empty code or a hidden dish
// leaves just the shadow.
void DinnerGame::settlePlace(Place& place, int code) {
    const bool shown = place.dish && place.dish->isVisible && code != DinnerLevels::EMPTY_PLACE;
    // A dish still growing in keeps its own frame over the shadow; its tween settles it.
    const bool atRest =
        shown && place.dish->alpha == 1 && place.dish->xScale == 1 && place.dish->yScale == 1;
    if (shown) place.dish->setFrame(atRest ? platedFrame(code) : dishFrame(code));
    if (place.shadow) place.shadow->isVisible = !atRest;
}

void DinnerGame::close() {
    Minigame::close();
    stopBelts();
    m_step = 0;
    m_replenish.clear();
}

// Clearing the id makes a second call harmless, and clearing running makes moveBelt return at
// once.
void DinnerGame::stopBelts() {
    for (Belt& b : m_belts) {
        if (b.frame) m_scope.frames().remove(b.frame);
        b.frame = 0;
        b.running = false;
    }
}

// A pending refill remembers a belt index and a ring position. Left running into the next level,
// it would put a dish on that level's belt.
void DinnerGame::cancelReplenish() {
    for (engine::TimerId id : m_replenish) m_timers.cancel(id);
    m_replenish.clear();
}

// The callbacks must stop before m_belts is cleared, because their ids are stored in the belts.
// Clearing m_stepping lets startAction begin the clock and the counts afresh for the new level.
void DinnerGame::loadLevel() {
    stopBelts();
    cancelReplenish();
    if (m_step) m_timers.cancel(m_step);
    m_step = 0;
    for (auto& c : m_slots)
        if (c && c->view) c->view->removeSelf();
    // There are three slots whatever the level's number of active customers, since the code
    // indexes them by slot - 1.
    m_slots.assign(3, nullptr);
    m_requests.clear();
    m_belts.clear();
    m_stepping = false;
    Minigame::loadLevel();
}

engine::Point DinnerGame::placeCentre(int belt, int item) const {
    const Belt& b = m_belts[belt];
    return b.view->localToContent(b.visibleItems[item].x, 0);
}

// Takes the middle of the figure's bounds. A free slot gives a default point, and the slot number
// must be 1 to 3 because it is not checked here.
engine::Point DinnerGame::customerCentre(int slot) const {
    const Customer* c = customer(slot);
    if (!c) return {};
    engine::Bounds r = c->figure->contentBounds();
    return {(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2};
}

// The order of creation is the drawing order: backdrop, customers, belts, then the drag layer.
// Customers therefore stand behind the belts, and a dragged dish passes in front of everything.
void DinnerGame::fillBoard() {
    buildBackdrop();
    m_customerLayer = display().newGroup(m_board.get());
    for (int i = 0; i < level().belts; ++i) buildBelt(i);
    m_dragLayer = display().newGroup(m_board.get());
    for (int i = 0; i < level().belts; ++i) {
        Belt& b = m_belts[i];
        for (size_t k = 0; k < b.visibleItems.size(); ++k) {
            Place& p = b.visibleItems[k];
            p.copy = sprites().newImageRect(m_dragLayer.get(), SHEET, "food_1", 0, 0, DISH_SIZE,
                                            DISH_SIZE);
            if (!p.copy) continue;
            // The copy is invisible until lifted but must still take touches, as it carries the
            // touch handler for the dish seen on the belt.
            p.copy->alpha = 0;
            p.copy->isHitTestable = true;
            p.copy->name = "dinnerDish";
            p.copy->onTouch = [this, i, k](const engine::TouchEvent& e) {
                return onDishTouch(i, static_cast<int>(k), e);
            };
            syncCopy(b, p);
        }
    }
    // The belts start moving at once, before play begins.
    for (Belt& b : m_belts) {
        b.running = true;
        const size_t k = size_t(&b - m_belts.data());
        // The callback keeps an index and checks it against the size, because a reference into
        // m_belts would dangle once the vector is cleared.
        b.frame = m_scope.frames().add([this, k](const engine::FrameEvent&) {
            if (k < m_belts.size()) moveBelt(m_belts[k]);
        });
    }
}

void DinnerGame::buildBackdrop() {
    engine::Display& d = display();
    const float width = d.actualContentWidth();
    // Screen edges are turned into board coordinates by taking off the host's offset: a screen
    // origin of -44 gives a top of -124.
    const float top = d.screenOriginY() - HOST_OFFSET;
    const float bottom = d.screenOriginY() + d.actualContentHeight() - HOST_OFFSET;
    const float middle = (top + bottom) / 2;
    const float cx = engine::Display::contentCenterX;
    auto wall = d.newRect(m_board.get(), cx, (top + middle) / 2, width, middle - top);
    wall->setFillColor(0.13f, 0.11f, 0.16f);
    auto floor = d.newRect(m_board.get(), cx, (middle + bottom) / 2, width, bottom - middle);
    floor->setFillColor(0.08f, 0.07f, 0.09f);

    // Short screens take the room drawn for them and a lower vignette.
    const bool scaled = -d.screenOriginY() < 20;
    const std::string room = scaled ? "images/room_scaled_1.png" : "images/room_1.png";
    auto picture = d.newImage(m_board.get(), room);
    const float vignetteH = scaled ? 322.5f : ROOM_H;
    if (picture) {
        // This picture is stretched to the room's 380 by 359, and the lower limit of 1 avoids
        // dividing by a zero size. The one for short screens keeps its own size.
        if (!scaled) {
            picture->xScale = ROOM_W / std::max(1.f, picture->width());
            picture->yScale = ROOM_H / std::max(1.f, picture->height());
        }
        picture->anchorY = 1;
        picture->x = cx;
        picture->y = ROOM_BOTTOM;
    }
    auto vignette = d.newImageRect(m_board.get(), "images/vignette.png", ROOM_W, vignetteH);
    if (vignette) {
        vignette->anchorY = 1;
        vignette->x = cx;
        vignette->y = ROOM_BOTTOM;
    }
}

void DinnerGame::buildBelt(int index) {
    engine::Display& d = display();
    engine::Random& rnd = random();
    const DinnerLevel& l = level();
    const float W = d.actualContentWidth();
    const float bottom = d.screenOriginY() + d.actualContentHeight() - HOST_OFFSET;

    Belt b;
    b.speed = static_cast<float>(std::abs(l.beltSpeed[index]));
    // The sign of the level's belt speed is the direction, negative for left, and the size is kept
    // apart in speed.
    b.direction = l.beltSpeed[index] < 0 ? -1 : 1;
    for (int k = 0; k < l.numFood[index]; ++k)
        b.foodOrder.push_back(static_cast<int>(rnd.random(1, DinnerLevels::DISHES)));
    b.foodGap = static_cast<float>(l.foodGap[index] * 100);
    // The number of gaps needed to span the screen, rounded up: 360 points at a gap of 100 gives
    // 4. The small subtraction keeps an exact fit, such as 400 over 100, from becoming 5 through
    // rounding error.
    b.visibleFood = static_cast<int>(std::ceil(W / b.foodGap - 1e-4));
    b.foodSpeed = b.speed * b.direction * SPEED_PER_FRAME;
    // Belts stack upwards: the first is centred 32 points above the bottom edge and the second 97.
    b.y = bottom - FIRST_BELT_ABOVE_BOTTOM - BELT_HEIGHT * index;

    b.view = d.newGroup(m_board.get());
    b.view->x = d.screenOriginX();
    b.view->y = b.y;
    b.surface = d.newGroup(b.view.get());
    // The surface later shifts by up to one tile either way, so the row starts a tile before the
    // left edge and runs on past the right one.
    for (float x = -TILE_W; x < W + 2 * TILE_W; x += TILE_W) {
        // A hair wider than the step, so no seam shows between tiles at fractional scales.
        auto tile =
            d.newImageRect(b.surface.get(), "images/kaiten.png", TILE_W + 0.5f, BELT_HEIGHT);
        if (!tile) {
            auto plain = d.newRect(b.surface.get(), x + TILE_W / 2, 0, TILE_W, BELT_HEIGHT);
            plain->setFillColor(0.35f, 0.35f, 0.38f);
            continue;
        }
        tile->x = x + TILE_W / 2;
    }

    // One place more than the gaps on screen, so that one can travel out of sight and wrap without
    // leaving a hole.
    const int places = b.visibleFood + 1;
    for (int id = 1; id <= places; ++id) {
        Place p;
        p.id = id;
        // Ring positions repeat when the ring is shorter than the row: 5 places over 3 dishes take
        // 1, 2, 3, 1, 2. One ring position can therefore be on show in several places at once.
        p.order = (id - 1) % l.numFood[index] + 1;
        // Place 1 leads in the direction of travel. With 4 gaps of 100 it starts at 400 on a belt
        // moving right and at 0 on one moving left, so it is the first to wrap.
        p.x = b.direction > 0 ? (b.visibleFood - (id - 1)) * b.foodGap : (id - 1) * b.foodGap;
        p.view = d.newGroup(b.view.get());
        p.view->x = p.x;
        // The plate's centre sits on the belt's middle.
        p.shadow =
            sprites().newImageRect(p.view.get(), SHEET, "shadow", 0, -12, DISH_SIZE, DISH_SIZE);
        p.dish =
            sprites().newImageRect(p.view.get(), SHEET, "food_1", 0, -12, DISH_SIZE, DISH_SIZE);
        b.visibleItems.push_back(std::move(p));
    }
    m_belts.push_back(std::move(b));
    for (Place& p : m_belts.back().visibleItems) showPlace(m_belts.back(), p, false);
}

// Draws whatever the ring holds at the place's position. When animating, belt and place must be
// elements of m_belts, because their indexes are worked out from their addresses.
void DinnerGame::showPlace(Belt& belt, Place& place, bool animate) {
    if (!place.dish) return;
    const int code = belt.foodOrder[place.order - 1];
    if (code == DinnerLevels::EMPTY_PLACE) {
        place.dish->isVisible = false;
        settlePlace(place, code);
        return;
    }
    place.dish->isVisible = true;
    if (!animate) {
        settlePlace(place, code);
        return;
    }
    // Growing in, the dish is drawn alone over the shadow that stays still.
    place.dish->setFrame(dishFrame(code));
    if (place.shadow) place.shadow->isVisible = true;
    // A from transition ends at the object's present values. A dish caught halfway through an
    // earlier one would otherwise stay at that size or opacity, so it is first put back to full.
    m_tweens.tweens().cancelTarget(place.dish.get());
    place.dish->xScale = place.dish->yScale = 1;
    place.dish->alpha = 1;
    engine::transition::from(
        m_tweens, place.dish,
        {.time = 500, .transition = engine::Easing::OutElastic, .xScale = 0.2f, .yScale = 0.2f});
    // Indexes are kept for the callback instead of references, and the dish pointer is used just
    // for comparison, to tell whether that place still holds the same image.
    const size_t b = size_t(&belt - m_belts.data());
    const size_t k = size_t(&place - belt.visibleItems.data());
    const engine::Image* dish = place.dish.get();
    engine::transition::from(m_tweens, place.dish,
                             {.time = 500, .alpha = 0.f, .onComplete = [this, b, k, dish] {
                                  // The belts may have been rebuilt since: only the same dish
                                  // settles.
                                  if (b >= m_belts.size() || k >= m_belts[b].visibleItems.size())
                                      return;
                                  Place& p = m_belts[b].visibleItems[k];
                                  if (p.dish.get() == dish)
                                      settlePlace(p, m_belts[b].foodOrder[p.order - 1]);
                              }});
}

// The copy lives in the drag layer, not in the belt's group, so the belt's position is added by
// hand, with the same 12-point lift as the dish. A copy being dragged is left to follow the
// finger.
void DinnerGame::syncCopy(Belt& belt, Place& place) {
    if (!place.copy || place.dragging) return;
    place.copy->x = belt.view->x + place.x;
    place.copy->y = belt.view->y - 12;
}

void DinnerGame::moveBelt(Belt& belt) {
    if (!belt.running) return;
    const float W = display().actualContentWidth();
    const float span = belt.visibleItems.size() * belt.foodGap;
    // The tiles repeat every 48 points, so the jump back is not seen: 47 plus a speed of 2 becomes
    // 1.
    belt.surfaceOffset = std::fmod(belt.surfaceOffset + belt.foodSpeed, TILE_W);
    belt.surface->x = belt.surfaceOffset;
    // All places move before any is tested for wrapping, so the gaps between them stay even.
    for (Place& p : belt.visibleItems) p.x += belt.foodSpeed;
    const int n = static_cast<int>(belt.visibleItems.size());
    for (int i = 0; i < n; ++i) {
        Place& p = belt.visibleItems[i];
        const bool out =
            belt.direction > 0 ? p.x > W + OFF_SCREEN_MARGIN : p.x < -OFF_SCREEN_MARGIN;
        if (out) {
            // Moves the place by the whole row's length to the back of the line. With 5 places at
            // a gap of 100, one at 391 goes to -109, a gap behind the last one at -9.
            p.x += belt.direction > 0 ? -span : span;
            const Place& prev = belt.visibleItems[(i + n - 1) % n];
            // The wrapped place shows the ring position after its neighbour's, going from the last
            // back to 1: in a ring of 7, 3 gives 4 and 7 gives 1.
            p.order = prev.order % static_cast<int>(belt.foodOrder.size()) + 1;
            showPlace(belt, p, false);
        }
        p.view->x = p.x;
        syncCopy(belt, p);
    }
}

// Carries one drag from start to end: a touch that begins on a dish lifts it, moves carry the copy
// and tint whoever is under it, and any other phase drops it. A touch on an empty place is
// refused.
bool DinnerGame::onDishTouch(int beltIndex, int item, const engine::TouchEvent& e) {
    if (beltIndex >= static_cast<int>(m_belts.size())) return false;
    Belt& belt = m_belts[beltIndex];
    if (item >= static_cast<int>(belt.visibleItems.size())) return false;
    Place& place = belt.visibleItems[item];
    const engine::Point at = m_dragLayer->contentToLocal(e.x, e.y);

    if (e.phase == engine::TouchPhase::Began) {
        if (place.dragging) return true;
        const int code = belt.foodOrder[place.order - 1];
        if (code == DinnerLevels::EMPTY_PLACE || !place.dish || !place.dish->isVisible)
            return false;
        place.dragging = true;
        // The belt keeps moving during a drag, and this place may wrap and take another ring
        // position. The one that was lifted is remembered so that the refill goes to the right
        // position.
        m_dragOrder[{beltIndex, item}] = place.order;
        place.copy->setFrame(dishFrame(code));
        place.copy->alpha = 1;
        place.copy->toFront();
        place.copy->x = at.x;
        place.copy->y = at.y;
        // The ring is emptied at the lift, not at the drop, so the dish cannot be picked up again
        // from another place or come round once more. The loop below hides it wherever this
        // position is on show.
        belt.foodOrder[place.order - 1] = DinnerLevels::EMPTY_PLACE;
        for (Place& p : belt.visibleItems)
            if (p.order == place.order && p.dish) {
                p.dish->isVisible = false;
                settlePlace(p, DinnerLevels::EMPTY_PLACE);
            }
        m_dragFood[{beltIndex, item}] = code;
        if (auto* stage = e.target ? e.target->stage() : nullptr) stage->setFocus(e.target);
        return true;
    }
    if (!place.dragging) return false;
    place.copy->x = at.x;
    place.copy->y = at.y;
    const engine::Point centre = place.copy->localToContent(0, 0);
    if (e.phase == engine::TouchPhase::Moved) {
        tintCustomers(centre, false);
        return true;
    }
    // Ended or cancelled: the dish goes to a customer or to the floor.
    const int food = m_dragFood[{beltIndex, item}];
    const int order = m_dragOrder[{beltIndex, item}];
    // Must be cleared before syncCopy, which skips a place being dragged; the hidden copy then
    // returns to its place on the belt, ready to be touched again.
    place.dragging = false;
    place.copy->alpha = 0;
    syncCopy(belt, place);
    // The refill is due whether the dish is served or dropped on the floor.
    startReplenish(beltIndex, order);
    Customer* target = customerAt(centre);
    tintCustomers(centre, true);
    if (target) {
        serve(*target, food);
    } else {
        sound().playSoundEffect(EVENT_DINNER_PLATECRASH);
    }
    return true;
}

// Customers who already have their mark are passed over, so a dish dropped on one counts as
// missed. If two boxes overlapped, the lower slot would win.
DinnerGame::Customer* DinnerGame::customerAt(const engine::Point& at) {
    for (int s = 1; s <= level().numActiveCustomers; ++s) {
        Customer* c = m_slots[s - 1].get();
        if (!c || c->status != CustomerStatus::Waiting || !c->figure) continue;
        engine::Bounds r = c->figure->contentBounds();
        if (at.x > r.xMin + SHRINK && at.x < r.xMax - SHRINK && at.y > r.yMin + SHRINK &&
            at.y < r.yMax - SHRINK)
            return c;
    }
    return nullptr;
}

void DinnerGame::tintCustomers(const engine::Point& at, bool drop) {
    for (auto& c : m_slots) {
        if (!c || !c->figure) continue;
        engine::Bounds r = c->figure->contentBounds();
        const bool over = !drop && at.x > r.xMin + SHRINK && at.x < r.xMax - SHRINK &&
                          at.y > r.yMin + SHRINK && at.y < r.yMax - SHRINK;
        const engine::Color tint = over ? engine::Color{1, 1, 0.3f, 1} : engine::Color{};
        c->figure->setFillColor(tint);
        // The silhouette of a housemate without a picture is tinted through its shapes.
        if (auto* shape = dynamic_cast<engine::Group*>(c->figure.get())) {
            // Children 1 and 2 are the body and head, in the order buildFigure adds them. The
            // third is the transparent box that sets the drop size, and it must not be coloured
            // here.
            for (int i = 1; i <= 2 && i <= shape->numChildren(); ++i)
                shape->child(i)->setFillColor(over ? engine::Color{0.8f, 0.75f, 0.3f, 1}
                                                   : SILHOUETTE);
        }
    }
}

void DinnerGame::startReplenish(int belt, int order) {
    // The id is known only once the timer has been made, yet the callback needs it to take itself
    // off the pending list, so both share it through a pointer.
    auto id = std::make_shared<engine::TimerId>(0);
    *id = m_timers.after(static_cast<uint64_t>(level().timeToReplenish) * 1000,
                         [this, belt, order, id] {
                             std::erase(m_replenish, *id);
                             replenish(belt, order);
                         });
    m_replenish.push_back(*id);
}

void DinnerGame::replenish(int beltIndex, int order) {
    if (beltIndex >= static_cast<int>(m_belts.size())) return;
    Belt& belt = m_belts[beltIndex];
    if (order < 1 || order > static_cast<int>(belt.foodOrder.size())) return;
    engine::Random& rnd = random();
    int dish = static_cast<int>(rnd.random(1, DinnerLevels::DISHES));
    // Half the time a dish someone asked for comes back, so requests stay servable.
    if (!m_requests.empty() && rnd.random(0, 1) == 0) {
        // Shuffling and then taking the last draws a request at random and uses it up. Requests
        // are not removed when their customer leaves, so the dish may be one nobody is waiting for
        // any more.
        utils::shuffle(m_requests, rnd);
        dish = m_requests.back();
        m_requests.pop_back();
    }
    belt.foodOrder[order - 1] = dish;
    const float W = display().actualContentWidth();
    bool onScreen = false;
    // Every place showing this ring position gets the new dish, but the sound plays once at most,
    // and not at all if they are all off screen.
    for (Place& p : belt.visibleItems) {
        if (p.order != order) continue;
        showPlace(belt, p, true);
        if (p.x >= -OFF_SCREEN_MARGIN && p.x <= W + OFF_SCREEN_MARGIN) onScreen = true;
    }
    if (onScreen) sound().playSoundEffect(EVENT_DINNER_NEWPLATE);
}

void DinnerGame::startAction() {
    Minigame::startAction();
    // A second call within the same level must not restart the clock or wipe the counts; loadLevel
    // clears the flag for the next one.
    if (isOver() || m_stepping) return;
    m_stepping = true;
    if (m_step) m_timers.cancel(m_step);
    m_step = m_timers.every(CLOCK_PERIOD_MS, [this] { step(); });
    m_satisfied = m_unsatisfied = 0;
    m_customers.deal();
}

// Asks for a dish that is on one randomly chosen belt at this moment. Repeats are kept, so on a
// ring of 3, 3, 7 dish 3 is twice as likely. If the whole ring is empty, any dish may be asked
// for.
int DinnerGame::pickRequest() {
    engine::Random& rnd = random();
    const Belt& belt = m_belts[m_belts.size() > 1 ? rnd.random(0, m_belts.size() - 1) : 0];
    std::vector<int> dishes;
    for (int code : belt.foodOrder)
        if (code >= 1 && code <= DinnerLevels::DISHES) dishes.push_back(code);
    if (dishes.empty()) return static_cast<int>(rnd.random(1, DinnerLevels::DISHES));
    return dishes[rnd.random(0, dishes.size() - 1)];
}

void DinnerGame::step() {
    if (status() != MinigameStatus::Running) return;
    const DinnerLevel& l = level();
    for (int s = 1; s <= l.numActiveCustomers; ++s) {
        CustomerPtr c = m_slots[s - 1];
        if (!c || c->status != CustomerStatus::Waiting) continue;
        c->toleranceCounter = std::max(0, c->toleranceCounter - 1);
        // The share of patience left, used for the bar and later for the score: 9 of 10 gives 0.9
        // and the colour 0.1 red, 0.9 green.
        c->value = c->timeTolerance > 0 ? double(c->toleranceCounter) / c->timeTolerance : 0;
        if (c->bar) {
            const float v = static_cast<float>(c->value);
            shrinkBar(*c, std::max(v, 0.001f), {1 - v, v, 0, 1});
        }
        if (c->toleranceCounter == 0) {
            // Leaving the Waiting state at once keeps later steps from counting this customer
            // again and stops further dishes from reaching them.
            c->status = CustomerStatus::Unsatisfied;
            m_unsatisfied += 1;
            sound().playSoundEffect(EVENT_DINNER_CUSTOMER_KO);
            leave(c);
        }
    }
    // The last match wins, so the highest free slot is filled first, and one customer at most sits
    // down per step.
    int empty = 0;
    for (int s = 1; s <= l.numActiveCustomers; ++s)
        if (!m_slots[s - 1]) empty = s;
    if (m_customers.created() < l.targetObjs && empty) createCustomer(pickRequest(), empty);
    // The total seated is capped at this same target, so everyone has to be served. The level ends
    // on a clock step, not at the moment of the last serving.
    if (m_satisfied >= l.targetObjs) levelDone();
}

void DinnerGame::shrinkBar(Customer& c, float to, const engine::Color& colour) {
    // In whole pixels: a bar a fraction of a pixel shorter draws much the same, yet counts as a
    // change to draw again, and three bars shrinking in the same frames cost three boxes of it.
    // The bars all step on the same clock: each starts a frame after the one in the slot before
    // and takes its new colour with the first pixel it loses, so they change in frames of their
    // own rather than all in the same ones.
    engine::TweenOptions o = engine::transition::makeOptions(
        c.bar, {.time = BAR_SHRINK_MS,
                .delay = static_cast<uint64_t>(c.slot - 1) * BAR_STAGGER_MS,
                .xScale = to,
                .onComplete = [bar = c.bar.get(), colour] { bar->setFillColor(colour); }});
    // The bar's full width in pixels, whatever scales the board.
    const engine::Point a = c.top->localToContent(0, 0), b = c.top->localToContent(BAR_W, 0);
    // A 52-point bar on a board shown at two pixels a point is 104 pixels long.
    const float pixels = std::hypot(b.x - a.x, b.y - a.y) * display().pixelScale();
    engine::Rect* bar = c.bar.get();
    // Whole pixels from where it starts, so the first frame does not move it by a fraction.
    o.properties.front().set = [bar, pixels, to, colour, from = c.bar->xScale](float s) {
        // With 104 pixels starting from 1, an eased value of 0.997 is a third of a pixel and
        // changes nothing, while 0.995 rounds to one pixel and gives about 0.990. The final value
        // is taken exactly, and the floor keeps the scale above zero.
        const float scale =
            s == to ? s : std::max(from + std::round((s - from) * pixels) / pixels, 0.001f);
        if (scale != bar->xScale) bar->setFillColor(colour);
        bar->xScale = scale;
    };
    m_tweens.add(std::move(o));
}

void DinnerGame::createCustomer(int food, int slot) {
    const std::optional<CustomerRoll> roll = m_customers.next(level(), food, slot);
    // With no customer rolled the slot stays free and no request is queued; a later step may try
    // again.
    if (!roll) return;
    m_requests.push_back(food);
    auto c = std::make_shared<Customer>();
    c->name = roll->name;
    c->requestedFood = food;
    c->slot = slot;
    c->timeTolerance = c->toleranceCounter = roll->patience;
    c->value = 1;
    showCustomer(*c);
    m_slots[slot - 1] = c;
}

void DinnerGame::showCustomer(Customer& c) {
    // Behind the belts, standing at the room's floor.
    const float topBelt = m_belts.empty() ? ROOM_BOTTOM : m_belts.back().y - BELT_HEIGHT / 2;
    // The last belt is the highest. Feet go 30 points below its upper edge, where the belt covers
    // them, but no lower than 6 points above the room's bottom. A belt centred at 300 has its edge
    // at 267.5, so the feet come to 297.5.
    const float feet = std::min(ROOM_BOTTOM - 6, topBelt + 30);
    c.view = display().newGroup(m_customerLayer.get());
    c.view->name = "dinnerCustomer";
    // Slot 1 is in the middle, slot 2 to its right and slot 3 to its left.
    c.view->x = engine::Display::contentCenterX + (c.slot == 3   ? -SLOT_DX
                                                   : c.slot == 2 ? SLOT_DX
                                                                 : 0);
    c.view->y = feet;
    sprites().newImageRect(c.view.get(), "gui", "avatar_shadow", 0, 0);
    c.figure = buildFigure(c);
    buildBalloon(c);
    enter(c, feet);
}

engine::DisplayObjectPtr DinnerGame::buildFigure(Customer& c) {
    engine::Display& d = display();
    const auto file = device().documentsDirectory() / (c.name + ".png");
    engine::DisplayObjectPtr figure =
        d.newImageRect(c.view.get(), file.string(), CUSTOMER_W, CUSTOMER_H);
    if (!figure) {
        // A housemate without a saved picture still takes a place: a plain silhouette.
        auto shape = d.newGroup(c.view.get());
        auto body = d.newRoundedRect(shape.get(), 0, 30, 70, 100, 30);
        body->setFillColor(SILHOUETTE);
        auto head = d.newRoundedRect(shape.get(), 0, -42, 44, 44, 22);
        head->setFillColor(SILHOUETTE);
        // The box a dish is dropped on keeps the picture's size.
        auto box = d.newRect(shape.get(), 0, 0, CUSTOMER_W, CUSTOMER_H);
        box->setFillColor(1, 1, 1, 0);
        figure = shape;
    }
    // Lifts the centred figure by half its height so that the view's own origin is at the feet.
    figure->y = -CUSTOMER_H / 2;
    return figure;
}

void DinnerGame::buildBalloon(Customer& c) {
    engine::Display& d = display();
    c.top = d.newGroup(c.view.get());
    c.top->y = -CUSTOMER_H + 4;
    auto track = d.newRoundedRect(c.top.get(), 0, 0, BAR_W + 2, BAR_H + 2, 5);
    track->setFillColor(0, 0, 0, 0.6f);
    c.bar = d.newRoundedRect(c.top.get(), -BAR_W / 2, 0, BAR_W, BAR_H, 4);
    // Anchored at its left end, the bar shrinks towards the left instead of towards its middle.
    c.bar->anchorX = 0;
    c.bar->setFillColor(0, 1, 0);
    sprites().newImageRect(c.top.get(), SHEET, "balloon", 0, -BAR_H / 2 - 44);
    c.wish = sprites().newImageRect(c.top.get(), SHEET, "food_" + std::to_string(c.requestedFood),
                                    0, -BAR_H / 2 - 50, WISH_SIZE, WISH_SIZE);
    if (c.wish) c.wish->name = "dinnerWish";
}

void DinnerGame::enter(Customer& c, float feet) {
    c.view->alpha = 0;
    engine::transition::to(m_tweens, c.view, {.time = 400, .alpha = 1.f});
    engine::transition::from(m_tweens, c.view,
                             {.time = 400, .transition = engine::Easing::OutBack, .y = feet + 40});
    c.top->alpha = 0;
    // The balloon waits until the figure is nearly in, and both finish at 400 ms, when the second
    // sound plays.
    engine::transition::to(m_tweens, c.top, {.time = 100, .delay = 300, .alpha = 1.f});
    sound().playSoundEffect(EVENT_DINNER_NEWCUSTOMER);
    m_timers.after(400, [this] { sound().playSoundEffect(EVENT_DINNER_NEWCUSTOMER_BALLOON); });
}

void DinnerGame::serve(Customer& c, int food) {
    CustomerPtr self = m_slots[c.slot - 1];
    // The shared pointer is needed for the timers in leave, and the check makes sure the slot
    // still holds this very customer.
    if (!self || self.get() != &c) return;
    if (food == c.requestedFood) {
        sound().playSoundEffect(EVENT_DINNER_CUSTOMER_OK);
        c.status = CustomerStatus::Satisfied;
        m_satisfied += 1;
        // Points follow the patience left, rounded to the nearest whole: 7 of 9 gives 0.778 and so
        // 78 points.
        addScore(static_cast<int>(std::floor(c.value * CUSTOMER_POINTS + 0.5)));
        sendEvent(MinigameEvent::PROGRESS, true);
    } else {
        sound().playSoundEffect(EVENT_DINNER_CUSTOMER_KO);
        c.status = CustomerStatus::Unsatisfied;
        m_unsatisfied += 1;
    }
    leave(self);
}

// Shows the mark in place of the wish, then clears the customer away in stages. The timers share
// ownership, so the customer outlives the slot, and the slot stays taken until the last stage,
// which keeps step from seating someone there too soon.
void DinnerGame::leave(const CustomerPtr& c) {
    const bool ok = c->status == CustomerStatus::Satisfied;
    if (c->wish) {
        c->wish->removeSelf();
        c->wish = nullptr;
    }
    if (c->top)
        sprites().newImageRect(c->top.get(), SHEET, ok ? "check_ok" : "check_nok", 0,
                               -BAR_H / 2 - 50);
    m_timers.after(MARK_TO_FADE_MS, [this, c] {
        if (!c->top) return;
        engine::transition::to(m_tweens, c->top, {.time = 200, .delta = true, .y = 30.f});
        engine::transition::to(m_tweens, c->top, {.time = 200, .alpha = 0.f});
    });
    m_timers.after(MARK_TO_LEAVE_MS - 100, [this, c] {
        if (c->view) engine::transition::to(m_tweens, c->view, {.time = 100, .alpha = 0.f});
    });
    m_timers.after(MARK_TO_LEAVE_MS, [this, c] {
        // A new level may have reset the slots in the meantime, so the slot is freed only if it
        // still holds this customer.
        if (m_slots[c->slot - 1] == c) m_slots[c->slot - 1] = nullptr;
        if (c->view) c->view->removeSelf();
        // Failure waits until now so that the player sees the wrong mark before the game ends.
        if (c->status != CustomerStatus::Satisfied) failPlay();
    });
}

void DinnerGame::failPlay() {
    // Two customers may leave unhappy one after the other; the second must not report the end
    // again.
    if (isOver()) return;
    cancelReplenish();
    if (m_step) m_timers.cancel(m_step);
    m_step = 0;
    sendGameOver(false);
}

void DinnerGame::levelDone() {
    addScore(LEVEL_POINTS * m_satisfied);
    // step does nothing unless the game is running, so pausing keeps the level from being
    // completed twice.
    setStatus(MinigameStatus::Paused);
    sendEvent(MinigameEvent::LEVEL_UP, true, levelId() + 1);
    // Reporting the new level can end the game, and then no further level is loaded.
    if (isOver()) return;
    cancelReplenish();
    loadNextLevel();
}

}  // namespace quivera
