// The dinner on its own and inside the host: the level table, the belts and their ring, serving
// the right and the wrong dish, patience running out, a dish lost on the floor, a served level,
// the last level, the close, and pictures of a level in play.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "minigames/DinnerGame.h"
#include "minigames/MinigameFixture.h"

namespace quivera::testing {
namespace {

// Plays the dinner on a clock moved by hand, first through touches handed straight to the dishes
// and then through the host with the mouse. A level's belts turn as soon as it is built, customers
// come once play has started, and a dish let go over one of them either pays by the patience left
// or ends the play once the customer has gone. Ring positions, places and customers are read from
// the game between steps. The order init, start, then half a clock period is needed before play
// runs.
TEST(DinnerLevelsTest, PatienceAndBeltsOfEveryLevel) {
    struct Case {
        int level, minSec, maxSec;
    };
    // The ranges fit the tolerance and variance of the table below: the base is 60 s times the
    // tolerance, and the draw runs from 1 to the whole part of base times variance. Level 2 has 60
    // x 0.8 = 48 and 48 x 0.3 = 14.4, so 49 to 62; level 12 has a base of 9 and a draw of 1, so
    // 10.
    const Case cases[] = {{1, 31, 36},  {2, 49, 62},  {3, 43, 58},  {4, 43, 63},  {5, 25, 31},
                          {6, 25, 33},  {7, 22, 31},  {8, 22, 33},  {9, 19, 28},  {10, 10, 14},
                          {11, 13, 15}, {12, 10, 10}, {13, 10, 10}, {14, 10, 10}, {15, 10, 10},
                          {16, 10, 10}, {17, 7, 7},   {18, 7, 7},   {19, 7, 7},   {20, 7, 7},
                          {21, 7, 7},   {22, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const DinnerLevel& l = DinnerLevels::LEVELS[c.level - 1];
        EXPECT_EQ(DinnerLevels::patienceRange(l), std::make_pair(c.minSec, c.maxSec));
        EXPECT_EQ(l.belts, (c.level == 1 || c.level == 10) ? 1 : 2);
        EXPECT_GE(l.numActiveCustomers, 1);
        EXPECT_LE(l.numActiveCustomers, 3);
        // Goes over the belts the level has, since the values of a missing second belt are 0 and
        // would fail. The speed may have either sign, as a negative one runs to the left.
        for (int b = 0; b < l.belts; ++b) {
            EXPECT_GT(l.numFood[b], 0);
            EXPECT_GT(l.foodGap[b], 0);
            EXPECT_NE(l.beltSpeed[b], 0);
        }
    }
    EXPECT_EQ(DinnerLevels::LEVELS[1].beltSpeed[1], -2) << "level 2's second belt runs left";
    EXPECT_EQ(DinnerLevels::LEVELS[9].targetObjs, 19);
}

// Every service as the level table reads it (a second belt's values are 0 where there is none).
TEST(DinnerLevelsTest, EveryLevelHasItsCustomersBeltsRingsAndTarget) {
    struct Case {
        int level, customers;
        double tolerance, variance;
        int belts;
        std::array<double, 2> gap, speed;
        std::array<int, 2> ring;
        int replenish, target;
    };
    const Case cases[] = {
        {1, 1, 0.5, 0.2, 1, {0.8, 0}, {2, 0}, {4, 0}, 3, 5},
        {2, 2, 0.8, 0.3, 2, {1, 0.7}, {1, -2}, {7, 10}, 5, 10},
        {3, 2, 0.7, 0.4, 2, {0.7, 0.8}, {-1.5, 2}, {11, 9}, 5, 11},
        {4, 2, 0.7, 0.5, 2, {0.8, 0.6}, {-2, -2.2}, {10, 12}, 4, 12},
        {5, 3, 0.4, 0.3, 2, {0.6, 0.7}, {2.8, -2.4}, {12, 10}, 4, 14},
        {6, 3, 0.4, 0.4, 2, {0.8, 0.6}, {3.2, 3.9}, {15, 11}, 3, 15},
        {7, 3, 0.35, 0.5, 2, {0.8, 0.6}, {-4.2, 3.9}, {15, 11}, 3, 16},
        {8, 3, 0.35, 0.6, 2, {0.8, 0.6}, {-4.6, -4.9}, {15, 11}, 3, 18},
        {9, 3, 0.3, 0.6, 2, {0.8, 0.6}, {4.6, 5}, {15, 11}, 3, 18},
        {10, 1, 0.15, 0.6, 1, {0.6, 0}, {7, 0}, {20, 0}, 1, 19},
        {11, 3, 0.2, 0.3, 2, {0.6, 0.6}, {7, -6}, {15, 18}, 2, 18},
        {12, 3, 0.15, 0.2, 2, {0.6, 0.6}, {-7, 6}, {15, 18}, 2, 18},
        {13, 3, 0.15, 0.2, 2, {0.6, 0.6}, {7.5, -6.5}, {15, 18}, 3, 18},
        {14, 3, 0.15, 0.2, 2, {0.6, 0.6}, {-7.5, 7.5}, {18, 16}, 3, 18},
        {15, 3, 0.15, 0.2, 2, {0.6, 0.6}, {5.5, 7.5}, {18, 16}, 3, 18},
        {16, 3, 0.15, 0.2, 2, {0.6, 0.6}, {-6.5, -8}, {18, 16}, 3, 18},
        {17, 3, 0.1, 0.2, 2, {0.6, 0.6}, {-6.5, 8}, {18, 16}, 2, 18},
        {18, 3, 0.1, 0.2, 2, {0.6, 0.7}, {7, -8}, {18, 16}, 2, 18},
        {19, 3, 0.1, 0.2, 2, {0.6, 0.7}, {-7, -8}, {18, 16}, 2, 18},
        {20, 3, 0.1, 0.2, 2, {0.6, 0.7}, {7, 8}, {18, 16}, 2, 18},
        {21, 3, 0.1, 0.2, 2, {0.6, 0.7}, {7, -8}, {18, 16}, 2, 18},
        {22, 3, 0.1, 0.2, 2, {0.6, 0.7}, {7, -8}, {18, 16}, 2, 18},
    };
    // Without this check a level added to the game but not to the table would go untested and
    // unnoticed.
    ASSERT_EQ(std::size(cases), DinnerLevels::LEVELS.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const DinnerLevel& l = DinnerLevels::LEVELS[c.level - 1];
        EXPECT_EQ(l.numActiveCustomers, c.customers);
        EXPECT_DOUBLE_EQ(l.customerTolerance, c.tolerance);
        EXPECT_DOUBLE_EQ(l.customerToleranceVariance, c.variance);
        EXPECT_EQ(l.belts, c.belts);
        for (int b = 0; b < c.belts; ++b) {
            SCOPED_TRACE(b);
            EXPECT_DOUBLE_EQ(l.foodGap[b], c.gap[b]);
            EXPECT_DOUBLE_EQ(l.beltSpeed[b], c.speed[b]);
            EXPECT_EQ(l.numFood[b], c.ring[b]);
        }
        EXPECT_EQ(l.timeToReplenish, c.replenish);
        EXPECT_EQ(l.targetObjs, c.target);
    }
}

// The game on its own, driven by direct touches on its dish copies.
class DinnerAloneTest : public ::testing::Test {
protected:
    // Builds the module and leaves the level to the test, as some tests look at it before play
    // starts. It is declared after the fixture and so destroyed before it.
    DinnerAloneTest() { game = std::make_unique<DinnerGame>(f.game().minigameServices()); }

    // A place on screen whose dish is (or is not) `food`; {-1, -1} if none.
    std::pair<int, int> placeWith(int food, bool same) {
        const float W = f.game().display().actualContentWidth();
        for (size_t b = 0; b < game->belts().size(); ++b) {
            const auto& belt = game->belts()[b];
            for (size_t k = 0; k < belt.visibleItems.size(); ++k) {
                const auto& p = belt.visibleItems[k];
                // Ring positions count from 1 while the vector counts from 0. Going through the
                // ring and not the picture gives the dish a place stands for at this moment.
                const int code = belt.foodOrder[p.order - 1];
                // Places with no dish and those within 10 points of either screen edge are passed
                // over.
                if (code == DinnerLevels::EMPTY_PLACE || p.x < 10 || p.x > W - 10) continue;
                // With same set this finds the asked dish, without it some other one. As dish
                // codes start at 1, placeWith(0, false) finds the first dish of any kind.
                if ((code == food) == same) return {int(b), int(k)};
            }
        }
        return {-1, -1};
    }
    // Calls the handler directly, so no hit test decides which dish is meant; the host tests below
    // cover that way in.
    void touch(int b, int k, engine::TouchPhase phase, engine::Point at) {
        engine::TouchEvent e;
        e.phase = phase;
        e.x = at.x;
        e.y = at.y;
        game->onDishTouch(b, k, e);
    }
    // Drags a dish from place (b, k) and lets it go at `to`.
    void dragTo(std::pair<int, int> place, engine::Point to) {
        ASSERT_GE(place.first, 0) << "no such dish on screen";
        // The three phases follow with no time between them, so the belt does not move during the
        // drag and the place still holds the dish that was chosen.
        touch(place.first, place.second, engine::TouchPhase::Began,
              game->placeCentre(place.first, place.second));
        touch(place.first, place.second, engine::TouchPhase::Moved, to);
        touch(place.first, place.second, engine::TouchPhase::Ended, to);
    }
    // Waits for a customer in `slot` (at most `seconds`).
    const DinnerGame::Customer* waitCustomer(int slot, int seconds = 5) {
        for (int i = 0; i < seconds * 10; ++i) {
            const auto* c = game->customer(slot);
            // A customer whose status is something else does not count, so the pointer returned is
            // to one who can be served now.
            if (c && c->status == DinnerGame::CustomerStatus::Waiting) return c;
            f.g.advance(100);
        }
        return nullptr;
    }
    void serveRight(int slot) {
        const auto* c = game->customer(slot);
        ASSERT_NE(c, nullptr);
        // The asked-for dish may be round the ring: wait for it to come on screen.
        for (int i = 0; i < 200 && placeWith(c->requestedFood, true).first < 0; ++i)
            f.g.advance(50);
        dragTo(placeWith(c->requestedFood, true), game->customerCentre(slot));
    }
    void begin(int levelId) {
        game->init(levelId);
        game->start();
        // Play starts running half a clock period after start(). The 10 ms more put the tests just
        // past that moment and well before the first count of the clock.
        f.g.advance(DinnerGame::CLOCK_PERIOD_MS / 2 + 10);
        ASSERT_EQ(game->status(), MinigameStatus::Running);
    }

    MinigameFixture f;
    std::unique_ptr<DinnerGame> game;
};

TEST_F(DinnerAloneTest, LevelOneRingOfFourShowsOnFivePlacesAndTurns) {
    game->init(1);
    const auto& belt = game->belts().at(0);
    EXPECT_EQ(belt.foodOrder.size(), 4u);
    EXPECT_EQ(belt.visibleFood, 4);
    ASSERT_EQ(belt.visibleItems.size(), 5u);
    // Five places share a ring of four, so the fifth shows position 1 again. The gap of 0.8 sets
    // them 80 points apart, from 320 down to 0.
    const int orders[] = {1, 2, 3, 4, 1};
    const float xs[] = {320, 240, 160, 80, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(belt.visibleItems[i].order, orders[i]);
        EXPECT_FLOAT_EQ(belt.visibleItems[i].x, xs[i]);
    }
    EXPECT_TRUE(belt.running) << "belts move before play starts";
    // Speed 2 at 0.4 points a frame: place 1 leaves past 350 after 38 frames and comes back
    // at the far left showing the ring position after place 5's.
    f.g.harness().frames(38);
    // After 37 frames the place is at 349.6 and still inside; the 38th takes it to 350.4, and the
    // belt's length of 5 x 80 = 400 is taken off, which gives -49.6.
    EXPECT_NEAR(belt.visibleItems[0].x, 320 + 38 * 0.8f - 400, 0.01);
    EXPECT_EQ(belt.visibleItems[0].order, 2);
}

TEST_F(DinnerAloneTest, RightDishAfterFiveStepsScoresTheShareOfPatienceLeft) {
    EventLog log(f.game());
    begin(1);
    const auto* c = waitCustomer(1);
    ASSERT_NE(c, nullptr);
    // Kept as a copy, because the customer is gone by the end of the test and the expected score
    // needs the patience they came with.
    const int tolerance = c->timeTolerance;
    EXPECT_GE(tolerance, 31);
    EXPECT_LE(tolerance, 36);
    EXPECT_EQ(game->requestQueue().back(), c->requestedFood);
    f.g.advance(5000);
    ASSERT_EQ(c->toleranceCounter, tolerance - 5);
    serveRight(1);
    // The share left as a percentage, with halves rounded up. For a patience of 31 s, 26 are left
    // and 83.87 becomes 84.
    const int expected = int(std::floor((tolerance - 5) * 100.0 / tolerance + 0.5));
    EXPECT_EQ(game->score(), expected);
    EXPECT_EQ(game->satisfied(), 1);
    const MinigameEvent* p = log.last("progress");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->rawScore, expected);
    EXPECT_EQ(p->game, "dinner");
    f.g.advance(1000);
    EXPECT_EQ(game->customer(1), nullptr) << "a satisfied customer leaves";
    EXPECT_NE(game->status(), MinigameStatus::Over);
    EXPECT_EQ(log.count("tick"), 0);
}

TEST_F(DinnerAloneTest, WrongDishEndsThePlayWhenTheCustomerHasLeft) {
    EventLog log(f.game());
    begin(1);
    const auto* c = waitCustomer(1);
    ASSERT_NE(c, nullptr);
    dragTo(placeWith(c->requestedFood, false), game->customerCentre(1));
    EXPECT_EQ(game->unsatisfied(), 1);
    EXPECT_EQ(game->score(), 0);
    // The two waits bracket the exit: after 800 ms the customer is still leaving and after 1000 ms
    // the play is over. Ending it at once would cut off the exit.
    f.g.advance(800);
    EXPECT_NE(game->status(), MinigameStatus::Over) << "the play goes on during the exit";
    f.g.advance(200);
    EXPECT_EQ(game->status(), MinigameStatus::Over);
    ASSERT_NE(log.last("gameover"), nullptr);
    EXPECT_FALSE(log.last("gameover")->complete);
    EXPECT_EQ(game->pendingReplenish(), 0u) << "replenishing stops with the play";
}

TEST_F(DinnerAloneTest, PatienceRunningOutEndsThePlay) {
    EventLog log(f.game());
    begin(1);
    const auto* c = waitCustomer(1);
    ASSERT_NE(c, nullptr);
    const int tolerance = c->timeTolerance;
    // One second is left on purpose, to read the last share before the next count brings it to
    // zero. For a patience of 31 s that share is 1/31.
    f.g.advance((tolerance - 1) * 1000);
    EXPECT_EQ(c->toleranceCounter, 1);
    EXPECT_NEAR(c->value, 1.0 / tolerance, 1e-9);
    f.g.advance(1000);
    // The customer is still there to be read, because running out of patience changes the status
    // first and the exit follows.
    EXPECT_EQ(c->status, DinnerGame::CustomerStatus::Unsatisfied);
    f.g.advance(1000);
    EXPECT_EQ(game->status(), MinigameStatus::Over);
    EXPECT_EQ(log.count("gameover"), 1);
}

TEST_F(DinnerAloneTest, PausedPatienceStandsStill) {
    begin(1);
    const auto* c = waitCustomer(1);
    ASSERT_NE(c, nullptr);
    game->pause();
    const int left = c->toleranceCounter;
    f.g.advance(5000);
    EXPECT_EQ(c->toleranceCounter, left);
    game->resume();
    f.g.advance(2000);
    // Exactly two counts in two seconds, so the five seconds of the pause are not made up for
    // after resuming.
    EXPECT_EQ(c->toleranceCounter, left - 2);
}

// Each second the bar eases to the share of patience left by whole pixels (a width between two
// pixels would be drawn again for nothing) and comes to rest on the share itself.
TEST_F(DinnerAloneTest, ThePatienceBarShrinksInWholePixelsToTheShareLeft) {
    begin(1);
    const auto* c = waitCustomer(1);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->bar, nullptr);
    f.g.advance(1500);
    // The width of the full bar in pixels of the display; a change of scale times this number is
    // the change in pixels.
    const float pixels = DinnerGame::BAR_W * f.game().display().pixelScale();
    int between = 0, changes = 0;
    // The width at the last rest, from which the lost pixels are measured. The first reading is
    // taken as such a rest.
    float last = c->bar->xScale, start = last;
    for (int frame = 0; frame < 120; ++frame) {
        f.g.harness().frames(1);
        const float scale = c->bar->xScale, rest = static_cast<float>(c->value);
        if (scale != last) ++changes, last = scale;
        // At rest the scale is the share itself and need not fall on a whole pixel, so the pixel
        // check is skipped and the measuring starts again from here. The colour follows the share:
        // with 0.75 left, red is 0.25 and green 0.75.
        if (scale == rest) {
            start = scale;
            EXPECT_FLOAT_EQ(c->bar->fillColor.r, 1 - rest) << "frame " << frame;
            EXPECT_FLOAT_EQ(c->bar->fillColor.g, rest) << "frame " << frame;
            continue;
        }
        ++between;
        const float lost = (start - scale) * pixels;
        EXPECT_NEAR(lost, std::round(lost), 1e-3) << "frame " << frame;
        // The bar comes down to the share from above, so while it eases it never shows less
        // patience than is left.
        EXPECT_GT(scale, rest) << "frame " << frame;
    }
    EXPECT_GT(between, 0) << "the bar eases rather than jumps";
    EXPECT_GT(120 - between, 60) << "it comes to rest on the share left";
    // A few pixels a step: the bar holds its width over most frames of the easing.
    EXPECT_LT(changes, between / 2);
}

TEST_F(DinnerAloneTest, NoToTheQuitQuestionBeforeTheStartKeepsTheLevelAndWaitsForTheStart) {
    // The host's start effect: the level is built, the start not yet asked for.
    game->init(2);
    engine::Group* board = game->board();
    std::vector<std::vector<int>> rings;
    // Copies of the dishes on each ring. A level built again would roll new ones, so equal rings
    // together with the same board show that nothing was rebuilt.
    for (const auto& belt : game->belts()) rings.push_back(belt.foodOrder);
    game->pause();
    f.g.advance(300);
    game->resume();
    EXPECT_EQ(game->board(), board) << "the level on show is kept";
    std::vector<std::vector<int>> after;
    for (const auto& belt : game->belts()) after.push_back(belt.foodOrder);
    EXPECT_EQ(after, rings);
    f.g.advance(2000);
    // Resuming must not start the clock by itself: customers would come while the host is still
    // busy with its start effect.
    EXPECT_NE(game->status(), MinigameStatus::Running) << "play waits for the host's start";
    game->start();
    f.g.advance(DinnerGame::CLOCK_PERIOD_MS / 2 + 10);
    EXPECT_EQ(game->status(), MinigameStatus::Running);
}

TEST_F(DinnerAloneTest, ACustomerUnderTheDraggedDishIsTintedUntilItMovesOn) {
    begin(1);
    const auto* c = waitCustomer(1);
    ASSERT_NE(c, nullptr);
    auto place = placeWith(0, false);
    ASSERT_GE(place.first, 0);
    touch(place.first, place.second, engine::TouchPhase::Began,
          game->placeCentre(place.first, place.second));
    const engine::Bounds box = c->figure->contentBounds();
    // Just inside the box but within its 10-point border: not over the customer yet.
    touch(place.first, place.second, engine::TouchPhase::Moved, {box.xMin + 5, box.yMin + 60});
    // Blue at its full value means no tint; yellow lowers the blue, which makes that channel
    // enough to tell the two states apart.
    EXPECT_FLOAT_EQ(c->figure->fillColor.b, 1);
    touch(place.first, place.second, engine::TouchPhase::Moved, game->customerCentre(1));
    EXPECT_LT(c->figure->fillColor.b, 1) << "tinted yellow";
    touch(place.first, place.second, engine::TouchPhase::Moved, {160, -200});
    EXPECT_FLOAT_EQ(c->figure->fillColor.b, 1);
    touch(place.first, place.second, engine::TouchPhase::Ended, {160, -200});
    EXPECT_EQ(c->status, DinnerGame::CustomerStatus::Waiting) << "the dish fell on the floor";
}

TEST_F(DinnerAloneTest, DishDroppedOnTheFloorIsLostUntilReplenished) {
    begin(1);
    auto place = placeWith(0, false);
    ASSERT_GE(place.first, 0);
    // The ring position is kept and not the place, because the belt turns and a place takes on
    // other positions as it wraps round.
    const int order = game->belts()[0].visibleItems[place.second].order;
    // Far above every customer.
    dragTo(place, {160, -200});
    EXPECT_EQ(game->belts()[0].foodOrder[order - 1], DinnerLevels::EMPTY_PLACE);
    // Five places on a ring of four can show the same position twice, so the dish has to vanish
    // from each place that stands for it.
    for (const auto& p : game->belts()[0].visibleItems)
        if (p.order == order) {
            EXPECT_FALSE(p.dish->isVisible);
        }
    EXPECT_EQ(game->status(), MinigameStatus::Running) << "a broken plate costs only the dish";
    // Level 1 replenishes after 3 s. The checks at 2.9 s and 3.1 s hold the return to that moment
    // from both sides.
    f.g.advance(2900);
    EXPECT_EQ(game->belts()[0].foodOrder[order - 1], DinnerLevels::EMPTY_PLACE);
    f.g.advance(200);
    const int code = game->belts()[0].foodOrder[order - 1];
    EXPECT_GE(code, 1);
    EXPECT_LE(code, DinnerLevels::DISHES);
    // An empty place cannot be picked up.
    auto place2 = placeWith(0, false);
    ASSERT_GE(place2.first, 0);
    dragTo(place2, {160, -200});
    for (size_t k = 0; k < game->belts()[0].visibleItems.size(); ++k) {
        const auto& p = game->belts()[0].visibleItems[k];
        if (game->belts()[0].foodOrder[p.order - 1] != DinnerLevels::EMPTY_PLACE) continue;
        engine::TouchEvent e;
        // The touch needs no coordinates, since the place is named by its index. The refusal is
        // read from the result, and the place must not be left in a dragging state.
        e.phase = engine::TouchPhase::Began;
        EXPECT_FALSE(game->onDishTouch(0, int(k), e));
        EXPECT_FALSE(p.dragging);
    }
}

// A dish at rest is one draw: its frame drawn on its own shadow, the separate shadow hidden. The
// shadow shows alone on an empty place and under a dish growing in, which settles when grown.
TEST_F(DinnerAloneTest, ADishAtRestIsOneFrameWithItsShadowAndAnEmptyPlaceShowsTheShadow) {
    SheetRecord* sheet = f.game().sprites().loadSheet("dinner");
    ASSERT_NE(sheet, nullptr);
    auto frameOf = [&](const std::string& name) { return sheet->getFrameIndex(name).value_or(-1); };
    enum class Look { Plated, Growing, Empty };
    // Names what a place shows and checks on the way that dish and shadow agree with it. Exactly
    // one of three holds: no dish and a shadow, the frame with its own shadow, or the plain food
    // frame over the separate shadow.
    auto look = [&](const DinnerGame::Belt& belt, const DinnerGame::Place& p) {
        const int code = belt.foodOrder[p.order - 1];
        const std::string food = std::to_string(code);
        if (code == DinnerLevels::EMPTY_PLACE || !p.dish->isVisible) {
            EXPECT_FALSE(p.dish->isVisible);
            EXPECT_TRUE(p.shadow->isVisible);
            return Look::Empty;
        }
        if (p.dish->frame() == frameOf("plated_" + food)) {
            EXPECT_FALSE(p.shadow->isVisible) << "a settled dish draws its shadow itself";
            return Look::Plated;
        }
        EXPECT_EQ(p.dish->frame(), frameOf("food_" + food));
        EXPECT_TRUE(p.shadow->isVisible);
        return Look::Growing;
    };
    begin(1);
    const auto& belt = game->belts()[0];
    // The belt moves 0.8 points a frame, 96 in all. The first place goes over the edge after 38
    // frames, so the loop also sees a place that has come back with another dish.
    for (int frames = 0; frames < 120; ++frames) {  // places wrap round as the belt turns
        for (const auto& p : belt.visibleItems) EXPECT_EQ(look(belt, p), Look::Plated);
        f.g.harness().frames(1);
    }
    auto place = placeWith(0, false);
    ASSERT_GE(place.first, 0);
    const int order = belt.visibleItems[place.second].order;
    dragTo(place, {160, -200});
    for (const auto& p : belt.visibleItems)
        EXPECT_EQ(look(belt, p), p.order == order ? Look::Empty : Look::Plated);
    // Replenished after 3 s, the dish grows in over the shadow for half a second.
    f.g.advance(3100);
    int grown = 0;
    for (const auto& p : belt.visibleItems)
        if (p.order == order && look(belt, p) == Look::Growing) ++grown;
    EXPECT_GT(grown, 0);
    f.g.advance(600);
    for (const auto& p : belt.visibleItems) EXPECT_EQ(look(belt, p), Look::Plated);
}

TEST_F(DinnerAloneTest, ServingLevelOneMovesToLevelTwoWithItsBonus) {
    EventLog log(f.game());
    begin(1);
    int expected = 0;
    for (int served = 0; served < 5; ++served) {
        const auto* c = waitCustomer(1);
        ASSERT_NE(c, nullptr) << served;
        EXPECT_EQ(game->created(), served + 1);
        const int before = game->score();
        serveRight(1);
        ASSERT_EQ(game->satisfied(), served + 1);
        // The gain is added up from the score itself, since each service depends on the patience
        // left at the time. What remains over the sum at the end is the bonus of the level, 50.
        expected += game->score() - before;
        f.g.advance(1000);
    }
    f.g.advance(1000);
    const MinigameEvent* up = log.last("levelUp");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->level, 2);
    EXPECT_EQ(game->score(), expected + 50);
    EXPECT_EQ(log.count("progress"), 5);
    // The 600 ms on top of the delay cover the half clock period a started level needs before it
    // runs.
    f.g.advance(Minigame::NEXT_LEVEL_DELAY_MS + 600);
    EXPECT_EQ(game->levelId(), 2);
    EXPECT_EQ(game->belts().size(), 2u);
    EXPECT_EQ(game->belts()[1].direction, -1);
    EXPECT_EQ(game->status(), MinigameStatus::Running);
    EXPECT_EQ(game->satisfied(), 0);
}

TEST_F(DinnerAloneTest, CustomersComeFromActiveHousematesEachAtMostTwice) {
    begin(1);
    const auto active = f.game().store().getActiveOpponents();
    ASSERT_FALSE(active.empty());
    std::map<std::string, int> listed;
    // Counted 510 ms after the start, before the first customer has been taken from the list, so
    // each housemate is still there twice.
    for (const auto& n : game->customersToCome()) listed[n] += 1;
    EXPECT_EQ(listed.size(), active.size());
    for (const auto& o : active) EXPECT_EQ(listed[o.name], 2) << o.name;
    // Places fill from the highest number down, one a second.
    game->close();
    game->init(5);
    game->start();
    // Half a second until play runs, one second to the first count, and 10 ms to spare. Further
    // steps of 1000 ms therefore land just after each new customer.
    f.g.advance(1510);
    EXPECT_NE(game->customer(3), nullptr);
    EXPECT_EQ(game->customer(2), nullptr);
    f.g.advance(1000);
    EXPECT_NE(game->customer(2), nullptr);
    EXPECT_EQ(game->customer(1), nullptr);
    f.g.advance(1000);
    ASSERT_NE(game->customer(1), nullptr);
    // Place numbers do not run from left to right: 3 stands on the left, 1 in the middle and 2 on
    // the right.
    EXPECT_LT(game->customerCentre(3).x, game->customerCentre(1).x);
    EXPECT_GT(game->customerCentre(2).x, game->customerCentre(1).x);
}

TEST_F(DinnerAloneTest, TooFewHousematesForTheTargetComeRoundAgain) {
    EventLog log(f.game());
    auto active = f.game().store().getActiveOpponents();
    ASSERT_GT(active.size(), 2u);
    // Two housemates are left, who fill four visits, one fewer than the five level 1 asks for. The
    // level can be finished only if the list is filled a second time.
    for (size_t i = 2; i < active.size(); ++i) f.game().store().deactivateOpponent(active[i].name);
    begin(1);
    ASSERT_EQ(game->customersToCome().size(), 4u) << "each of the two, twice";
    for (int served = 0; served < 5; ++served) {
        ASSERT_NE(waitCustomer(1), nullptr) << served;
        serveRight(1);
        f.g.advance(1000);
    }
    f.g.advance(1000);
    ASSERT_NE(log.last("levelUp"), nullptr) << "the fifth customer came, the level is served";
    EXPECT_EQ(log.last("levelUp")->level, 2);
}

TEST_F(DinnerAloneTest, TheLastLevelEndsWithLevelUp23AndACompleteGameover) {
    EventLog log(f.game());
    begin(22);
    // Stops at the 18 customers level 22 asks for. The limit on rounds keeps a play that ended
    // early from looping for good, and the assertion after it then tells how far it got.
    for (int round = 0; round < 60 && game->satisfied() < 18; ++round) {
        for (int s = 1; s <= 3; ++s) {
            const auto* c = game->customer(s);
            if (c && c->status == DinnerGame::CustomerStatus::Waiting) serveRight(s);
        }
        f.g.advance(500);
    }
    // The last customer has to leave before the level counts as served, which takes up to a
    // second.
    f.g.advance(1100);
    ASSERT_EQ(game->satisfied(), 18);
    const MinigameEvent* up = log.last("levelUp");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->level, 23);
    const MinigameEvent* over = log.last("gameover");
    ASSERT_NE(over, nullptr);
    // A play that reaches the end is reported as complete, while one lost to a wrong dish is not.
    EXPECT_TRUE(over->complete);
    EXPECT_EQ(game->status(), MinigameStatus::Over);
    f.g.advance(3000);
    EXPECT_EQ(game->levelId(), 22) << "no level 23 is built";
}

TEST_F(DinnerAloneTest, CloseStopsBeltsTimersAndEvents) {
    EventLog log(f.game());
    begin(2);
    ASSERT_NE(waitCustomer(2), nullptr);
    // The dropped dish leaves a replenishment waiting, so the close has a pending step to cancel
    // besides the belts and the clock.
    dragTo(placeWith(0, false), {160, -200});
    game->close();
    EXPECT_EQ(game->pendingSteps(), 0u);
    for (const auto& b : game->belts()) EXPECT_FALSE(b.running);
    const float x = game->belts()[0].visibleItems[0].x;
    const size_t before = log.events.size();
    f.g.advance(60000);
    EXPECT_EQ(game->belts()[0].visibleItems[0].x, x);
    EXPECT_EQ(log.events.size(), before);
}

// Inside the host, with the mouse.
class DinnerHostTest : public ::testing::Test {
protected:
    void enter(GameHarnessOptions o = {}) {
        f = std::make_unique<MinigameFixture>(std::move(o));
        f->game().store().addHelpShown("dinner");
        f->enterHost(f->record("dinner"));
        f->playUntilStarted();
        ASSERT_NE(dinner(), nullptr);
    }
    // Asked for anew at each use, through the host that owns the module; null if the host runs
    // another game.
    DinnerGame* dinner() { return dynamic_cast<DinnerGame*>(f->host()->minigame()); }
    std::unique_ptr<MinigameFixture> f;
};

TEST_F(DinnerHostTest, DraggingTheAskedDishWithTheMouseServesTheCustomer) {
    enter();
    EventLog log(f->game());
    f->g.advance(1500);
    const auto* c = dinner()->customer(1);
    ASSERT_NE(c, nullptr);
    // Find the dish on screen, well inside, and drag it up to the customer.
    for (int tries = 0; tries < 300; ++tries) {
        const auto& belt = dinner()->belts()[0];
        for (size_t k = 0; k < belt.visibleItems.size(); ++k) {
            const auto& p = belt.visibleItems[k];
            // The margin of 40 points on each side keeps the start of the drag well on the screen,
            // as the mouse has to hit the dish while the belt is moving.
            if (belt.foodOrder[p.order - 1] != c->requestedFood || p.x < 40 || p.x > 280) continue;
            const engine::Point from = dinner()->placeCentre(0, int(k));
            const engine::Point to = dinner()->customerCentre(1);
            f->g.harness().drag(from.x, from.y, to.x, to.y, 200);
            f->g.advance(50);
            ASSERT_EQ(dinner()->satisfied(), 1);
            // The customer's share stays at the value it had when served, so the score can be
            // worked out from it afterwards.
            EXPECT_EQ(dinner()->score(), int(std::floor(c->value * 100 + 0.5)));
            ASSERT_NE(log.last("progress"), nullptr);
            return;
        }
        f->g.advance(50);
    }
    FAIL() << "the asked dish never came by";
}

TEST_F(DinnerHostTest, LeavingTheHostLeavesNothingRunning) {
    enter();
    f->g.advance(1500);
    f->scenes().registerScene("Elsewhere", [] { return std::make_unique<engine::Scene>(); });
    f->scenes().gotoScene("Elsewhere");
    f->g.settle(100);
    std::vector<MinigameEvent> late;
    // Subscribed after the scene change, so events sent on the way out are not counted and
    // anything received here came too late.
    auto sub = f->game().events().subscribe<MinigameEvent>(
        [&](const MinigameEvent& e) { late.push_back(e); });
    ASSERT_NE(f->host(), nullptr);
    DinnerGame* module = dinner();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->status(), MinigameStatus::Over);
    EXPECT_EQ(module->pendingSteps(), 0u);
    for (const auto& b : module->belts()) EXPECT_FALSE(b.running);
    f->g.advance(60000);
    EXPECT_TRUE(late.empty());
}

struct Shape {
    int width, height;
    const char* suffix;
};
// Found by the test library through the namespace of the type; without it a failure would print
// the parameter as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

class DinnerPictures : public ::testing::TestWithParam<Shape> {};

TEST_P(DinnerPictures, ALevelInPlayWithCustomersWaiting) {
    GameHarnessOptions o;
    o.width = GetParam().width;
    o.height = GetParam().height;
    // A fixed seed gives both shapes the same rolls, so the pictures can be compared with each
    // other.
    o.seed = 7;
    MinigameFixture f(o);
    f.game().store().addHelpShown("dinner");
    f.scenes().purgeScene(sceneName(SceneId::Minigame));
    f.enterHost(f.record("dinner"));
    f.playUntilStarted();
    auto* dinner = dynamic_cast<DinnerGame*>(f.host()->minigame());
    ASSERT_NE(dinner, nullptr);
    // Level 1 has a single place: show a two-belt level with three customers instead.
    engine::Group* old = dinner->canvas();
    engine::Group* parent = old->parent();
    ASSERT_NE(parent, nullptr);
    const float y = old->y;
    int index = 1;
    while (index <= parent->numChildren() && parent->child(index) != old) ++index;
    auto canvas = dinner->init(5);
    // Back where the host had it, under the game bar.
    parent->insert(index, canvas);
    canvas->y = y;
    dinner->start();
    // The third customer comes 3.5 s after the start, at 500 + 3 x 1000 ms, and 700 ms remain to
    // settle. Place 1 fills last, so a customer there means that the other two have come as well.
    f.g.advance(4200);
    ASSERT_NE(dinner->customer(1), nullptr);
    // With no build folder in the environment the pictures go under the current one. The folder is
    // made if needed, and making it again does no harm.
    const char* build = std::getenv("QUIVERA_BUILD_DIR");
    std::filesystem::path dir = std::filesystem::path(build ? build : ".") / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(
        f.g.harness().screenshot(dir / ("dinner_" + std::string(GetParam().suffix) + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Shapes, DinnerPictures,
                         ::testing::Values(Shape{640, 960, "640x960"},
                                           Shape{750, 1334, "750x1334"}));

}  // namespace
}  // namespace quivera::testing
