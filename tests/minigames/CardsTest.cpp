// The card turn: two halves of 300 ms, the corners of each side pulled into a vertical line, and
// a card that refuses a second turn while it is still turning.
#include <gtest/gtest.h>

#include "engine/core/Tweens.h"
#include "minigames/MinigameFixture.h"
#include "minigames/cardslib.h"

namespace quivera::testing {
namespace {

// Checks a card's turn through its public state and the corner offsets of its two pictures, with
// game time moved by hand. The helper puts a fresh card on the stage, and each test turns it,
// reads the offsets between advances and takes the card off again. The tweens come from the
// fixture's game, so the fixture is declared first and outlives them.
class CardsTest : public ::testing::Test {
protected:
    cardslib::CardPtr card() {
        auto c =
            cardslib::newCard({f.game().sprites(), f.game().sound(), tweens}, 3, "back", 100, 100);
        f.game().display().stage().insert(c);
        return c;
    }
    // A side lies flat when none of its corners is displaced; a folded side has x offsets of 50
    // and -50, which meet in one vertical line.
    static bool flat(const engine::Image& i) { return !i.path.any(); }

    MinigameFixture f;
    engine::TweenGroup tweens{f.game().app().tweens()};
};

TEST_F(CardsTest, ANewCardShowsItsBackAndIsIdle) {
    auto c = card();
    EXPECT_EQ(c->upside, cardslib::BACK);
    EXPECT_EQ(c->status, cardslib::STATUS_IDLE);
    EXPECT_EQ(c->sym, 3);
    ASSERT_TRUE(c->front && c->back);
    EXPECT_TRUE(flat(*c->back));
    EXPECT_FLOAT_EQ(c->front->path.x1, 50) << "the front is a line under the back";
    EXPECT_FLOAT_EQ(c->front->path.x4, -50);
    c->removeSelf();
}

TEST_F(CardsTest, ATurnFoldsOneSideThenOpensTheOther) {
    auto c = card();
    ASSERT_TRUE(c->flip());
    EXPECT_EQ(c->upside, cardslib::FRONT) << "the side changes at once";
    EXPECT_FALSE(c->flip()) << "busy";
    EXPECT_FALSE(c->showBack(false));

    // 310 ms is 10 ms into the second half: the back is fully folded and the front has just begun
    // to open. The next 320 ms bring the total to 630, past the 600 of a whole turn.
    f.g.advance(310);
    const engine::CornerOffsets& back = c->back->path;
    EXPECT_FLOAT_EQ(back.x1, 50);
    EXPECT_FLOAT_EQ(back.x2, 50);
    EXPECT_FLOAT_EQ(back.x3, -50);
    EXPECT_FLOAT_EQ(back.x4, -50);
    EXPECT_FLOAT_EQ(back.y3, -25) << "the right edge shrinks by half";
    EXPECT_FLOAT_EQ(back.y4, 25);
    EXPECT_GT(c->front->path.y1, 0) << "the front opens from its short left edge";

    f.g.advance(320);
    EXPECT_TRUE(flat(*c->front));
    EXPECT_EQ(c->status, cardslib::STATUS_IDLE);
    EXPECT_TRUE(c->showFront(true)) << "already showing";
    c->removeSelf();
}

TEST_F(CardsTest, ShowingASideWithoutTheTurnSwitchesAtOnce) {
    auto c = card();
    EXPECT_TRUE(c->showFront(false));
    EXPECT_EQ(c->upside, cardslib::FRONT);
    EXPECT_TRUE(flat(*c->front));
    EXPECT_FLOAT_EQ(c->back->path.x1, 50);
    EXPECT_TRUE(c->showBack(true));
    EXPECT_TRUE(c->isBusy());
    c->removeSelf();
}

}  // namespace
}  // namespace quivera::testing
