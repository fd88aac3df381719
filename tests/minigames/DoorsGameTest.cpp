// The secret-doors game on its own and inside the host: the eight boards, the door's swing, the
// reveal, a stage won, a wrong door, the order of a sequence stage, the clock, the last stage,
// the player's pause and the close.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "managers/AvatarManager.h"
#include "minigames/DoorsGame.h"
#include "minigames/MinigameFixture.h"

namespace quivera::testing {
namespace {

// The first seven boards are compared row by row and the eighth apart, as its 28 lengths are too
// many for the table. The stage count follows from the lengths: 4 + 6 x 3 + 28 = 50, so board 2
// starts at stage 5 and board 8 at stage 23.
TEST(DoorsLevelsTest, EightBoardsOfFiftyStages) {
    struct Case {
        int level, w, h, doors, time;
        std::vector<int> lengths;
    };
    const Case cases[] = {
        {1, 3, 3, 9, 20, {3, 4, 5, 6}}, {2, 4, 4, 8, 25, {5, 6, 7}},  {3, 4, 4, 12, 25, {4, 5, 6}},
        {4, 5, 5, 17, 30, {5, 6, 7}},   {5, 5, 5, 18, 35, {6, 7, 8}}, {6, 5, 5, 19, 40, {7, 8, 9}},
        {7, 5, 5, 24, 45, {8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const DoorsLevel& l = DoorsLevels::LEVELS[c.level - 1];
        EXPECT_EQ(l.gridW, c.w);
        EXPECT_EQ(l.gridH, c.h);
        EXPECT_EQ(DoorsLevels::doorCount(l), c.doors);
        EXPECT_EQ(l.time, c.time);
        EXPECT_EQ(l.lengths, c.lengths);
    }
    const DoorsLevel& last = DoorsLevels::LEVELS[7];
    EXPECT_EQ(DoorsLevels::doorCount(last), 36);
    EXPECT_EQ(last.time, 90);
    // Has to stop the test on failure, since front() and back() on an empty vector are undefined.
    ASSERT_EQ(last.lengths.size(), 28u);
    EXPECT_EQ(last.lengths.front(), 3);
    EXPECT_EQ(last.lengths.back(), 30);
    for (const DoorsLevel& l : DoorsLevels::LEVELS) {
        // The shape holds one character per cell with no separators, so a 5 x 5 board needs
        // exactly 25; a row typed one short shows up here.
        EXPECT_EQ(std::string(l.gridShape).size(), size_t(l.gridW * l.gridH)) << l.gridShape;
        // Each face needs a door of its own, so no stage may ask for more faces than its board has
        // doors. Board 8 ends with 30 faces on 36 doors.
        for (int n : l.lengths) EXPECT_LE(n, DoorsLevels::doorCount(l)) << l.gridShape;
    }
    EXPECT_EQ(DoorsLevels::stageCount(), 50);
    EXPECT_EQ(DoorsGame::stageNumber(1, 1), 1);
    EXPECT_EQ(DoorsGame::stageNumber(2, 1), 5);
    EXPECT_EQ(DoorsGame::stageNumber(8, 1), 23);
    EXPECT_EQ(DoorsGame::stageNumber(8, 28), 50);
}

// Every board's grid as the level table reads it, row by row from the top.
TEST(DoorsLevelsTest, EveryBoardHasItsShapeAndTime) {
    struct Case {
        int level, w, h;
        const char* rows;
        int time;
    };
    const Case cases[] = {
        {1, 3, 3, "111 111 111", 20},
        {2, 4, 4, "1010 0101 1010 0101", 25},
        {3, 4, 4, "0110 1111 1111 0110", 25},
        {4, 5, 5, "01101 11110 01101 11110 01101", 30},
        {5, 5, 5, "01001 11101 10111 11011 11101", 35},
        {6, 5, 5, "00100 01110 11111 11111 11111", 40},
        {7, 5, 5, "11111 11111 11011 11111 11111", 45},
        {8, 6, 6, "111111 111111 111111 111111 111111 111111", 90},
    };
    // Ties the table to the level list, so a board added there without a row here fails instead of
    // going unchecked.
    ASSERT_EQ(std::size(cases), DoorsLevels::LEVELS.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const DoorsLevel& l = DoorsLevels::LEVELS[c.level - 1];
        std::string shape = c.rows;
        // The spaces only make the rows readable: "111 111 111" becomes "111111111" before the
        // comparison.
        std::erase(shape, ' ');
        EXPECT_EQ(l.gridW, c.w);
        EXPECT_EQ(l.gridH, c.h);
        EXPECT_EQ(std::string(l.gridShape), shape);
        EXPECT_EQ(l.time, c.time);
    }
    // Compares all 28 lengths, which catches a gap or a repeat in the middle that the size, first
    // and last values alone would let through.
    std::vector<int> everyLength;
    for (int n = 3; n <= 30; ++n) everyLength.push_back(n);
    EXPECT_EQ(DoorsLevels::LEVELS[7].lengths, everyLength);
}

// Shared setup for a module run directly on the stage; the host tests use only the fixture part
// and leave m_doors empty. The helpers that read m_doors therefore need begin or beginIn first.
class DoorsGameTest : public ::testing::Test {
protected:
    DoorsGameTest() { f.game().store().addHelpShown("doors"); }
    // The body runs before the members are destroyed, so the canvas leaves the stage while both
    // the module and the game still exist. Both checks are needed: some tests never build a
    // module.
    ~DoorsGameTest() override {
        if (m_doors && m_doors->canvas()) m_doors->canvas()->removeSelf();
    }

    // A module of its own on the stage, its first stage built and started, the faces on show.
    DoorsGame& begin(int level = 1) {
        m_doors = std::make_unique<DoorsGame>(f.game().minigameServices());
        // The order matters: init makes the canvas, the canvas goes on the stage, and only then
        // does start set the first stage going.
        f.game().display().stage().insert(m_doors->init(level));
        m_doors->start();
        f.g.advance(600);
        return *m_doors;
    }
    // As begin, until the stage drawn is in that mode.
    DoorsGame& beginIn(const std::string& mode) {
        // The mode is drawn at random for each new module, so a fresh one is built until it fits.
        // The limit turns a mode that is never drawn into a failed expectation instead of an
        // endless loop.
        for (int tries = 0; tries < 40; ++tries) {
            begin();
            if (m_doors->currMode() == mode) break;
        }
        EXPECT_EQ(m_doors->currMode(), mode);
        return *m_doors;
    }
    // A pattern shows its faces together, while a sequence starts each face 500 ms after the one
    // before. Three faces in sequence thus take openTime + 1000 ms, in a pattern just openTime.
    uint64_t revealMs() const {
        const uint64_t step = m_doors->currMode() == DoorsGame::SEQUENCE ? 500 : 0;
        return DoorsGame::openTime + step * (m_doors->currLength() - 1);
    }
    // From the start of the reveal to the doors shut and play on.
    void waitReveal() {
        // Play starts when the reveal ends, so the extra 600 ms for the doors to shut already
        // count against the clock. Tests that work out the time left must include them.
        f.g.advance(revealMs() + 600);
        ASSERT_EQ(m_doors->status(), MinigameStatus::Running);
    }
    // Taps the middle of the door as a player would, so the game's own input handling is
    // exercised. A failed ASSERT leaves only this helper, not the calling test. The 20 ms are too
    // short for a door to finish its swing.
    void tapDoor(DoorsLib::Door* door) {
        ASSERT_NE(door, nullptr);
        engine::Bounds b = door->contentBounds();
        f.g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        f.g.advance(20);
    }
    // Gives the first faceless door in row order, skipping the cells where the board has no door,
    // or null if every door hides a face. The pointer is good only while this stage's grid stands.
    DoorsLib::Door* emptyDoor() {
        for (const auto& row : m_doors->grid())
            for (const auto& d : row)
                if (d && !d->hasFace()) return d.get();
        return nullptr;
    }
    // Ascending order wins in both modes, since a pattern accepts any order, so callers need not
    // ask which mode was drawn.
    void solveStage() {
        for (int k = 1; k <= m_doors->currLength(); ++k) tapDoor(m_doors->faceDoor(k));
    }

    // Declared before m_doors so that it is destroyed after it: the module is built on services
    // belonging to this game.
    MinigameFixture f;
    std::unique_ptr<DoorsGame> m_doors;
};

TEST_F(DoorsGameTest, ADoorSwingsOnItsHingeAndRefusesWhileBusy) {
    engine::TweenGroup tweens(f.game().app().tweens());
    DoorsLib::DoorKit kit{f.game().sprites(), f.game().display(), tweens, f.game().random(),
                          f.game().device().documentsDirectory()};
    auto door = DoorsLib::newCell(kit, DoorsLib::EMPTY, 100, 100);
    f.game().display().stage().insert(door);
    ASSERT_NE(door->front, nullptr);
    ASSERT_NE(door->back, nullptr);
    EXPECT_EQ(door->picture, nullptr);
    EXPECT_EQ(door->name, "cella");
    // The style is picked at random, so only its range can be checked.
    EXPECT_TRUE(door->style >= 1 && door->style <= 9);
    EXPECT_TRUE(door->isClosed());
    EXPECT_FALSE(door->close()) << "already closed";

    // The argument is a delay in milliseconds. The door counts as busy from the call on, not from
    // the first movement, which is why a second open or close is refused during the delay too.
    EXPECT_TRUE(door->open(200));
    EXPECT_EQ(door->status, DoorsLib::BUSY);
    EXPECT_FALSE(door->open()) << "busy";
    EXPECT_FALSE(door->close()) << "busy";
    f.g.advance(150);
    EXPECT_FALSE(door->front->path.any()) << "the delay has not run out";
    f.g.advance(600);
    EXPECT_TRUE(door->isOpen());
    // The path values are offsets from the door's flat shape. Both right corners move 120 to the
    // left, so the free edge stays upright, and with 20 down and 20 up it grows 40 taller, as if
    // coming nearer.
    EXPECT_FLOAT_EQ(door->front->path.x3, -120);
    EXPECT_FLOAT_EQ(door->front->path.x4, -120);
    EXPECT_FLOAT_EQ(door->front->path.y3, 20) << "the bottom right corner comes down";
    EXPECT_FLOAT_EQ(door->front->path.y4, -20) << "the top right corner goes up";
    EXPECT_FLOAT_EQ(door->front->path.x1, 0) << "the hinge stays";
    EXPECT_FALSE(door->open()) << "already open";

    EXPECT_TRUE(door->close());
    f.g.advance(600);
    EXPECT_TRUE(door->isClosed());
    // A shut door must have no offset left at all, not merely small ones.
    EXPECT_FALSE(door->front->path.any());
    door->removeSelf();
}

TEST_F(DoorsGameTest, FacesAreTheHousematesSavedPicturesFittedInTheDoor) {
    const auto opponents = f.game().store().getOpponents();
    ASSERT_GE(opponents.size(), 3u);
    // The pictures have to be saved before begin, because the stage built there is what puts them
    // in the doors.
    for (int k = 0; k < 3; ++k) {
        auto a = f.game().avatars().createAvatar(opponents[k].name, opponents[k].sex);
        a->randomize(f.game().random());
        ASSERT_TRUE(a->save(false));
        a->removeSelf();
    }
    DoorsGame& g = begin();
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        DoorsLib::Door* d = g.faceDoor(k);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->face, opponents[k - 1].name);
        ASSERT_NE(d->picture, nullptr);
        // The figure's 205 x 333 frame fitted in 70 x 70.
        EXPECT_NEAR(d->picture->height(), 70, 0.01);
        // The height is the tighter limit: 70 / 333 is about 0.21 against 70 / 205, about 0.34.
        // The smaller scale applies to both sides, giving a width of about 43.1.
        EXPECT_NEAR(d->picture->width(), 70 * 205.f / 333.f, 0.01);
    }
}

TEST_F(DoorsGameTest, StageOneDealsThreeFacesAndRevealsThemWithoutCountingTime) {
    DoorsGame& g = begin();
    EXPECT_EQ(g.stageCounter(), 1);
    EXPECT_EQ(g.subLevelIndex(), 1);
    EXPECT_EQ(g.numDoors(), 9);
    EXPECT_EQ(g.currLength(), 3);
    EXPECT_EQ(g.cardSize(), 100);
    std::set<int> syms;
    for (const auto& s : g.doorsSymbols()) {
        syms.insert(s.sym);
        // The dealt positions count rows and columns from 1, the grid from 0.
        const auto& door = g.grid()[s.i - 1][s.j - 1];
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->sym, s.sym);
    }
    EXPECT_EQ(syms, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(g.status(), MinigameStatus::ShowingFaces);

    // Taps while the faces are shown open nothing.
    DoorsLib::Door* empty = emptyDoor();
    tapDoor(empty);
    EXPECT_TRUE(empty->isClosed());
    f.g.advance(400);
    // Only a pattern has all its faces open by now; a sequence is still opening them one at a
    // time.
    if (g.currMode() == DoorsGame::PATTERN)
        for (int k = 1; k <= 3; ++k) EXPECT_TRUE(g.faceDoor(k)->isOpen()) << k;
    // Play begins as the reveal ends, with the whole time left.
    f.g.advance(revealMs() - 420 + 20);
    EXPECT_EQ(g.status(), MinigameStatus::Running);
    EXPECT_EQ(g.time(), 20) << "the reveal cost no time";
    f.g.advance(600);
    for (const auto& row : g.grid())
        for (const auto& d : row) EXPECT_TRUE(d->isClosed());
    // With the 600 ms above, a full second of play has passed, hence one tick from 20 to 19.
    f.g.advance(400);
    EXPECT_EQ(g.time(), 19);
}

TEST_F(DoorsGameTest, WinningStageOneWithTwelveSecondsLeftScores112) {
    EventLog log(f.game());
    DoorsGame& g = begin();
    waitReveal();
    // With the 600 ms inside waitReveal this makes about 8550 ms of play: eight whole seconds
    // gone, 20 - 8 = 12. The 450 ms to the next tick leave room for the three taps of 20 ms.
    f.g.advance(7950);
    ASSERT_EQ(g.time(), 12);
    solveStage();
    EXPECT_EQ(g.score(), 112);
    EXPECT_EQ(g.status(), MinigameStatus::StageWon);
    // The levelUp is due 1000 ms after the winning tap. This stops short of it, and the next tap
    // and the 200 ms after it go past it.
    f.g.advance(900);
    EXPECT_EQ(log.count("levelUp"), 0) << "a second after the win";
    EXPECT_EQ(g.time(), 12) << "the clock stopped with the win";
    tapDoor(emptyDoor());
    EXPECT_EQ(log.count("gameover"), 0) << "taps after the win are ignored";

    f.g.advance(200);
    const MinigameEvent* up = log.last("levelUp");
    ASSERT_NE(up, nullptr);
    // The level in the event is the number of the next stage out of 50, not the board, which is
    // still 1.
    EXPECT_EQ(up->level, 2);
    EXPECT_EQ(up->rawScore, 112);
    EXPECT_EQ(up->value, f.game().rules().getNormalizedScore(112, DoorsGame::GAME_ID));

    // Stage 2 is built 1500 ms later, on the same board shape with a new deal and a full clock.
    f.g.advance(1600);
    EXPECT_EQ(g.levelId(), 1);
    EXPECT_EQ(g.subLevelIndex(), 2);
    EXPECT_EQ(g.stageCounter(), 2);
    EXPECT_EQ(g.currLength(), 4);
    EXPECT_EQ(g.time(), 20);
    EXPECT_TRUE(g.doorsOpened().empty());
    f.g.advance(600);
    EXPECT_EQ(g.status(), MinigameStatus::ShowingFaces);
}

TEST_F(DoorsGameTest, APatternStageTakesTheFacesInAnyOrder) {
    EventLog log(f.game());
    DoorsGame& g = beginIn(DoorsGame::PATTERN);
    waitReveal();
    // This order would lose a sequence at the first tap.
    for (int k : {3, 1, 2}) tapDoor(g.faceDoor(k));
    EXPECT_EQ(g.status(), MinigameStatus::StageWon);
    EXPECT_EQ(log.count("gameover"), 0);
}

// Out of order, the play is over at once, but the result waits while the door that was next
// opens, ringed.
TEST_F(DoorsGameTest, ASequenceStageOutOfOrderShowsTheNextFaceThenEndsThePlay) {
    EventLog log(f.game());
    DoorsGame& g = beginIn(DoorsGame::SEQUENCE);
    // Face k opens (k - 1) x 500 ms into the reveal.
    EXPECT_EQ(g.faceDoor(1)->status, DoorsLib::BUSY);
    f.g.advance(520);
    EXPECT_TRUE(g.faceDoor(1)->isOpen());
    EXPECT_FALSE(g.faceDoor(2)->isOpen());
    // Counts a whole reveal although 520 ms of it are gone, so it overshoots a little into play,
    // which the 20 second clock easily allows.
    waitReveal();
    tapDoor(g.faceDoor(1));
    tapDoor(g.faceDoor(3));
    EXPECT_EQ(g.status(), MinigameStatus::Over);
    EXPECT_EQ(g.rightDoors(), (std::vector<DoorsLib::Door*>{g.faceDoor(2)}));
    EXPECT_EQ(f.g.harness().findAll("rightDoorRing").size(), 1u);
    // Long enough for the door to swing open, yet short of LOST_REVEAL_MS, so the result must
    // still be held back.
    f.g.advance(600);
    EXPECT_TRUE(g.faceDoor(2)->isOpen()) << "the right door is open before the result";
    EXPECT_EQ(log.count("gameover"), 0);
    f.g.advance(DoorsGame::LOST_REVEAL_MS - 600);
    const MinigameEvent* over = log.last("gameover");
    ASSERT_NE(over, nullptr);
    // A face opened out of order reports complete as true, whereas an empty door or the clock
    // running out reports false.
    EXPECT_TRUE(over->complete);
    EXPECT_EQ(over->rawScore, 0);
    EXPECT_EQ(g.pendingSteps(), 0u);
}

TEST_F(DoorsGameTest, ASequenceStageInOrderIsWon) {
    DoorsGame& g = beginIn(DoorsGame::SEQUENCE);
    waitReveal();
    tapDoor(g.faceDoor(1));
    tapDoor(g.faceDoor(1));  // open already: not counted again
    EXPECT_EQ(g.doorsOpened().size(), 1u);
    tapDoor(g.faceDoor(2));
    EXPECT_TRUE(g.checkMove());
    tapDoor(g.faceDoor(3));
    EXPECT_EQ(g.status(), MinigameStatus::StageWon);
}

// An empty door ends the play, keeping the points of the stages won; before the result the
// faces the player missed open (in a pattern every one still shut, in a sequence the next).
TEST_F(DoorsGameTest, AnEmptyDoorShowsTheMissedFacesThenEndsThePlayKeepingThePointsWon) {
    EventLog log(f.game());
    DoorsGame& g = begin();
    waitReveal();
    solveStage();
    const int won = g.score();
    ASSERT_GT(won, 100);
    // From the win: 1000 ms to the levelUp, 1500 more until stage 2 is built, then 600 until its
    // faces are on show.
    f.g.advance(1000 + 1500 + 600);
    ASSERT_EQ(g.stageCounter(), 2);
    waitReveal();
    const bool pattern = g.currMode() == DoorsGame::PATTERN;
    tapDoor(g.faceDoor(1));
    DoorsLib::Door* empty = emptyDoor();
    tapDoor(empty);
    EXPECT_EQ(g.status(), MinigameStatus::Over);
    EXPECT_EQ(log.count("gameover"), 0) << "the right doors first";
    std::vector<DoorsLib::Door*> expected;
    // Stage 2 has four faces and face 1 is already open, so a pattern still owes 2, 3 and 4, a
    // sequence only 2.
    for (int k = 2; k <= (pattern ? g.currLength() : 2); ++k) expected.push_back(g.faceDoor(k));
    EXPECT_EQ(g.rightDoors(), expected);
    tapDoor(g.faceDoor(g.currLength()));  // taps are over
    // Only face 1 counts: neither the empty door nor the tap after the loss was added.
    EXPECT_EQ(g.doorsOpened().size(), 1u);

    f.g.advance(DoorsGame::LOST_REVEAL_MS);
    const MinigameEvent* over = log.last("gameover");
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(over->complete);
    EXPECT_EQ(over->rawScore, won);
    EXPECT_TRUE(empty->isOpen()) << "the player sees the empty doorway";
    for (DoorsLib::Door* d : expected) EXPECT_TRUE(d->isOpen());
    EXPECT_EQ(g.pendingSteps(), 0u);
    f.g.advance(5000);
    EXPECT_EQ(log.count("gameover"), 1);
}

TEST_F(DoorsGameTest, TimeRunningOutShowsTheMissedFacesThenEndsThePlayWithTheScore) {
    EventLog log(f.game());
    DoorsGame& g = begin();
    waitReveal();
    tapDoor(g.faceDoor(1));
    // Leaves exactly one door to be shown in either mode: face 3 in a pattern, face 2 in a
    // sequence.
    if (g.currMode() == DoorsGame::PATTERN) tapDoor(g.faceDoor(2));
    // The clock had already run for more than 600 ms, so it reaches zero inside this wait, with
    // too little left over for the gameover to be sent as well.
    f.g.advance(20000);
    EXPECT_EQ(g.status(), MinigameStatus::Over);
    EXPECT_EQ(log.count("gameover"), 0) << "the faces missed first";
    EXPECT_EQ(
        g.rightDoors(),
        (std::vector<DoorsLib::Door*>{g.faceDoor(g.currMode() == DoorsGame::PATTERN ? 3 : 2)}));
    f.g.advance(DoorsGame::LOST_REVEAL_MS);
    const MinigameEvent* over = log.last("gameover");
    ASSERT_NE(over, nullptr);
    EXPECT_FALSE(over->complete);
    EXPECT_EQ(over->rawScore, 0) << "only won stages score";
    EXPECT_EQ(log.last("tick")->value, 0);
    // One tick for each second from 19 down to 0.
    EXPECT_EQ(log.count("tick"), 20);
    EXPECT_FALSE(g.isClockRunning());
}

TEST_F(DoorsGameTest, AfterTheFiftiethStageComeLevelUp51AndTheFinalGameover) {
    EventLog log(f.game());
    DoorsGame& g = begin(8);
    for (int stage = 23; stage <= 50; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(g.stageCounter(), stage);
        ASSERT_EQ(g.time(), 90);
        waitReveal();
        solveStage();
        ASSERT_EQ(g.status(), MinigameStatus::StageWon);
        f.g.advance(1000);
        // After stage 50 nothing more is built, so there is no next reveal to wait for.
        if (stage < 50) f.g.advance(1500 + 600);
    }
    // Guards back() and the size() - 2 below, which would wrap round on a shorter log.
    ASSERT_GE(log.events.size(), 2u);
    const auto& last = log.events.back();
    const auto& beforeLast = log.events[log.events.size() - 2];
    EXPECT_EQ(beforeLast.type, "levelUp");
    // There is no stage 51; the number is simply one past the last, and the event still comes
    // before the gameover.
    EXPECT_EQ(beforeLast.level, 51);
    EXPECT_EQ(last.type, "gameover");
    EXPECT_TRUE(last.complete);
    EXPECT_EQ(last.rawScore, g.score());
    EXPECT_EQ(last.value, f.game().rules().getNormalizedScore(g.score(), DoorsGame::GAME_ID));
    EXPECT_EQ(g.status(), MinigameStatus::Over);
    EXPECT_EQ(g.pendingSteps(), 0u);
}

TEST_F(DoorsGameTest, PausingDuringTheRevealOrTheWinBuildsNothingTwice) {
    EventLog log(f.game());
    DoorsGame& g = begin();
    // The pointer identifies the built stage: the same address after resume means it was not built
    // again.
    engine::Group* board = g.board();
    g.pause();
    // The reveal runs on during the pause, so resume goes straight to play instead of showing the
    // faces anew.
    f.g.advance(revealMs() + 600);
    EXPECT_EQ(g.status(), MinigameStatus::Paused);
    g.resume();
    EXPECT_EQ(g.board(), board) << "the stage on show is kept";
    EXPECT_EQ(g.status(), MinigameStatus::Running);

    solveStage();
    g.pause();
    // Falls between the levelUp at 1000 ms and the build at 2500 ms, so resume finds a stage that
    // is due but not yet built and builds it at once.
    f.g.advance(1500);
    EXPECT_EQ(log.count("levelUp"), 1);
    EXPECT_EQ(g.previousStatus(), MinigameStatus::Initialised);
    g.resume();
    board = g.board();
    EXPECT_EQ(g.stageCounter(), 2);
    // Goes well past the moment the original build was due; had it survived, the board would
    // change here.
    f.g.advance(3000);
    EXPECT_EQ(g.board(), board) << "the pending build was replaced by resume's";
    EXPECT_EQ(g.stageCounter(), 2);
    EXPECT_EQ(g.currLength(), 4);
}

TEST_F(DoorsGameTest, AStageDueBehindTheQuitQuestionIsShownOnlyAfterIt) {
    DoorsGame& g = begin();
    waitReveal();
    solveStage();
    // Stops 100 ms before stage 2 is due, so its build falls inside the pause.
    f.g.advance(1000 + 1400);
    g.pause();
    f.g.advance(4000);
    for (int k = 1; k <= g.currLength(); ++k)
        EXPECT_TRUE(g.faceDoor(k)->isClosed()) << "no face shown behind the question";
    EXPECT_EQ(g.previousStatus(), MinigameStatus::Initialised);
    g.resume();
    f.g.advance(600);
    EXPECT_EQ(g.status(), MinigameStatus::ShowingFaces);
    EXPECT_EQ(g.stageCounter(), 2);
}

TEST_F(DoorsGameTest, CloseDuringAWrongMoveSendsNothingMore) {
    EventLog log(f.game());
    DoorsGame& g = beginIn(DoorsGame::SEQUENCE);
    waitReveal();
    tapDoor(g.faceDoor(2));
    ASSERT_EQ(g.status(), MinigameStatus::Over);
    g.close();
    EXPECT_EQ(g.pendingSteps(), 0u);
    // Taken after close, so that whatever start, resume or a leftover step might send shows up as
    // a difference.
    const size_t sent = log.events.size();
    g.start();
    g.resume();
    f.g.advance(5000);
    EXPECT_EQ(log.events.size(), sent);
    EXPECT_EQ(log.count("gameover"), 0) << "the pending gameover went with the close";
    EXPECT_EQ(g.status(), MinigameStatus::Over);
}

TEST_F(DoorsGameTest, InTheHostTheFirstFacesComeOnlyOnceTheStartTextHasGone) {
    f.enterHost(f.record("doors"));
    auto* g = dynamic_cast<DoorsGame*>(f.host()->minigame());
    ASSERT_NE(g, nullptr);
    m_doors.reset();
    bool textSeen = false, revealed = false;
    // Small steps are needed to catch the moment the faces appear and check the text at that same
    // moment; one long wait would miss it.
    for (int ms = 0; ms < 12000 && !revealed; ms += 50) {
        f.g.advance(50);
        textSeen = textSeen || f.g.find("effectText");
        revealed = g->status() == MinigameStatus::ShowingFaces;
        if (revealed) EXPECT_EQ(f.g.find("effectText"), nullptr) << "at " << ms << " ms";
    }
    EXPECT_TRUE(textSeen);
    ASSERT_TRUE(revealed);
    // Two steps of 500 ms cover the three faces of stage 1 in a sequence, and are more than a
    // pattern needs.
    f.g.advance(DoorsGame::openTime + 500 * 2 + 100);
    EXPECT_EQ(g->status(), MinigameStatus::Running);
}

TEST_F(DoorsGameTest, InTheHostAStageWonMovesTheBarAndLeavingStopsEverything) {
    EventLog log(f.game());
    f.enterHost(f.record("doors"));
    f.playUntilStarted();
    auto* g = dynamic_cast<DoorsGame*>(f.host()->minigame());
    ASSERT_NE(g, nullptr);
    m_doors.reset();
    // Through the host's own start the stage is on show once "VIA!" has gone, then played.
    for (int ms = 0; ms < 4000 && g->status() != MinigameStatus::ShowingFaces; ms += 50)
        f.g.advance(50);
    f.g.advance(DoorsGame::openTime + 500 * 2 + 600);
    ASSERT_EQ(g->status(), MinigameStatus::Running);
    f.g.advance(1000);
    EXPECT_GE(log.count("tick"), 1);
    // The helper solveStage goes through m_doors, which is empty here, so the doors are tapped
    // through the host's own module.
    for (int k = 1; k <= g->currLength(); ++k) {
        engine::Bounds b = g->faceDoor(k)->contentBounds();
        f.g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        f.g.advance(20);
    }
    f.g.advance(1100);
    EXPECT_EQ(f.host()->currentLevel(), 2);
    f.g.advance(2500);
    EXPECT_EQ(g->stageCounter(), 2);

    // From here on only the log is read, since g points to the minigame of the host being left.
    f.scenes().gotoScene("ActivitiesScene");
    f.g.settle();
    const size_t sent = log.events.size();
    f.g.advance(30000);
    EXPECT_EQ(log.events.size(), sent) << "nothing runs after the host has gone";
}

}  // namespace
}  // namespace quivera::testing
