// The pairs game on its own and inside the host: the twenty boards, the deck, turning two cards,
// the lock while a wrong pair is shown, the score of a won level, the clock, the last level, the
// player's pause and the close.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "minigames/MemoryLevels.h"
#include "minigames/MinigameFixture.h"

namespace quivera::testing {
namespace {

// Every minigameEvent sent while it lives.
TEST(MemoryLevelsTest, BoardsHoldEvenPairsOfConsecutivePictures) {
    // Holds one expected deal: `cards` is what the shape must yield, `pairs` is half of it, and
    // `pictures` is the exact order the deck draws its faces in.
    struct Case {
        int level, cards, pairs, time;
        std::vector<int> pictures;
    };
    // A level's first picture is its own number, counted round a ring of 17. Level 9 needs ten
    // pictures, so it takes 9 to 17 and then wraps to 1. Level 20 starts at 3, because (20 - 1) %
    // 17 + 1 = 3, and its fifteen pictures end exactly at 17.
    const Case cases[] = {
        {1, 8, 4, 20, {1, 2, 3, 4}},
        {4, 10, 5, 30, {4, 5, 6, 7, 8}},
        {9, 20, 10, 50, {9, 10, 11, 12, 13, 14, 15, 16, 17, 1}},
        {17, 22, 11, 60, {17, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {20, 30, 15, 70, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Levels count from 1 and the table from 0, so a case with level 0 would read before the
        // first entry.
        const MemoryLevel& l = MemoryLevels::LEVELS[c.level - 1];
        EXPECT_EQ(MemoryLevels::cardCount(l), c.cards);
        EXPECT_EQ(l.time, c.time);
        EXPECT_EQ(MemoryLevels::pictures(c.level, c.cards / 2), c.pictures);
    }
    // Holds for the whole table, not just the sampled levels. The shape is read cell by cell, so
    // its length must be width times height, and an odd card count would leave one picture without
    // a partner.
    for (const MemoryLevel& l : MemoryLevels::LEVELS) {
        EXPECT_EQ(std::string(l.gridShape).size(), size_t(l.gridW * l.gridH)) << l.gridShape;
        EXPECT_EQ(MemoryLevels::cardCount(l) % 2, 0) << l.gridShape;
    }
}

// Every board as the level table reads it, row by row from the top: a typo in a shape or a time
// fails here.
TEST(MemoryLevelsTest, EveryBoardHasItsShapeAndTime) {
    struct Case {
        int level, w, h;
        const char* rows;
        int time;
    };
    const Case cases[] = {
        {1, 3, 3, "111 111 110", 20},
        {2, 3, 3, "111 101 111", 20},
        {3, 4, 4, "0110 1111 1111 0110", 30},
        {4, 4, 4, "1001 0111 1110 1001", 30},
        {5, 4, 4, "1110 0111 1110 0111", 30},
        {6, 4, 4, "1111 1111 1111 1111", 35},
        {7, 5, 4, "11011 11011 11011 11011", 40},
        {8, 5, 5, "11011 11011 00000 11011 11011", 50},
        {9, 5, 5, "11111 11011 10001 11011 11111", 50},
        {10, 5, 5, "01010 01110 11111 01110 00100", 50},
        {11, 5, 5, "01010 01110 10101 01110 10101", 50},
        {12, 5, 5, "01110 10101 11011 10101 01110", 50},
        {13, 5, 5, "01111 10111 11011 11101 11110", 50},
        {14, 5, 5, "11111 11011 11011 11011 11111", 50},
        {15, 5, 5, "11111 11111 11011 11111 11111", 50},
        {16, 5, 6, "11111 10001 10101 10101 10001 11111", 60},
        {17, 5, 6, "01110 10101 11111 11111 10101 01110", 60},
        {18, 5, 6, "01111 00111 11111 11111 11100 11110", 60},
        {19, 5, 6, "10111 11011 11101 11110 11111 11111", 60},
        {20, 5, 6, "11111 11111 11111 11111 11111 11111", 70},
    };
    // A level added without a case here stops the test at once. It also keeps the loop below from
    // indexing past a table that has become shorter than the cases.
    ASSERT_EQ(std::size(cases), MemoryLevels::LEVELS.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const MemoryLevel& l = MemoryLevels::LEVELS[c.level - 1];
        std::string shape = c.rows;
        // The spaces only make the rows readable here. "111 101 111" becomes "111101111", nine
        // characters for a 3 by 3 board, which is the form the table holds.
        std::erase(shape, ' ');
        EXPECT_EQ(l.gridW, c.w);
        EXPECT_EQ(l.gridH, c.h);
        EXPECT_EQ(std::string(l.gridShape), shape);
        EXPECT_EQ(l.time, c.time);
    }
}

TEST(MemoryLevelsTest, CellSizeFillsTheVisibleWidth) {
    // The three values fit a gap of 5 beside every column and at both edges: (320 - 4 * 5) / 3 =
    // 100, (320 - 6 * 5) / 5 = 58, and (360 - 5 * 5) / 4 = 83.75, cut down to 83.
    EXPECT_EQ(MemoryGame::cellSize(320, 3), 100);
    EXPECT_EQ(MemoryGame::cellSize(320, 5), 58);
    EXPECT_EQ(MemoryGame::cellSize(360, 4), 83);
}

class MemoryGameTest : public ::testing::Test {
protected:
    // Call this first in a test that uses game(). It returns nothing because the ASSERT macros
    // need a void function, and it leaves level 1 running with no card chosen yet.
    void enterMemory() {
        f.enterHost(f.record("memory"));
        f.playUntilStarted();
        ASSERT_NE(f.memory(), nullptr);
        ASSERT_EQ(f.memory()->status(), MinigameStatus::SelectFirstCard);
    }
    // Looks the module up through the host on each call, so it is valid only while the host scene
    // exists and holds the pairs game.
    MemoryGame& game() { return *f.memory(); }

    // SDL's silent audio driver, so the mixer opens wherever the tests run and the effects played
    // can be counted; made before the game, which opens the mixer.
    struct SilentAudio {
        // The final 0 keeps a driver already set in the environment, so a run can still choose its
        // own.
        SilentAudio() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    } audio;
    MinigameFixture f;
};

TEST_F(MemoryGameTest, BoardFollowsTheShapeWithEachPictureTwice) {
    enterMemory();
    const auto& grid = game().grid();
    ASSERT_EQ(grid.size(), 3u);
    // The grid is indexed by row and then column, from 0. Level 1 reads "111 111 110", so its last
    // cell holds no card and stays null. Code that walks the grid has to check for that.
    EXPECT_EQ(grid[2][2], nullptr) << "the hole of level 1";
    // A multiset ignores where the cards were dealt but still counts repeats, so the check holds
    // for whatever order the deck comes out in.
    std::multiset<int> faces;
    for (const auto& row : grid)
        for (const auto& c : row)
            if (c) {
                faces.insert(c->sym);
                EXPECT_FALSE(c->isFaceUp());
                EXPECT_EQ(c->name, "cella");
            }
    EXPECT_EQ(faces, (std::multiset<int>{1, 1, 2, 2, 3, 3, 4, 4}));
    EXPECT_EQ(game().pairsTotal(), 4);
    EXPECT_EQ(game().cardSize(), 100);
    // Cell (2, 3) stands two steps right and one down from the first.
    EXPECT_FLOAT_EQ(grid[1][2]->x, 2 * 105);
    // One step is the card size plus the gap, 100 + 5 = 105, hence 210 across and 105 down.
    EXPECT_FLOAT_EQ(grid[1][2]->y, 105);
    EXPECT_FLOAT_EQ(game().board()->x, 55);
}

TEST_F(MemoryGameTest, WinningLevelOneWithTwelveSecondsLeftScores1060) {
    EventLog log(f.game());
    enterMemory();
    // Eight ticks: 12 of the 20 seconds are left.
    f.g.advance(7900);
    // The first second was already partly used up when enterMemory() returned, so 7900 ms is
    // enough for the eighth tick: 20 - 8 = 12.
    ASSERT_EQ(game().time(), 12);
    // Solving moves the clock too: 20 + 20 + 100 ms of waiting per pair, about 560 ms for four.
    // The time is checked again afterwards because a ninth tick would change the seconds left that
    // the score depends on.
    f.solveLevel();
    ASSERT_EQ(game().time(), 12);
    EXPECT_EQ(game().score(), 1060);
    const MinigameEvent* up = log.last("levelUp");
    ASSERT_NE(up, nullptr);
    // The event carries the level to come, not the one just won.
    EXPECT_EQ(up->level, 2);
    EXPECT_EQ(up->rawScore, 1060);
    EXPECT_EQ(up->value, f.game().rules().getNormalizedScore(1060, 1));
    int progress = 0;
    for (const auto& e : log.events) progress += e.type == "progress";
    EXPECT_EQ(progress, 4) << "one per pair";
    EXPECT_EQ(game().status(), MinigameStatus::Initialised);

    // The next board comes 1500 ms later and is played after the start delay.
    f.g.advance(2100);
    // The 2100 ms cover the 1500 ms wait and the start delay but not a full second of play, so the
    // clock still shows all 20 seconds of level 2.
    EXPECT_EQ(game().levelId(), 2);
    EXPECT_EQ(game().time(), 20);
    EXPECT_EQ(game().status(), MinigameStatus::SelectFirstCard);
    EXPECT_EQ(f.host()->currentLevel(), 2);
}

TEST_F(MemoryGameTest, AWrongPairIsShownForASecondThatTheClockDoesNotCount) {
    enterMemory();
    auto [a, b] = f.wrongPair();
    f.g.advance(50);
    const int before = game().time();
    f.tapCard(a);
    f.tapCard(b);
    EXPECT_EQ(game().status(), MinigameStatus::Paused);

    // Taps while the pair is shown change nothing.
    cardslib::Card* other = nullptr;
    // `a` and `b` are the first cards of the two lowest pictures, so this ends up with a card of
    // another picture, still face down and otherwise free to be tapped.
    for (auto& [sym, cards] : f.cardsByPicture())
        if (cards[0] != a && cards[0] != b) other = cards[0];
    // The tap comes some 720 ms after the second card was turned, still inside the second for
    // which the pair is shown.
    f.g.advance(700);
    f.tapCard(other);
    EXPECT_FALSE(other->isFaceUp());

    // Brings the total past one second, so play is open again. The further 700 ms below let both
    // cards finish turning back.
    f.g.advance(400);
    EXPECT_EQ(game().status(), MinigameStatus::SelectFirstCard);
    f.g.advance(700);
    EXPECT_FALSE(a->isFaceUp());
    EXPECT_FALSE(b->isFaceUp());
    EXPECT_EQ(game().score(), 0);
    // About 1.9 s went by, of which the shown pair held one second.
    EXPECT_EQ(before - game().time(), 1);
}

TEST_F(MemoryGameTest, TapsOnAFaceUpOrTurningCardAreIgnored) {
    enterMemory();
    int clicks = 0;
    f.game().sound().onEffect = [&](const std::string& e, const std::string&, int) {
        clicks += e == EVENT_BTNCLICK;
    };
    auto byPicture = f.cardsByPicture();
    cardslib::Card* first = byPicture[1][0];
    // tapCard() waits only 20 ms afterwards, so the card is still in mid-turn for the next tap.
    f.tapCard(first);
    ASSERT_TRUE(first->isBusy());
    f.tapCard(first);  // still turning
    // Were the repeated tap accepted, the card would be compared with itself and pass for a pair.
    EXPECT_EQ(game().status(), MinigameStatus::SelectSecondCard);
    f.g.advance(700);
    f.tapCard(first);  // face up
    EXPECT_EQ(game().status(), MinigameStatus::SelectSecondCard);
    f.tapCard(byPicture[1][1]);
    EXPECT_EQ(game().score(), 10);
    // The counter runs down: it holds the pairs still to find, so one pair out of four leaves 3.
    EXPECT_EQ(game().pairsCounter(), 3);
    // A found pair stays up and takes no taps.
    f.g.advance(700);
    f.tapCard(byPicture[1][1]);
    EXPECT_EQ(game().status(), MinigameStatus::SelectFirstCard);
    EXPECT_TRUE(byPicture[1][1]->isFaceUp());
    // Only the two cards that turned clicked.
    ASSERT_TRUE(f.game().sound().soundFxOn);
    // With the effects off or the mixer closed, a wrong click count would say nothing about the
    // taps, so both are made certain first.
    ASSERT_TRUE(f.game().mixer().isOpen());
    EXPECT_EQ(clicks, 2);
}

TEST_F(MemoryGameTest, TimeRunningOutEndsThePlayWithThePointsEarned) {
    EventLog log(f.game());
    enterMemory();
    auto byPicture = f.cardsByPicture();
    f.tapCard(byPicture[2][0]);
    f.tapCard(byPicture[2][1]);
    // One second more than level 1 allows, so the clock surely reaches 0 whatever part of a second
    // had already gone by.
    f.g.advance(21000);
    const MinigameEvent* over = log.last("gameover");
    ASSERT_NE(over, nullptr);
    // Just the one pair found; a level that is not won adds nothing for time.
    EXPECT_EQ(over->rawScore, 10);
    EXPECT_FALSE(over->complete);
    const MinigameEvent* lastTick = log.last("tick");
    ASSERT_NE(lastTick, nullptr);
    EXPECT_EQ(lastTick->value, 0);
    EXPECT_EQ(game().status(), MinigameStatus::Over);
    EXPECT_FALSE(game().isClockRunning());
    ASSERT_NE(f.result(), nullptr) << "the host opened the result";
}

TEST_F(MemoryGameTest, TheLastLevelEndsWithLevelUp21ThenACompleteGameover) {
    EventLog log(f.game());
    // Runs the module without a host, so that it can begin at level 20 directly. The test then has
    // to put the canvas on the stage and call start() itself.
    MemoryGame memory(f.game().minigameServices());
    f.game().display().stage().insert(memory.init(20));
    EXPECT_EQ(memory.pairsTotal(), 15);
    memory.start();
    f.g.advance(600);
    ASSERT_EQ(memory.status(), MinigameStatus::SelectFirstCard);
    for (const auto& row : memory.grid())
        for (const auto& c : row)
            if (c && !c->isFaceUp())
                for (const auto& row2 : memory.grid())
                    for (const auto& d : row2)
                        if (d && d != c && d->sym == c->sym && !d->isFaceUp()) {
                            // Calls the handler directly and lets no time pass between taps, so
                            // all 15 pairs are found in one go. Each picture is on two cards, so
                            // the inner search meets a single partner.
                            memory.onCardTap(*c);
                            memory.onCardTap(*d);
                        }
    // Guards the index below: size() is unsigned, and with fewer than two events the subtraction
    // would wrap round.
    ASSERT_GE(log.events.size(), 2u);
    const auto& last = log.events.back();
    const auto& beforeLast = log.events[log.events.size() - 2];
    EXPECT_EQ(beforeLast.type, "levelUp");
    // One past the last of the 20 levels. It is sent before the gameover, so a listener sees the
    // level won before the play ends.
    EXPECT_EQ(beforeLast.level, 21);
    EXPECT_EQ(last.type, "gameover");
    EXPECT_TRUE(last.complete);
    EXPECT_EQ(memory.status(), MinigameStatus::Over);
    // The stage belongs to the fixture and outlives this local game, so the canvas is taken off
    // before the game is destroyed.
    memory.canvas()->removeSelf();
}

TEST_F(MemoryGameTest, PausedDuringAWrongPairTheGameWaitsForTheAnswer) {
    EventLog log(f.game());
    enterMemory();
    auto [a, b] = f.wrongPair();
    f.tapCard(a);
    f.tapCard(b);
    // The game is already Paused by the wrong pair, so the player's pause comes on top of it. The
    // end of the shown second must not lift it.
    game().pause();
    const int atPause = game().time();
    f.g.advance(3000);
    EXPECT_EQ(game().time(), atPause) << "no clock behind the quit question";
    // The pair turned back, but play waits for the player.
    EXPECT_FALSE(a->isFaceUp());
    EXPECT_EQ(game().status(), MinigameStatus::Paused);
    // When the pair turned back, only the status to return to changed; resume() takes the game
    // there.
    EXPECT_EQ(game().previousStatus(), MinigameStatus::SelectFirstCard);
    const int held = game().time();
    f.tapCard(a);
    EXPECT_FALSE(a->isFaceUp()) << "no taps while paused";
    game().resume();
    EXPECT_EQ(game().status(), MinigameStatus::SelectFirstCard);
    EXPECT_EQ(game().time(), held);
    f.g.advance(1000);
    EXPECT_EQ(game().time(), held - 1) << "the clock counts again";
}

TEST_F(MemoryGameTest, ANextLevelLoadedBehindThePauseIsBuiltOnce) {
    enterMemory();
    f.solveLevel();
    // Falls within the 1500 ms before the next board, while its build is still waiting.
    game().pause();
    f.g.advance(500);
    game().resume();
    // resume() has already built level 2 here, well before the original wait was over. The pointer
    // is kept to tell this board from a later one.
    engine::Group* board = game().board();
    EXPECT_EQ(game().levelId(), 2);
    // Long enough for the original wait to have run out. A build left over from it would have
    // replaced the board by now.
    f.g.advance(3000);
    EXPECT_EQ(game().board(), board) << "the pending build was replaced by resume's";
    EXPECT_EQ(game().status(), MinigameStatus::SelectFirstCard);
}

TEST_F(MemoryGameTest, CloseStopsEverythingForGood) {
    EventLog log(f.game());
    enterMemory();
    auto [a, b] = f.wrongPair();
    f.tapCard(a);
    f.tapCard(b);
    game().close();
    // Closing in the middle of a shown pair has to drop the step that would turn the cards back.
    EXPECT_EQ(game().pendingSteps(), 0u);
    const size_t sent = log.events.size();
    // Neither call may revive a closed game: no event, no new step, and the status stays Over.
    game().start();
    game().resume();
    f.g.advance(5000);
    EXPECT_EQ(log.events.size(), sent);
    EXPECT_EQ(game().status(), MinigameStatus::Over);
    EXPECT_EQ(game().pendingSteps(), 0u);
}

TEST_F(MemoryGameTest, InitResetsASecondPlayOfTheSameModule) {
    MemoryGame memory(f.game().minigameServices());
    f.game().display().stage().insert(memory.init(1));
    memory.start();
    f.g.advance(600);
    // Leaves the first play unfinished, with one card turned and its clock running, so the second
    // init() has something to clear.
    auto first = memory.grid()[0][0];
    memory.onCardTap(*first);
    f.game().display().stage().insert(memory.init(1));
    EXPECT_EQ(memory.status(), MinigameStatus::Initialised);
    EXPECT_EQ(memory.score(), 0);
    EXPECT_EQ(memory.levelId(), 1);
    EXPECT_EQ(memory.pendingSteps(), 0u);
    EXPECT_EQ(memory.pairsCounter(), 4);
    memory.canvas()->removeSelf();
}

}  // namespace
}  // namespace quivera::testing
