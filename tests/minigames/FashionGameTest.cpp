// Fashion on its own and inside the host: the level table, the match rule, the falling heap and
// its walls, requests and their judged taps, the replacement that surely matches, the clock and
// the score, the heap across all 37 levels, the player's pause at each status and the close.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "minigames/FashionGame.h"
#include "minigames/MinigameFixture.h"
#include "minigames/MinigameRegistry.h"
#include "screens/SettingsScene.h"

namespace quivera::testing {
namespace {

using Token = FashionGame::Token;
using Request = FashionGame::Request;

// Each row gives one level in order, its fields matching the shipped table's members, so a changed
// level must be changed here as well.
TEST(FashionLevelsTest, ThirtySevenLevelsAsTabled) {
    struct Row {
        double p1, p2, p3;
        int requests, balls, minR, maxR, time;
    };
    // clang-format off
    const Row rows[] = {
        {0.7, 0.3, 0, 5, 20, 30, 35, 40},     {0.65, 0.25, 0.1, 5, 4, 28, 33, 40},
        {0.65, 0.25, 0.1, 5, 4, 26, 31, 40},  {0.65, 0.25, 0.1, 5, 4, 24, 29, 40},
        {0.6, 0.2, 0.2, 5, 4, 22, 27, 40},    {0.6, 0.2, 0.2, 5, 4, 22, 27, 40},
        {0.6, 0.2, 0.2, 5, 4, 20, 25, 40},    {0.6, 0.2, 0.2, 5, 4, 20, 25, 40},
        {0.6, 0.2, 0.2, 5, 3, 20, 24, 40},    {0.6, 0.2, 0.2, 5, 3, 20, 24, 40},
        {0.55, 0.2, 0.25, 5, 3, 20, 23, 40},  {0.5, 0.3, 0.2, 5, 3, 20, 22, 40},
        {0.5, 0.3, 0.2, 5, 2, 20, 22, 40},    {0.45, 0.35, 0.2, 5, 2, 20, 21, 40},
        {0.4, 0.35, 0.25, 6, 2, 20, 21, 40},  {0.4, 0.35, 0.25, 6, 1, 20, 21, 40},
        {0.35, 0.35, 0.3, 6, 1, 20, 21, 40},  {0.3, 0.35, 0.35, 6, 1, 20, 21, 40},
        {0.3, 0.35, 0.35, 6, 1, 20, 21, 40},  {0.3, 0.35, 0.35, 7, 1, 20, 21, 40},
        {0.3, 0.3, 0.4, 7, 1, 20, 21, 40},    {0.25, 0.3, 0.45, 7, 1, 20, 21, 40},
        {0.25, 0.25, 0.5, 7, 1, 20, 21, 40},  {0.2, 0.25, 0.55, 7, 1, 20, 21, 40},
        {0.2, 0.2, 0.6, 7, 0, 20, 21, 30},    {0.15, 0.2, 0.65, 7, 0, 20, 21, 30},
        {0.15, 0.2, 0.65, 7, 0, 20, 21, 30},  {0.15, 0.2, 0.65, 7, 0, 20, 21, 30},
        {0.1, 0.25, 0.65, 7, 0, 20, 21, 30},  {0.1, 0.25, 0.65, 7, 0, 20, 21, 30},
        {0.5, 0.3, 0.65, 7, 0, 20, 21, 30},   {0.5, 0.3, 0.65, 7, 0, 20, 21, 30},
        {0.5, 0.3, 0.65, 7, 0, 20, 21, 30},   {0.5, 0.3, 0.65, 7, 0, 20, 21, 30},
        {0.5, 0.3, 0.65, 7, 0, 20, 21, 30},   {0.5, 0.3, 0.65, 7, 0, 20, 21, 30},
        {0.5, 0.25, 0.7, 7, 0, 20, 21, 30},
    };
    // clang-format on
    ASSERT_EQ(std::size(rows), size_t(FashionLevels::COUNT));
    for (int i = 0; i < FashionLevels::COUNT; ++i) {
        // The trace prints the level number, which is one more than the array index.
        SCOPED_TRACE(i + 1);
        const FashionLevel& l = FashionLevels::LEVELS[i];
        const Row& r = rows[i];
        // The doubles are compared exactly, so the game's table has to hold these same literals
        // and not values computed at run time.
        EXPECT_EQ(l.requestProbability, (std::array<double, 3>{r.p1, r.p2, r.p3}));
        // Round brackets matter here: they build r.requests entries of 2, so level 1 expects {2,
        // 2, 2, 2, 2}, or ten taps. Braces would build the two-element list {5, 2}.
        EXPECT_EQ(l.requestGroup, std::vector<int>(r.requests, 2));
        EXPECT_EQ(l.balls, r.balls);
        EXPECT_EQ(l.minRadius, r.minR);
        EXPECT_EQ(l.maxRadius, r.maxR);
        EXPECT_EQ(l.time, r.time);
    }
}

// An unset half of a request matches anything, and a half that is set must equal the token's. One
// fixed token is held against requests that set either half or both.
TEST(FashionMatchTest, ColourOnlyGarmentOnlyAndBoth) {
    const Token jeansRed{.element = 0, .color = 1};
    struct Case {
        Request request;
        bool match;
    };
    const Case cases[] = {
        {{.color = 1}, true},  // any garment in that colour
        {{.color = 2}, false},
        {{.element = 0}, true},  // that garment in any colour
        {{.element = 3}, false},
        {{.element = 0, .color = 1}, true},
        {{.element = 0, .color = 2}, false},  // right garment, wrong colour
        {{.element = 3, .color = 1}, false},  // right colour, wrong garment
    };
    for (const Case& c : cases) {
        // A missing half is printed as -1, so the first case is traced as "-1/1".
        SCOPED_TRACE(::testing::Message()
                     << c.request.element.value_or(-1) << "/" << c.request.color.value_or(-1));
        EXPECT_EQ(FashionGame::matches(jeansRed, c.request), c.match);
    }
}

// Runs the module without its host. The helpers work in a chain: begin() brings the game to its
// first request, find() picks a token, tap() has it judged, and meetRequest() and winLevel()
// repeat that up to a whole level.
class FashionAloneTest : public ::testing::Test {
protected:
    FashionAloneTest() {
        // The callback outlives single games and may fire before one exists, which is why it tests
        // game before reading the clock. The time is read inside the callback because it will have
        // moved on by the time a test looks.
        f.game().sound().onEffect = [this](const std::string& e, const std::string&, int) {
            sounds.push_back(e);
            if (e == EVENT_TIMEFINISHING && game) warnedAt.push_back(game->time());
        };
    }
    ~FashionAloneTest() override {
        // The callback captures this and writes to sounds, and members are destroyed in reverse
        // order, sounds before game. Unhooking it first keeps a late effect from reaching a dead
        // vector.
        f.game().sound().onEffect = nullptr;
        if (game && game->canvas()) game->canvas()->removeSelf();
    }
    // A module of its own on the stage at the host's place, its first request up.
    FashionGame& begin(int level = 1) {
        // On a second call the new module is built before the assignment destroys the previous
        // one. Tests that call begin() in a loop close the old game first.
        game = std::make_unique<FashionGame>(f.game().minigameServices());
        engine::GroupPtr canvas = game->init(level);
        canvas->y = Minigame::BOARD_TOP;
        f.game().display().stage().insert(canvas);
        game->start();
        f.g.advance(520);
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the game.
        EXPECT_EQ(game->status(), MinigameStatus::Running);
        return *game;
    }
    // Returns the first token in heap order that does, or does not, meet the present request, and
    // null if there is none. A request must be up, since it is dereferenced without a check.
    FashionGame::TokenPtr find(bool matching) {
        for (const auto& t : game->heap())
            if (FashionGame::matches(*t, *game->request()) == matching) return t;
        return nullptr;
    }
    // A tap on a token and the frame that judges it.
    void tap(const FashionGame::TokenPtr& t) {
        ASSERT_NE(t, nullptr);
        // tapToken leaves the tap pending and the game's frame check judges it later, so nothing
        // has changed until the clock has advanced. The 20 ms give it that frame.
        game->tapToken(t);
        f.g.advance(20);
    }
    // Meets the present request with matching taps until the level moves on or the request
    // changes; waits out the second between requests.
    void meetRequest() {
        const int start = game->ballHitCount();
        // Read before the first tap, because a winning tap moves to the next level, which may need
        // a different number.
        const int total = game->tapsNeeded();
        do {
            auto t = find(true);
            if (!t) {
                ADD_FAILURE() << "no token of the heap meets the request";
                // Closing sets the status to Over, which ends the loops in winLevel() and in the
                // tests. Without it they would go on asking for a token that is not there.
                game->close();
                return;
            }
            tap(t);
        } while (game->status() == MinigameStatus::Running && game->ballHitCount() != total &&
                 game->ballHitCount() - start < 2);
        // A met request leaves the game Busy for REQUEST_DELAY_MS. The extra 20 ms carry play past
        // the end of that wait.
        f.g.advance(FashionGame::REQUEST_DELAY_MS + 20);
    }
    // One matching tap; waits out the second after a request met.
    void meetRequestOnce() {
        auto t = find(true);
        if (!t) {
            ADD_FAILURE() << "no token of the heap meets the request";
            game->close();
            return;
        }
        tap(t);
        // The first of a request's two taps leaves the game Running, so there is nothing to wait
        // for. Waiting anyway would use up a second of the level's clock.
        if (game->status() == MinigameStatus::Busy) f.g.advance(FashionGame::REQUEST_DELAY_MS + 20);
    }
    // Wins the level in play and waits until the next one has its first request.
    void winLevel() {
        // The level number changes with the winning tap itself, while the new level's first
        // request comes later. Hence the two stages: play until the number changes, then poll for
        // Running, for at most 100 x 50 ms = 5 s.
        const int id = game->levelId();
        while (game->levelId() == id && game->status() != MinigameStatus::Over) meetRequest();
        for (int i = 0; i < 100 && game->status() != MinigameStatus::Running &&
                        game->status() != MinigameStatus::Over;
             ++i)
            f.g.advance(50);
    }
    int count(const std::string& sound) const {
        return int(std::count(sounds.begin(), sounds.end(), sound));
    }

    // Declared before game so that it is destroyed after it: the module is built on the services
    // of this fixture's game.
    MinigameFixture f;
    std::unique_ptr<FashionGame> game;
    std::vector<std::string> sounds;
    std::vector<int> warnedAt;  // the time left at each warning sound
};

// Built by hand because begin() would also start play and let time pass. The drop belongs to
// init(): one token is there at once and more follow before start() is ever called.
TEST_F(FashionAloneTest, TokensFallOneEvery200MsOntoTheWallsAndLedges) {
    game = std::make_unique<FashionGame>(f.game().minigameServices());
    engine::GroupPtr canvas = game->init(1);
    canvas->y = Minigame::BOARD_TOP;
    f.game().display().stage().insert(canvas);
    EXPECT_EQ(game->heap().size(), 1u);
    f.g.advance(210);
    EXPECT_EQ(game->heap().size(), 2u);
    // The 20th token is due at 19 x 200 = 3800 ms and 4010 ms have now passed, enough for a 21st
    // if level 1's count of 20 did not stop the drop.
    f.g.advance(19 * FashionGame::DROP_PERIOD_MS);
    ASSERT_EQ(game->heap().size(), 20u);
    // Two walls, a shelf, two ledges and the block, then one body per token.
    EXPECT_EQ(game->world()->bodyCount(), 6u + 20u);
    for (const auto& t : game->heap()) {
        EXPECT_GE(t->radius, 30);
        EXPECT_LE(t->radius, 35);
        b2Body* body = game->world()->body(t->view.get());
        ASSERT_NE(body, nullptr);
        const b2Fixture* fixture = body->GetFixtureList();
        EXPECT_FLOAT_EQ(fixture->GetDensity(), 5);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.5f);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.2f);
        // Box2D keeps the radius in metres and the token in points, so the shape's value is scaled
        // back before comparing.
        EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius * engine::PhysicsWorld::POINTS_PER_METRE,
                        float(t->radius));
    }
    // Positive gravity pulls down the screen, as y grows downwards here.
    EXPECT_FLOAT_EQ(game->world()->body(game->heap()[0]->view.get())->GetWorld()->GetGravity().y,
                    9.8f);
    // At rest inside the visible screen, none lower than the bottom ledge.
    f.g.advance(8000);
    const engine::Display& d = f.game().display();
    // Token positions are relative to the canvas, which sits BOARD_TOP down the stage, so the
    // screen's bottom edge is moved into the same coordinates. The x checks need no shift because
    // only y was offset.
    const float bottom = d.screenOriginY() + d.actualContentHeight() - Minigame::BOARD_TOP;
    for (const auto& t : game->heap()) {
        EXPECT_GE(t->view->x - t->radius, d.screenOriginX() - 1);
        EXPECT_LE(t->view->x + t->radius, d.screenOriginX() + d.actualContentWidth() + 1);
        EXPECT_LE(t->view->y + t->radius, bottom - 28 + 1);
        EXPECT_GT(t->view->y, -Minigame::BOARD_TOP) << "on the screen";
        // In metres per second. Settled bodies may still jitter a little, so the test allows a
        // small speed and does not demand zero.
        EXPECT_LT(game->world()->body(t->view.get())->GetLinearVelocity().Length(), 0.5f);
    }
}

TEST_F(FashionAloneTest, ARequestComesFromTheHeapAndShowsInTheBalloon) {
    begin();
    ASSERT_TRUE(game->request().has_value());
    // A request nobody in the heap meets could not be played, so at least one token must match as
    // it appears.
    EXPECT_GE(game->matchingCount(*game->request()), 1);
    ASSERT_NE(game->balloon(), nullptr);
    EXPECT_TRUE(game->balloon()->isVisible);
    ASSERT_NE(game->requestPicture(), nullptr);
    // Shown tinted when the request names a colour.
    const auto& r = *game->request();
    const engine::Color tint = game->requestPicture()->fillColor;
    // Colours count from 1 and the COLORS array from 0, so colour 1 reads COLORS[0]. A request
    // without a colour leaves the picture white, with a green part of 1.
    if (r.color)
        EXPECT_FLOAT_EQ(tint.g, FashionGame::COLORS[*r.color - 1].g / 255.f);
    else
        EXPECT_FLOAT_EQ(tint.g, 1.f);
}

TEST_F(FashionAloneTest, ARightTapCountsAndIsReplacedAWrongOneOnlyBuzzes) {
    begin();
    f.g.advance(3000);  // the whole first drop in
    // Asking for the garment of a token already in the heap guarantees a right tap, whatever the
    // random drop brought.
    game->ask({.element = game->heap()[0]->element});
    const size_t heap = game->heap().size();
    const int time = game->time();
    // The heap is random and could hold a single garment, so the wrong tap is tried only if there
    // is a token for it.
    if (auto wrong = find(false)) {
        tap(wrong);
        EXPECT_EQ(count(EVENT_FASHION_KO), 1);
        EXPECT_EQ(game->ballHitCount(), 0);
        EXPECT_EQ(game->heap().size(), heap);
        EXPECT_EQ(game->status(), MinigameStatus::Running);
        EXPECT_EQ(game->progressBar()->litCount(), 0);
    }
    auto right = find(true);
    tap(right);
    EXPECT_EQ(count(EVENT_FASHION_OK), 1);
    EXPECT_EQ(game->ballHitCount(), 1);
    EXPECT_EQ(game->heap().size(), heap) << "one taken, one dropped in";
    // Compares the pointers, not garment and colour, so a replacement that looks just like the
    // taken token does not count as it.
    EXPECT_EQ(std::count(game->heap().begin(), game->heap().end(), right), 0);
    EXPECT_FALSE(game->world()->hasBody(right->view.get()));
    EXPECT_EQ(game->status(), MinigameStatus::Running) << "the request wants a second tap";
    // Level 1 has five requests of two taps, so one hit is a tenth of the bar.
    EXPECT_EQ(game->progressBar()->litCount(),
              LedBar::litCountFor(1.0 / 10, game->progressBar()->numLeds));
    f.g.advance(2000);
    EXPECT_EQ(game->time(), time - 2) << "the clock runs on after either tap";
}

// If the last matching token were replaced at random, the request's second tap could become
// impossible. Each case finds a token that alone meets its request, taps it and checks that its
// replacement meets the request too.
TEST_F(FashionAloneTest, WhenNoOtherTokenMatchesTheReplacementSurelyDoes) {
    begin();
    f.g.advance(3000);
    // Requests of each kind whose only matching token is the one about to be tapped.
    struct Case {
        bool element, color;
    };
    for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.element << c.color);
        FashionGame::TokenPtr only;
        Request r;
        // The request is rebuilt from each token until one turns out to be unique. The break
        // leaves r and only describing the same token, and without a find only stays null.
        for (const auto& t : game->heap()) {
            r = {};
            if (c.element) r.element = t->element;
            if (c.color) r.color = t->color;
            if (game->matchingCount(r) == 1) {
                only = t;
                break;
            }
        }
        if (!only) continue;  // this heap has no such token
        game->ask(r);
        const int hits = game->ballHitCount();
        tap(only);
        ASSERT_EQ(game->ballHitCount(), hits + 1);
        // Still one: the tapped token has left the heap and its replacement, the newest and so the
        // last entry, has taken its part.
        EXPECT_EQ(game->matchingCount(r), 1) << "the new token meets the request";
        EXPECT_TRUE(FashionGame::matches(*game->heap().back(), r));
        // If the tap completed a request the game is Busy for a second, and this wait brings it
        // back into play before the next case asks.
        f.g.advance(FashionGame::REQUEST_DELAY_MS + 20);
    }
}

TEST_F(FashionAloneTest, AMetRequestShowsTheOkMarkAndHoldsTheClockForASecond) {
    begin();
    f.g.advance(3000);
    game->ask({.color = game->heap()[0]->color});
    tap(find(true));
    // This may well hit the replacement dropped in by the first tap, which has to match if no
    // other token does.
    tap(find(true));
    ASSERT_EQ(game->ballHitCount(), 2);
    EXPECT_EQ(game->status(), MinigameStatus::Busy);
    const int time = game->time();
    // Counted from the second tap, with its 20 ms: the mark is checked at about 170 ms, again at
    // 870 ms when it has gone but the second is not over, and the status at 1070 ms when play is
    // back.
    f.g.advance(150);
    EXPECT_GT(game->okMark()->alpha, 0.5f);
    f.g.advance(700);
    EXPECT_LT(game->okMark()->alpha, 0.01f) << "gone 800 ms after it came";
    EXPECT_EQ(game->status(), MinigameStatus::Busy);
    f.g.advance(200);
    EXPECT_EQ(game->status(), MinigameStatus::Running);
    EXPECT_LE(time - game->time(), 1) << "at most the tick already due as the request was met";
    EXPECT_GE(game->matchingCount(*game->request()), 1);
}

TEST_F(FashionAloneTest, WinningALevelScores500PlusTenASecondLeft) {
    EventLog log(f.game());
    begin();
    f.g.advance(12000);
    // Taken before the taps yet still right for the score: the waits between requests hold the
    // clock, and the ten taps use well under a second of play. With 28 s left the level pays 500 +
    // 280 = 780.
    const int left = game->time();
    ASSERT_EQ(left, 40 - 12);
    // Stops at nine of the ten taps, so that the winning one stands alone below and its effects
    // can be checked at once.
    while (game->status() != MinigameStatus::Over && game->ballHitCount() < game->tapsNeeded() - 1)
        meetRequestOnce();
    tap(find(true));
    ASSERT_EQ(game->levelId(), 2);
    EXPECT_EQ(game->score(), 500 + 10 * left);
    EXPECT_EQ(game->progressBar()->litCount(), game->progressBar()->numLeds);
    const MinigameEvent* up = log.last("levelUp");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->game, "fashion");
    EXPECT_EQ(up->level, 2);
    EXPECT_EQ(up->rawScore, 500 + 10 * left);
    EXPECT_EQ(up->value, f.game().rules().getNormalizedScore(500 + 10 * left, 4));
    EXPECT_EQ(log.count("progress"), 0) << "the score changes only with a level";
    EXPECT_EQ(game->indicator()->fillColor.r, 1.f) << "lit";
    EXPECT_EQ(game->status(), MinigameStatus::Initialised) << "the next level on its way";
    // The next level is set up in two steps. Just after REQUEST_DELAY_MS the balloon is hidden and
    // the clock still stands. The second wait brings the total past INDICATOR_MS, when the light
    // is out, the bar empty and the request up.
    f.g.advance(FashionGame::REQUEST_DELAY_MS + 50);
    EXPECT_FALSE(game->balloon()->isVisible) << "hidden until the next request";
    EXPECT_EQ(game->time(), left) << "the clock stands between levels";
    f.g.advance(FashionGame::INDICATOR_MS - FashionGame::REQUEST_DELAY_MS);
    EXPECT_FLOAT_EQ(game->indicator()->fillColor.r, FashionGame::GREY);
    EXPECT_TRUE(game->balloon()->isVisible) << "level 2's first request";
    EXPECT_EQ(game->progressBar()->litCount(), 0);
}

TEST_F(FashionAloneTest, TimeOutWithOneTapMissingScoresOnlyTheLevelsWon) {
    EventLog log(f.game());
    begin();
    winLevel();
    const int won = game->score();
    ASSERT_GT(won, 500);
    // Ticks from level 1 are in the log too and must be taken off before counting level 2's.
    const int ticksBefore = log.count("tick");
    // Every tap of level 2 but the last.
    while (game->status() != MinigameStatus::Over && game->ballHitCount() < game->tapsNeeded() - 1)
        meetRequestOnce();
    // Longer than the level's 40 s, so the time runs out whatever the taps before it used.
    f.g.advance(41000);
    ASSERT_EQ(game->status(), MinigameStatus::Over);
    EXPECT_EQ(game->score(), won);
    const MinigameEvent* over = log.last("gameover");
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->rawScore, won);
    EXPECT_FALSE(over->complete);
    // The ticks carry 39 down to 0, which makes 40 events.
    EXPECT_EQ(log.count("tick") - ticksBefore, 40) << "40 down to 0";
    EXPECT_EQ(log.last("tick")->value, 0);
    // Exactly one entry: a single warning with 5 s left in level 2, and none from level 1, which
    // was won long before that.
    EXPECT_EQ(warnedAt, std::vector<int>{5});
    EXPECT_FALSE(game->isClockRunning());
}

TEST_F(FashionAloneTest, TheHeapAcrossAllLevelsAndTheCompleteEnd) {
    EventLog log(f.game());
    std::vector<size_t> heapAtLevelUp;
    auto sub = f.game().events().subscribe<MinigameEvent>([&](const MinigameEvent& e) {
        // The size is taken inside the event, as the level is won and before the next level's
        // tokens drop.
        if (e.type == "levelUp") heapAtLevelUp.push_back(game->heap().size());
    });
    begin();
    for (int l = 1; l <= FashionLevels::COUNT && game->status() != MinigameStatus::Over; ++l) {
        SCOPED_TRACE(l);
        // The previous winLevel() waited for this level's first request, so any new tokens would
        // have begun to fall by now.
        if (l == 25) EXPECT_EQ(game->heap().size(), 51u) << "level 25 adds no token";
        winLevel();
    }
    ASSERT_EQ(heapAtLevelUp.size(), 37u);
    // The winning tap takes a token without replacing it, so a level changes the heap by its ball
    // count less one. Level 1 leaves 20 - 1 = 19, levels 2 to 8 add 3 each for 40, 9 to 12 add 2
    // each for 48, and 13 to 15 add 1 each for 51. Levels 16 to 24 break even, and 25 to 37 lose 1
    // each, ending at 38.
    const std::pair<int, size_t> expected[] = {{1, 19},  {8, 40},  {12, 48},
                                               {15, 51}, {24, 51}, {37, 38}};
    for (auto [level, size] : expected) EXPECT_EQ(heapAtLevelUp[level - 1], size) << level;
    // Guards the index size() - 2 below, which would wrap round on a shorter log.
    ASSERT_GE(log.events.size(), 2u);
    const MinigameEvent& last = log.events.back();
    const MinigameEvent& before = log.events[log.events.size() - 2];
    EXPECT_EQ(before.type, "levelUp");
    // Winning level 37 still announces a level up, to 38, one past the table. The game over marked
    // complete follows it.
    EXPECT_EQ(before.level, 38);
    EXPECT_EQ(last.type, "gameover");
    EXPECT_TRUE(last.complete);
    EXPECT_EQ(last.rawScore, game->score());
    EXPECT_EQ(game->status(), MinigameStatus::Over);
}

// The player's pause at each status play passes through: the time stands, the tokens keep
// falling, a tap waits for play, and resume goes on from the same status.
TEST_F(FashionAloneTest, PauseAtEachStatusStopsTheTimeNotThePhysics) {
    struct Case {
        const char* name;
        MinigameStatus status;
    };
    for (Case c : {Case{"running", MinigameStatus::Running}, Case{"busy", MinigameStatus::Busy},
                   Case{"initialised", MinigameStatus::Initialised}}) {
        SCOPED_TRACE(c.name);
        begin();
        // Two right taps meet a request and lead to Busy, and winning level 1 leads to
        // Initialised. Running needs no more than begin().
        if (c.status == MinigameStatus::Busy) {
            game->ask({.color = game->heap()[0]->color});
            tap(find(true));
            tap(find(true));
        } else if (c.status == MinigameStatus::Initialised) {
            while (game->levelId() == 1) meetRequest();
        }
        ASSERT_EQ(game->status(), c.status);
        const int time = game->time();
        const int hits = game->ballHitCount();
        // The newest token is the one most likely to be still in the air, so its height shows
        // whether the physics goes on.
        const auto falling = game->heap().back();
        const float y = falling->view->y;
        game->pause();
        f.g.advance(50);
        game->tapToken(game->heap().front());
        // Long enough for several clock ticks and for the Busy second to end, so unchanged values
        // show that the pause really held them.
        f.g.advance(3000);
        EXPECT_EQ(game->time(), time);
        EXPECT_EQ(game->ballHitCount(), hits) << "no judgement behind the pause";
        EXPECT_NE(falling->view->y, y) << "the physics runs on";
        EXPECT_EQ(game->status(), MinigameStatus::Paused);
        game->resume();
        if (c.status == MinigameStatus::Running) {
            // The waiting tap is judged on the next frame.
            f.g.advance(20);
            EXPECT_EQ(game->pendingTap(), nullptr);
            // The front token may or may not meet the request, so either sound will do, but there
            // must be exactly one.
            EXPECT_EQ(count(EVENT_FASHION_OK) + count(EVENT_FASHION_KO), 1);
        }
        for (int i = 0; i < 100 && game->status() != MinigameStatus::Running; ++i) f.g.advance(50);
        EXPECT_EQ(game->status(), MinigameStatus::Running) << "play goes on";
        f.g.advance(1000);
        // After a level change the clock has been refilled to 40, so the time left over from level
        // 1 is no measure and the full clock is used instead.
        EXPECT_LT(game->time(), c.status == MinigameStatus::Initialised ? 40 : time);
        game->close();
        // The list belongs to the fixture and outlives each game, so without this one case's
        // sounds would count in the next.
        sounds.clear();
    }
}

TEST_F(FashionAloneTest, TheColourMarksShowOnEveryTokenAndOnTheRequestOnlyWhenOn) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        // Saved before begin(), so the game and its whole first drop are made with the setting in
        // force.
        f.game().store().saveSettingsData(SettingsScene::COLOR_AID_SETTING, on ? "1" : "0");
        begin();
        f.g.advance(3000);
        for (const auto& t : game->heap()) {
            ASSERT_EQ(t->view->numChildren(), on ? 3 : 2);
            if (on) {
                // Children count from 1, so child(3) is the last of the three, the mark on top of
                // the token's two usual parts.
                auto* mark = dynamic_cast<engine::Image*>(t->view->child(3));
                ASSERT_NE(mark, nullptr);
                EXPECT_EQ(mark->frame(), f.game()
                                             .sprites()
                                             .loadSheet(FashionGame::SHEET)
                                             ->getFrameIndex(FashionGame::markFrame(t->color))
                                             .value_or(-1));
            }
        }
        const int color = game->heap().front()->color;
        game->ask({.color = color});
        EXPECT_EQ(game->requestMark() != nullptr, on);
        // Asked straight after a colour request, so with the setting on this also shows that the
        // earlier mark is taken away.
        game->ask({.element = 2});
        EXPECT_EQ(game->requestMark(), nullptr) << "a garment-only request has no colour";
        game->ask({.element = 2, .color = color});
        EXPECT_EQ(game->requestMark() != nullptr, on);
        game->close();
    }
}

TEST_F(FashionAloneTest, CloseLeavesNothingRunning) {
    EventLog log(f.game());
    begin();
    // Early enough that level 1's drop, which takes 3.8 s, is unfinished. With the tap below still
    // unjudged, close() has to stop a drop, a clock and a frame check all at once.
    f.g.advance(300);
    game->tapToken(game->heap().front());
    game->close();
    EXPECT_EQ(game->status(), MinigameStatus::Over);
    EXPECT_EQ(game->pendingSteps(), 0u);
    EXPECT_EQ(game->world()->bodyCount(), 0u);
    EXPECT_FALSE(game->isFrameCheckRunning());
    EXPECT_FALSE(game->isClockRunning());
    // Counted after close(), so that events sent by closing itself are not held against it.
    const size_t events = log.events.size();
    // Longer than level 1's 40 s, so a clock left running would have ticked and ended the game
    // within it.
    f.g.advance(60000);
    EXPECT_EQ(log.events.size(), events);
}

class FashionHostTest : public ::testing::Test {
protected:
    // Gives null if the host's module is not a fashion game. The host itself must be open, as it
    // is dereferenced unchecked.
    FashionGame* fashion() { return dynamic_cast<FashionGame*>(f.host()->minigame()); }
    MinigameFixture f;
};

TEST_F(FashionHostTest, TheActivitiesRowPaysAndAPlayEndsInTheResultAndTheHouse) {
    EXPECT_TRUE(hasMinigame("FashionGame"));
    f.game().store().addHelpShown("fashion");
    // Set to a known amount so that the price of the play, two energy units, can be checked
    // exactly.
    f.game().store().setEnergy(500);
    f.openActivities();
    f.activities()->play(f.record("fashion"));
    f.g.settle(500);
    EXPECT_EQ(f.game().store().getEnergy(), 500 - 2 * GameManager::ENERGY_UNIT);
    ASSERT_NE(f.host(), nullptr);
    f.playUntilStarted();
    ASSERT_NE(fashion(), nullptr);
    ASSERT_EQ(fashion()->status(), MinigameStatus::Running);
    // A real tap on a token at rest: it is taken from the heap or buzzes.
    f.g.advance(6000);
    const auto token = fashion()->heap().front();
    // Bounds on the stage, with the canvas's offset included, which is what a real tap needs. The
    // view's own x and y are relative to the canvas.
    const engine::Bounds b = token->view->contentBounds();
    const size_t diary = f.game().store().getDiarioEntries().size();
    f.g.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    f.g.advance(20);
    EXPECT_EQ(fashion()->pendingTap(), nullptr) << "the tap reached the token and was judged";
    // With the 6 s already waited this makes 51 s, more than the level's 40, and a single tap
    // cannot win the level in between.
    f.g.advance(45000);
    ASSERT_NE(f.result(), nullptr) << "the time ran out into the result";
    EXPECT_EQ(f.game().store().getDiarioEntries().size(), diary + 1);
    tapNamed(f.g, "confirmButton");
    tapNamed(f.g, "confirmButton");
    f.g.settle();
    EXPECT_EQ(f.scenes().currentSceneName(), "MainScene");
    EXPECT_EQ(f.host(), nullptr);
}

TEST_F(FashionHostTest, LeavingTheHostMidLevelLeavesNothingRunning) {
    f.game().store().addHelpShown("fashion");
    f.enterHost(f.record("fashion"));
    f.playUntilStarted();
    // Kept from before the scene change so that the same module can be examined afterwards.
    FashionGame* module = fashion();
    ASSERT_NE(module, nullptr);
    f.scenes().registerScene("Elsewhere", [] { return std::make_unique<engine::Scene>(); });
    f.scenes().gotoScene("Elsewhere");
    f.g.settle(100);
    // The host must still exist after the change, since it holds the module that the raw pointer
    // refers to. The checks below show that leaving the scene closed the game, not that destroying
    // it did.
    ASSERT_NE(f.host(), nullptr);
    EXPECT_EQ(module->status(), MinigameStatus::Over);
    EXPECT_EQ(module->pendingSteps(), 0u);
    EXPECT_EQ(module->world()->bodyCount(), 0u);
    EXPECT_FALSE(module->isFrameCheckRunning());
}

}  // namespace
}  // namespace quivera::testing
