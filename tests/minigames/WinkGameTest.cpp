// The flirting game on its own and inside the host: the level table, the cells' draw and
// cross-fade, the taps, the bottom panel, the end of a level, the player's pause and the close.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/display/RenderContext.h"
#include "managers/SoundManager.h"
#include "minigames/MinigameFixture.h"
#include "minigames/WinkGame.h"

namespace quivera::testing {
namespace {

// Checks the wink game in three layers: its level table as plain data, one game placed straight on
// the stage, and a play inside the minigame host. Alone, a game goes through init, start and a
// start delay before it is Running, and the fixture's begin and beginStill take it there. Most
// tests use beginStill, which stops the cells' random changes, so that faces are set by hand and
// tapped through the harness. The results are read from the game's score and counts, from the
// event log and from the sounds the fixture collects.
TEST(WinkLevelsTest, TheSixOpeningBoardsThenWellFormedOnes) {
    struct Case {
        const char* shape;
        int time;
        double idleP;
        int idleMs;
        double winkP;
        int winkMs;
        double frownP;
        int target;
    };
    // A shape has one character for each place of the grid, and the three probabilities of a row
    // add up to 1. The frown lasts 1000 ms on all six boards, so it has no column here.
    const Case table[] = {
        {"111111111", 30, 0.6, 3000, 0.4, 4500, 0, 50},
        {"011111110", 20, 0.6, 2500, 0.4, 4000, 0, 60},
        {"110111011", 20, 0.5, 2500, 0.4, 3500, 0.1, 60},
        {"111101111", 20, 0.5, 2000, 0.4, 3000, 0.1, 60},
        {"101000101", 20, 0.5, 2000, 0.4, 2000, 0.1, 70},
        {"010111010", 20, 0.5, 2000, 0.4, 2000, 0.1, 70},
    };
    for (size_t k = 0; k < std::size(table); ++k) {
        SCOPED_TRACE(k + 1);
        const Case& c = table[k];
        // The table counts from 0 and the game from 1: level 3 is LEVELS[2].
        const WinkLevel& l = WinkLevels::LEVELS[k];
        EXPECT_EQ(l.gridW, 3);
        EXPECT_EQ(l.gridH, 3);
        EXPECT_STREQ(l.gridShape, c.shape);
        EXPECT_EQ(l.time, c.time);
        EXPECT_DOUBLE_EQ(l.symbols[0].probability, c.idleP);
        EXPECT_EQ(l.symbols[0].duration, c.idleMs);
        EXPECT_DOUBLE_EQ(l.symbols[1].probability, c.winkP);
        EXPECT_EQ(l.symbols[1].duration, c.winkMs);
        EXPECT_DOUBLE_EQ(l.symbols[2].probability, c.frownP);
        EXPECT_EQ(l.symbols[2].duration, 1000);
        EXPECT_EQ(l.targetSuccessPercentage, c.target);
    }
    // Other tests start on level 30, so a shorter table would break them too.
    ASSERT_GE(WinkLevels::LEVELS.size(), 30u);
    int seconds = 0;
    // These rules hold for each level, the six above included. Those six give 30 + 5 x 20 = 130
    // seconds, so the later ones must bring at least 470 to reach the total asked for below.
    for (const WinkLevel& l : WinkLevels::LEVELS) {
        SCOPED_TRACE(l.gridShape);
        seconds += l.time;
        EXPECT_EQ(std::string(l.gridShape).size(), size_t(l.gridW * l.gridH));
        EXPECT_LE(l.gridH, l.gridW) << "a taller grid would run into the bottom panel";
        EXPECT_STREQ(l.symbols[0].name, "card_back");
        EXPECT_STREQ(l.symbols[1].name, "card_front");
        EXPECT_STREQ(l.symbols[2].name, "card_alter");
        EXPECT_EQ(l.symbols[0].score, 0);
        EXPECT_EQ(l.symbols[1].score, 10);
        EXPECT_EQ(l.symbols[2].score, -5);
        // The draw runs up to 100, so the chances have to fill it completely. The small tolerance
        // is there because fractions such as 0.1 have no exact binary form.
        EXPECT_NEAR(l.symbols[0].probability + l.symbols[1].probability + l.symbols[2].probability,
                    1.0, 1e-9);
        EXPECT_GT(l.targetSuccessPercentage, 0);
        EXPECT_LE(l.targetSuccessPercentage, 100);
    }
    EXPECT_GE(seconds, 600) << "a player who wins every level plays on past ten minutes";
}

class WinkGameTest : public ::testing::Test {
protected:
    // Marking the rules as shown lets the plays through the host begin without the help in front.
    // The hook keeps the name of each effect, so that a test can tell which sound a tap made.
    WinkGameTest() {
        f.game().store().addHelpShown("wink");
        f.game().sound().onEffect = [this](const std::string& e, const std::string&, int) {
            sounds.push_back(e);
        };
    }
    // Takes the board off the stage while the game still exists. Tests that play through the host
    // never call begin, so m_wink may be null here.
    ~WinkGameTest() override {
        if (m_wink && m_wink->canvas()) m_wink->canvas()->removeSelf();
    }

    // Levels count from 1. A new call destroys the game of the call before, so a reference kept
    // from it must not be used again. The board has to be on the stage for taps to reach its
    // cells; the play itself waits for start.
    WinkGame& begin(int level = 1) {
        m_wink = std::make_unique<WinkGame>(f.game().minigameServices());
        f.game().display().stage().insert(m_wink->init(level));
        return *m_wink;
    }
    // Started and running, the cells' own changes stopped so the test chooses the faces.
    WinkGame& beginStill(int level = 1) {
        // The order matters. The cells begin to change once the delay is over, so their changes
        // can be cancelled only after that. The count of winks shown is then cleared, because the
        // first random faces may have added to it. The last 300 ms let the fades end, so about 350
        // ms of the level are gone when this returns.
        WinkGame& g = begin(level);
        g.start();
        f.g.advance(WinkGame::START_DELAY_MS + 50);
        EXPECT_EQ(g.status(), MinigameStatus::Running);
        for (WinkLib::Cell* c : g.cells()) {
            c->cancelChange();
            c->setSymbol(WinkLevels::IDLE);
        }
        g.lib().targetTotal = 0;
        f.g.advance(300);
        return g;
    }
    // Taps the middle of the cell, then lets 20 ms pass. Those milliseconds come off the level's
    // time too.
    void tap(WinkLib::Cell* cell) {
        engine::Bounds b = cell->contentBounds();
        f.g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        f.g.advance(20);
    }
    // Shows a wink on the cell and taps it.
    void catchWink(WinkLib::Cell* cell) {
        // Setting the face adds one to the winks shown, and the tap adds one to those caught.
        // There is no need to wait for the fade, since the tap goes by the face that was set and
        // not by how far it can be seen.
        cell->setSymbol(WinkLevels::WINK);
        tap(cell);
    }

    MinigameFixture f;
    // Declared after f, so it is destroyed before the game whose services it uses.
    std::unique_ptr<WinkGame> m_wink;
    std::vector<std::string> sounds;
};

TEST_F(WinkGameTest, ThresholdsPickTheFaceForEachDraw) {
    WinkGame& g = begin(3);  // 0.5, 0.4, 0.1
    // The thresholds are running sums in percent: 50, 50 + 40 = 90, 90 + 10 = 100. A draw takes
    // the first face whose threshold it does not pass, so 50 still gives face 1 and 51 gives face
    // 2.
    EXPECT_EQ(g.lib().thresholds, (std::array<int, 3>{50, 90, 100}));
    struct Case {
        int r, face;
    };
    for (Case c : {Case{1, 1}, Case{50, 1}, Case{51, 2}, Case{90, 2}, Case{91, 3}, Case{100, 3}})
        EXPECT_EQ(g.lib().faceFor(c.r), c.face) << c.r;
    // With no chance of a frown the second and third thresholds are both 100. A draw of 100 stops
    // at the second, so face 3 never comes up.
    WinkLib::Lib noFrowns(g.lib().kit, WinkLevels::LEVELS[0].symbols);
    EXPECT_EQ(noFrowns.thresholds, (std::array<int, 3>{60, 100, 100}));
    for (Case c : {Case{60, 1}, Case{61, 2}, Case{100, 2}})
        EXPECT_EQ(noFrowns.faceFor(c.r), c.face) << c.r;
}

TEST_F(WinkGameTest, ACellCrossFadesAndCountsTheWinksShown) {
    WinkGame& g = begin();
    WinkLib::Cell* c = g.cells()[0];
    EXPECT_EQ(c->name, "cella1_1");
    EXPECT_EQ(c->showing, WinkLevels::IDLE);
    // Faces are numbered from 1 but stored from 0, so the idle face is faces[0] and the wink
    // faces[1].
    EXPECT_FLOAT_EQ(c->faces[0]->alpha, 1);
    EXPECT_FLOAT_EQ(c->faces[1]->alpha, 0);
    // A green tint stands for one left by an earlier tap. It takes the blue out, so blue back at 1
    // shows that the new face starts without it.
    c->faces[1]->setFillColor(0, 1, 0);
    c->setSymbol(WinkLevels::WINK);
    EXPECT_EQ(c->score, 10);
    EXPECT_EQ(g.targetTotal(), 1);
    EXPECT_FLOAT_EQ(c->faces[1]->fillColor.b, 1) << "the tint goes with a new face";
    // About halfway through the fade, where both faces should be partly visible. After 275 ms in
    // all it must be over.
    f.g.advance(125);
    EXPECT_GT(c->faces[1]->alpha, 0.2f);
    EXPECT_LT(c->faces[1]->alpha, 0.8f);
    f.g.advance(150);
    EXPECT_FLOAT_EQ(c->faces[1]->alpha, 1);
    EXPECT_FLOAT_EQ(c->faces[0]->alpha, 0);
    c->setSymbol(WinkLevels::FROWN);
    c->setSymbol(WinkLevels::IDLE);
    EXPECT_EQ(g.targetTotal(), 1) << "only winks are counted shown";
    EXPECT_EQ(c->score, 0);
}

TEST_F(WinkGameTest, ACellHasOnePendingChangeHeldForItsFacesDuration) {
    WinkGame& g = beginStill(5);  // faces held up to 4 s in a level of 20
    WinkLib::Cell* c = g.cells()[0];
    const size_t before = g.pendingSteps();
    c->scheduleChange(100);
    // The second call must replace the first and not add to it. After 200 ms the change asked for
    // at 100 would have come, while the one at 5000 is still waiting.
    c->scheduleChange(5000);
    EXPECT_EQ(g.pendingSteps(), before + 1) << "scheduling replaces the pending change";
    f.g.advance(200);
    EXPECT_EQ(c->showing, WinkLevels::IDLE) << "the replaced change never comes";
    EXPECT_TRUE(c->hasPendingChange());

    // Every change of a running cell comes within duration + 1 to 2 x duration of its face.
    c->update();
    // Four changes of at most about 4 seconds each stay within this level's 20 seconds, so the end
    // of the level does not cut in.
    for (int n = 0; n < 4; ++n) {
        const int d = g.level().symbols[c->showing - 1].duration;
        // Changes are counted instead of comparing faces, because a draw can pick the same face
        // again.
        const int changes = c->changes;
        int waited = 0;
        // The limit lies a little past the longest wait accepted, so a cell that never changes
        // fails the check below and does not loop for ever. For a face of 2000 ms the accepted
        // waits run from 2000 to 4050, the last 50 being one step of this loop.
        while (c->changes == changes && waited <= 2 * d + 100) {
            f.g.advance(50);
            waited += 50;
        }
        EXPECT_GE(waited, d) << n << " face " << c->showing;
        EXPECT_LE(waited, 2 * d + 50) << n << " face " << c->showing << " changes " << c->changes;
        if (HasFailure()) break;
    }
}

TEST_F(WinkGameTest, TapsOnEachFace) {
    struct Case {
        int face;
        int score, caught;
        engine::Color tint;
        const std::string* sound;
        bool burst;
    };
    // A null sound marks the face on which a tap does nothing but tint: no score, no sound, no
    // progress event and no burst.
    const Case cases[] = {
        {WinkLevels::WINK, 10, 1, WinkGame::WINK_TINT, &EVENT_DINNER_CUSTOMER_OK, true},
        {WinkLevels::IDLE, 0, 0, WinkGame::IDLE_TINT, nullptr, false},
        {WinkLevels::FROWN, -5, 0, WinkGame::FROWN_TINT, &EVENT_FASHION_KO, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        WinkGame& g = beginStill(3);
        // Made after the game has started, so the log holds what this one tap causes and no events
        // from the start.
        EventLog log(f.game());
        sounds.clear();
        WinkLib::Cell* cell = g.cells()[0];
        cell->setSymbol(c.face);
        f.g.advance(300);
        tap(cell);
        EXPECT_EQ(g.score(), c.score);
        EXPECT_EQ(g.targetSuccess(), c.caught);
        const engine::Color& got = cell->faces[c.face - 1]->fillColor;
        EXPECT_FLOAT_EQ(got.r, c.tint.r);
        EXPECT_FLOAT_EQ(got.g, c.tint.g);
        EXPECT_FLOAT_EQ(got.b, c.tint.b);
        if (c.sound) {
            ASSERT_EQ(sounds.size(), 1u);
            EXPECT_EQ(sounds[0], *c.sound);
            EXPECT_EQ(log.count("progress"), 1);
            EXPECT_EQ(log.last("progress")->rawScore, c.score);
        } else {
            EXPECT_TRUE(sounds.empty());
            EXPECT_EQ(log.count("progress"), 0);
        }
        EXPECT_EQ(g.particleCount() > 0, c.burst);
        // Back to the idle face 600 ms after the tap, the cell's own change left alone.
        f.g.advance(500);
        // With the 20 ms inside tap, 520 ms have passed here and the face must still be there; 150
        // more pass the 600. No change is pending afterwards, since beginStill cancelled the
        // cell's own and going back to idle plans no new one.
        EXPECT_EQ(cell->showing, c.face);
        f.g.advance(150);
        EXPECT_EQ(cell->showing, WinkLevels::IDLE);
        EXPECT_FALSE(cell->hasPendingChange());
        g.close();
    }
}

// The faces lie in one layer per mood on the board, so a board of mixed faces, fading, sends
// each picture as one row of calls; a finger held on a cell still shades its faces.
TEST_F(WinkGameTest, TheFacesOfOneMoodAreDrawnInARowAndAPressShadesThem) {
    WinkGame& g = beginStill(30);
    const std::vector<WinkLib::Cell*> cells = g.cells();
    ASSERT_GE(cells.size(), 9u);
    // Neighbouring cells get faces 1, 2, 3 in turn. Drawn cell by cell, the pictures would switch
    // at almost every call, which the count of changes below would show.
    for (size_t k = 0; k < cells.size(); ++k) cells[k]->setSymbol(1 + static_cast<int>(k % 3));
    f.g.advance(100);  // mid-fade: most cells show two faces

    engine::Display& d = f.game().display();
    // The board is drawn into a context made here, so that its command list can be read.
    engine::RenderContext rc(d.renderer(), d.layout().scale, 0, 0);
    rc.setViewport(d.layout().pixelWidth, d.layout().pixelHeight);
    g.canvas()->draw(rc, g.canvas()->worldTransform(), 1);
    std::set<uint64_t> faceTextures;
    for (WinkLib::Cell* c : cells)
        for (const auto& face : c->faces) faceTextures.insert(face->texture()->id);
    ASSERT_EQ(faceTextures.size(), 3u);
    int faceCalls = 0, changes = 0;
    uint64_t last = 0;
    for (const auto& cmd : rc.list().commands) {
        if (!faceTextures.count(cmd.textureId)) continue;
        ++faceCalls;
        // A last of 0 means no face has been met yet, so the first one is not taken for a change.
        // Three pictures in three unbroken rows give two changes.
        if (last && cmd.textureId != last) ++changes;
        last = cmd.textureId;
    }
    // Two thirds of the cells are fading from idle to another face and draw both, so there must be
    // more calls than cells. Without this the row check might pass on a board that shows one face
    // per cell.
    EXPECT_GT(faceCalls, static_cast<int>(cells.size()));
    EXPECT_LE(changes, 2) << "one row of calls per face picture";

    f.g.advance(300);
    WinkLib::Cell* cell = cells[1];  // on the wink
    const engine::Bounds b = cell->contentBounds();
    const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    const engine::Color before = cell->shownFace()->fillColor;
    // The finger goes down and stays, so the shading can be seen before the release turns the
    // press into a tap. Both cells are untinted, which is why the colour of one can be compared
    // with the other.
    f.g.harness().touch(engine::TouchPhase::Began, x, y);
    EXPECT_LT(cell->shownFace()->fillColor.r, before.r);
    EXPECT_FLOAT_EQ(cells[0]->shownFace()->fillColor.r, before.r) << "only the cell pressed";
    f.g.harness().touch(engine::TouchPhase::Ended, x, y);
    f.g.advance(20);
    EXPECT_EQ(g.targetSuccess(), 1) << "the press ends in a tap on the cell";
}

TEST_F(WinkGameTest, AWinkCountsOnceAndFrownsNeverTakeTheCountBelowZero) {
    WinkGame& g = beginStill(3);
    auto cells = g.cells();
    catchWink(cells[0]);
    // The same wink tapped again must add neither to the count nor to the score.
    tap(cells[0]);
    EXPECT_EQ(g.targetSuccess(), 1);
    EXPECT_EQ(g.score(), 10);
    // The first frown takes the count from 1 to 0 and the other three leave it there. Each costs 5
    // points once, so the score ends at 10 - 4 x 5 = -10.
    for (int k = 1; k <= 4; ++k) {
        cells[k]->setSymbol(WinkLevels::FROWN);
        tap(cells[k]);
        tap(cells[k]);  // a frown tapped again costs nothing more
    }
    EXPECT_EQ(g.targetSuccess(), 0);
    EXPECT_EQ(g.score(), 10 - 20) << "the score itself goes below zero";
}

TEST_F(WinkGameTest, TheBottomPanelFollowsTheCountsAndTheTarget) {
    struct Marker {
        int p;
        float x;
    };
    // The marker moves in a straight line from -61 at 0 % to 136 at 100 %, 1.97 for each percent:
    // 70 gives -61 + 137.9 = 76.9.
    for (Marker m : {Marker{0, -61}, Marker{50, 37.5f}, Marker{70, 76.9f}, Marker{100, 136}})
        EXPECT_NEAR(WinkGame::markerX(m.p), m.x, 0.01f) << m.p;

    WinkGame& g = beginStill(1);
    EXPECT_EQ(g.targetLabel()->text(), "50%");
    // markerX is an offset from the middle of the screen, not a position.
    EXPECT_FLOAT_EQ(g.marker()->x, engine::Display::contentCenterX + WinkGame::markerX(50));
    auto cells = g.cells();
    f.g.advance(20);
    EXPECT_EQ(g.ledBar()->litCount(), 0);
    EXPECT_FLOAT_EQ(g.caughtText()->fillColor.g, 0) << "red while nothing was shown";
    struct Step {
        int shown, caught;
        bool green;
    };
    // Winks shown, of which caught: the count turns green once the share reaches 50 %.
    int shown = 0, caught = 0;
    // The shares are 0 of 2, 1 of 3, 2 of 4 and 3 of 5, so the third step lands exactly on the
    // target of 50 % and must already be green.
    for (Step s : {Step{2, 0, false}, Step{3, 1, false}, Step{4, 2, true}, Step{5, 3, true}}) {
        // Shows the winks that are to be missed, leaving room for those caught next. Setting the
        // same cell again counts as another wink, so one cell is enough. For the first step this
        // runs twice; in the later steps catchWink alone brings the count up.
        while (shown < s.shown - (s.caught - caught)) {
            cells[8]->setSymbol(WinkLevels::WINK);
            ++shown;
        }
        while (caught < s.caught) {
            catchWink(cells[caught]);
            ++caught;
            ++shown;
        }
        f.g.advance(20);
        SCOPED_TRACE(s.shown);
        EXPECT_EQ(g.shownText()->text(), std::to_string(s.shown));
        EXPECT_EQ(g.caughtText()->text(), std::to_string(s.caught));
        EXPECT_EQ(g.ledBar()->litCount(),
                  LedBar::litCountFor(double(s.caught) / s.shown, g.ledBar()->numLeds));
        EXPECT_FLOAT_EQ(g.caughtText()->fillColor.g, s.green ? 1.f : 0.f);
        EXPECT_FLOAT_EQ(g.caughtText()->fillColor.r, s.green ? 0.f : 1.f);
    }
}

TEST_F(WinkGameTest, FiveOfEightWinksWinTheFirstLevel) {
    EventLog log(f.game());
    WinkGame& g = beginStill(1);
    auto cells = g.cells();
    for (int k = 0; k < 5; ++k) catchWink(cells[k]);
    for (int k = 5; k < 8; ++k) cells[k]->setSymbol(WinkLevels::WINK);
    ASSERT_EQ(g.targetTotal(), 8);
    // The start and the five taps have already used about 450 ms, so 30 seconds more end the level
    // and stop inside the next board's start delay. That is why the game is still Paused below.
    f.g.advance(30 * 1000);
    ASSERT_EQ(log.count("levelUp"), 1);
    const MinigameEvent& up = *log.last("levelUp");
    EXPECT_EQ(up.level, 2);
    // Five winks give 50 points. The bonus is 1000 times the share caught: 5 / 8 = 0.625, so 625.
    EXPECT_EQ(up.rawScore, 50 + 625);
    EXPECT_EQ(g.levelId(), 2);
    EXPECT_EQ(g.time(), 20) << "the next board is built at once";
    EXPECT_EQ(g.targetTotal(), 0);
    EXPECT_EQ(g.targetSuccess(), 0);
    EXPECT_EQ(g.targetLabel()->text(), "60%");
    EXPECT_EQ(g.status(), MinigameStatus::Paused) << "its play begins after the start delay";
    f.g.advance(WinkGame::START_DELAY_MS + 50);
    EXPECT_EQ(g.status(), MinigameStatus::Running);
}

TEST_F(WinkGameTest, ALevelIsLostShortOfItsTargetOrWithNoWinkShown) {
    struct Case {
        const char* name;
        int shown, caught;
    };
    // With no wink shown there is no share to work out, and the level counts as lost. In the other
    // case 3 of 8 is 37.5 %, short of the 50 % asked for.
    for (Case c : {Case{"none shown", 0, 0}, Case{"short", 8, 3}}) {
        SCOPED_TRACE(c.name);
        EventLog log(f.game());
        WinkGame& g = beginStill(1);
        auto cells = g.cells();
        for (int k = 0; k < c.caught; ++k) catchWink(cells[k]);
        for (int k = c.caught; k < c.shown; ++k) cells[k]->setSymbol(WinkLevels::WINK);
        f.g.advance(30 * 1000 + 100);
        EXPECT_EQ(log.count("levelUp"), 0);
        ASSERT_EQ(log.count("gameover"), 1);
        EXPECT_FALSE(log.last("gameover")->complete);
        // A lost level adds no bonus, so the score is the winks caught at 10 each.
        EXPECT_EQ(log.last("gameover")->rawScore, 10 * c.caught);
        EXPECT_EQ(log.count("tick"), 30);
        EXPECT_EQ(g.status(), MinigameStatus::Over);
        f.g.advance(3000);
        EXPECT_EQ(log.count("tick"), 30) << "nothing after the gameover";
        for (WinkLib::Cell* cell : g.cells()) EXPECT_FALSE(cell->hasPendingChange());
    }
}

TEST_F(WinkGameTest, TheLastLevelWonEndsThePlayComplete) {
    EventLog log(f.game());
    const int last = static_cast<int>(WinkLevels::LEVELS.size());
    WinkGame& g = beginStill(last);
    auto cells = g.cells();
    for (WinkLib::Cell* c : cells) catchWink(c);
    f.g.advance(g.time() * 1000 + 100);
    ASSERT_EQ(log.count("levelUp"), 1);
    // The levelUp is sent even after the last board, with a level one past the table's end. It is
    // the gameover marked complete that ends the play.
    EXPECT_EQ(log.last("levelUp")->level, last + 1);
    ASSERT_EQ(log.count("gameover"), 1);
    EXPECT_TRUE(log.last("gameover")->complete);
    // Every wink shown was caught, so the bonus is the full 1000.
    EXPECT_EQ(g.score(), 10 * int(cells.size()) + 1000);
    const int ticks = log.count("tick");
    f.g.advance(5000);
    EXPECT_EQ(log.count("tick"), ticks);
    EXPECT_EQ(log.count("gameover"), 1);
}

// The player's pause in each status: nothing counts or changes behind the question, and
// resume goes on from where the game was.
TEST_F(WinkGameTest, PauseAndResumeInEachStatus) {
    enum When { BeforeStart, Running, BetweenLevels, Over };
    for (When when : {BeforeStart, Running, BetweenLevels, Over}) {
        SCOPED_TRACE(when);
        EventLog log(f.game());
        WinkGame& g = begin(1);
        g.start();
        if (when != BeforeStart) f.g.advance(WinkGame::START_DELAY_MS + 50);
        if (when == BetweenLevels) {
            // Every wink caught as it comes, until the level is won.
            while (log.count("levelUp") == 0 && !log.last("gameover")) {
                for (WinkLib::Cell* c : g.cells())
                    if (c->score > 0) tap(c);
                f.g.advance(230);
            }
            ASSERT_EQ(log.count("levelUp"), 1);
        }
        if (when == Over) {
            g.close();
        }
        // BeforeStart and BetweenLevels are paused by the game itself at this point, in the start
        // delay, so the player's pause has to be held on top of that one.
        g.pause();
        if (when == Over) {
            EXPECT_EQ(g.status(), MinigameStatus::Over);
            g.resume();
            EXPECT_EQ(g.status(), MinigameStatus::Over);
            continue;
        }
        EXPECT_EQ(g.status(), MinigameStatus::Paused);
        EXPECT_TRUE(g.lib().isPaused);
        const int time = g.time(), shown = g.targetTotal(), ticks = log.count("tick");
        std::vector<int> faces;
        for (WinkLib::Cell* c : g.cells()) faces.push_back(c->showing);
        f.g.advance(8000);
        EXPECT_EQ(g.time(), time);
        EXPECT_EQ(log.count("tick"), ticks);
        EXPECT_EQ(g.targetTotal(), shown) << "no face changes behind the question";
        std::vector<int> after;
        for (WinkLib::Cell* c : g.cells()) after.push_back(c->showing);
        EXPECT_EQ(after, faces);
        // The wink is set by hand, since no cell changes while paused. The tap would catch it if
        // taps still got through.
        g.cells()[0]->setSymbol(WinkLevels::WINK);
        tap(g.cells()[0]);
        EXPECT_EQ(g.targetSuccess(), 0) << "a tap behind the question counts nothing";

        g.resume();
        EXPECT_FALSE(g.lib().isPaused);
        // The 8 seconds waited are longer than the start delay. A game paused before its play
        // began therefore resumes straight into Running, without waiting for the delay again.
        EXPECT_EQ(g.status(), MinigameStatus::Running) << "a late start went on behind the pause";
        bool pending = false;
        for (WinkLib::Cell* c : g.cells()) pending |= c->hasPendingChange();
        EXPECT_TRUE(pending) << "the cells change again";
        // One second of play must cost exactly one tick: the seconds spent behind the question are
        // not made up for.
        f.g.advance(1000);
        EXPECT_EQ(g.time(), time - 1);
        g.close();
    }
}

TEST_F(WinkGameTest, ResumingBeforeThePlayBeginsLeavesTheFacesStill) {
    WinkGame& g = begin(1);
    g.start();
    g.pause();
    g.resume();
    // Here the start delay has not run out, so resuming lifts the player's pause and leaves the
    // game's own. The delay ends within the 1600 ms waited below.
    EXPECT_EQ(g.status(), MinigameStatus::Paused);
    f.g.advance(1000);
    EXPECT_EQ(g.targetTotal(), 0) << "no wink shown that cannot be tapped yet";
    f.g.advance(600);
    EXPECT_EQ(g.status(), MinigameStatus::Running);
}

TEST_F(WinkGameTest, CloseLeavesNothingRunningAndASecondPlayStartsAfresh) {
    WinkGame& g = beginStill(3);
    for (WinkLib::Cell* c : g.cells()) {
        c->setSymbol(WinkLevels::FROWN);
        tap(c);
    }
    catchWink(g.cells()[0]);
    ASSERT_GT(g.particleCount(), 0u);
    // beginStill cancelled the cells' changes, so they are started again to give close something
    // to stop besides the particles and the steps left by the taps.
    g.startCells();
    g.close();
    EXPECT_EQ(g.pendingSteps(), 0u);
    EXPECT_EQ(g.particleCount(), 0u);
    EXPECT_EQ(g.frameSteps(), 0u);
    f.g.advance(3000);
    EXPECT_EQ(g.status(), MinigameStatus::Over);

    // init builds a new board on the same game object, so the old one is taken off the stage
    // first. Score, counts and level must all start over without a new WinkGame.
    g.canvas()->removeSelf();
    f.game().display().stage().insert(g.init(1));
    EXPECT_EQ(g.score(), 0);
    EXPECT_EQ(g.levelId(), 1);
    EXPECT_EQ(g.targetSuccess(), 0);
    EXPECT_EQ(g.status(), MinigameStatus::Paused);
    EXPECT_EQ(g.caughtText()->text(), "0");
    g.start();
    f.g.advance(WinkGame::START_DELAY_MS + 50);
    EXPECT_EQ(g.status(), MinigameStatus::Running);
}

TEST_F(WinkGameTest, AWholePlayThroughTheHostToTheResultAndTheHouse) {
    f.game().store().setEnergy(500);
    f.openActivities();
    const MinigameRecord& r = f.record("wink");
    f.activities()->play(r);
    f.g.settle(500);
    ASSERT_NE(f.host(), nullptr) << "the row plays the game, not coming soon";
    // The play is paid for when the row is played, before the game has been won or lost.
    EXPECT_EQ(f.game().store().getEnergy(), 500 - r.energy * GameManager::ENERGY_UNIT);
    auto* g = dynamic_cast<WinkGame*>(f.host()->minigame());
    ASSERT_NE(g, nullptr);
    f.playUntilStarted();
    // The host's opening and the game's own start delay follow each other, so both have to pass
    // before the cells can be tapped.
    f.g.advance(WinkGame::START_DELAY_MS);
    ASSERT_EQ(g->status(), MinigameStatus::Running);
    // A player who taps everything as it winks, about four times a second.
    int taps = 0;
    // Paused counts as still playing, because the game is in that status during the start delay
    // between two levels. The loop ends on reaching level 3, or on Over if a level is lost.
    while (g->status() == MinigameStatus::Running || g->status() == MinigameStatus::Paused) {
        for (WinkLib::Cell* c : g->cells())
            if (c->score > 0) {
                tap(c);
                ++taps;
            }
        f.g.advance(230);
        if (g->levelId() >= 3) break;
    }
    EXPECT_GT(taps, 10);
    EXPECT_GE(g->levelId(), 3);
    EXPECT_GE(f.host()->currentLevel(), 3);
    EXPECT_EQ(f.host()->lastRawScore(), g->score());
    // Then the player stops: the level runs out and the result opens over the host.
    f.g.advance(40 * 1000);
    EXPECT_EQ(g->status(), MinigameStatus::Over);
    ASSERT_NE(f.result(), nullptr);
    EXPECT_EQ(f.g.analytics().count("winkMinigameEnded"), 1);
    bool diary = false;
    // A good play and a bad one are told with different texts. Any of the four will do, as the
    // faces shown are random and the outcome is not what is tested here.
    for (const auto& e : f.game().store().getDiarioEntries())
        for (const char* key : {"DIARIOMESSAGE_WINK_POSITIVE1", "DIARIOMESSAGE_WINK_POSITIVE2",
                                "DIARIOMESSAGE_WINK_NEGATIVE1", "DIARIOMESSAGE_WINK_NEGATIVE2"})
            diary |= e.testo.find(f.game().strings().text(key)) != std::string::npos;
    EXPECT_TRUE(diary) << "the play is told in the diary";
    tapNamed(f.g, "confirmButton");
    tapNamed(f.g, "confirmButton");
    f.g.settle(2000);
    EXPECT_EQ(f.scenes().currentSceneName(), "MainScene");
    // The host must be gone altogether on the way home, not just left behind another scene.
    EXPECT_EQ(f.host(), nullptr);
}

TEST_F(WinkGameTest, TheQuitQuestionHoldsTheFacesAndNoGoesOn) {
    f.enterHost(f.record("wink"));
    auto* g = dynamic_cast<WinkGame*>(f.host()->minigame());
    ASSERT_NE(g, nullptr);
    f.playUntilStarted();
    f.g.advance(WinkGame::START_DELAY_MS + 1000);
    ASSERT_EQ(g->status(), MinigameStatus::Running);
    tapNamed(f.g, "closeButton");
    ASSERT_TRUE(f.g.alert().isShowing());
    EXPECT_EQ(g->status(), MinigameStatus::Paused);
    // Read while the question is up, so whatever passed before the pause is already included.
    const int held = g->time(), shown = g->targetTotal();
    f.g.advance(6000);
    EXPECT_EQ(g->time(), held);
    EXPECT_EQ(g->targetTotal(), shown);
    f.g.alert().press("No");
    f.g.advance(20);
    EXPECT_EQ(g->status(), MinigameStatus::Running);
    f.g.advance(1000);
    // The six seconds behind the question cost nothing, and the one after the answer costs one.
    EXPECT_EQ(g->time(), held - 1);
}

}  // namespace
}  // namespace quivera::testing
