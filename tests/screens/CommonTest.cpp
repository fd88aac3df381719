// The shared interface elements on a running game: the top bar's counters, countdown, energy
// listener and lifecycle, led bars, housemate tiles, the statistic button, popups' buttons, the
// overlay actions and sharing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "managers/TimeManager.h"
#include "support/GameHarness.h"
#include "ui/common.h"

using namespace quivera;
using quivera::testing::GameHarness;

namespace {

// The bar on the game's own services.
TopBarPtr createTopBar(Game& game) {
    // The bar works on the very store, timers and clock of the running game, so a test can change
    // game().store() or count game().app().timers() and see the effect on the bar or of it.
    return common::createTopBar(game.kit(),
                                {game.app().timers(), game.app().tweens(), game.app().enterFrame(),
                                 game.store(), game.time(), game.navigator()});
}

// Each test gets a game of its own, started and settled, and an empty group on its display to put
// things in. What a test inserts in the group goes with it in TearDown; what it puts elsewhere it
// must remove itself.
class CommonTest : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<GameHarness>();
        // The start has to finish before the group is made, so that tests begin from a game at
        // rest.
        h->settle();
        layer = game().display().newGroup();
        layer->name = "testLayer";
    }
    // Runs while the harness still lives, so the group leaves a display that still exists.
    void TearDown() override { layer->removeSelf(); }
    Game& game() { return h->game(); }
    // Touches at a content point, one frame each.
    void touch(engine::TouchPhase phase, float x, float y) {
        // The frame after each touch lets the game handle that phase before the test reads the
        // result or sends the next one.
        h->harness().touch(phase, x, y);
        h->harness().frames(1);
    }
    // Where a child stands on the screen.
    static engine::Point centreOf(const engine::DisplayObject& o) {
        // An object's own x and y count from its parent, as with a button inside a popup, while
        // taps need content coordinates. The middle of the content bounds gives the point to tap.
        engine::Bounds b = o.contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    // A plain picture in the documents folder, as the avatar model writes them.
    void writePicture(const std::string& file) {
        // A 64 x 64 opaque square is enough, since the tests look at whether a picture was found
        // and where it is placed, not at what it shows. The surface belongs to this function and
        // is freed once the file is saved.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 200, 160, 255));
        IMG_SavePNG(s, (game().device().documentsDirectory() / file).c_str());
        SDL_FreeSurface(s);
    }

    // Declared before the layer because members are destroyed in reverse order: the group pointer
    // is released first, the game after it.
    std::unique_ptr<GameHarness> h;
    engine::GroupPtr layer;
};

// ---------------------------------------------------------------------------------------------
// Top bar

TEST_F(CommonTest, TopBarCountersShowWholeEnergyUnitsAndDottedCoins) {
    // Energy is stored in hundredths of a unit and the label shows whole units out of five,
    // rounded down: 399 is 3.99 units and reads "3/5", 499 still reads "4/5".
    struct {
        int energy;
        const char* text;
    } energies[] = {{0, "0/5"}, {399, "3/5"}, {499, "4/5"}, {500, "5/5"}};
    // A dot goes in before each group of three digits counted from the right, so 999 has none,
    // 1000 is the first with one and 1234567 gets two.
    struct {
        int64_t coins;
        const char* text;
    } coins[] = {
        {0, "0"}, {999, "999"}, {1000, "1.000"}, {10999, "10.999"}, {1234567, "1.234.567"}};

    TopBarPtr bar = createTopBar(game());
    layer->insert(bar);
    for (const auto& e : energies) {
        // Setting the store is only half of it: the labels are compared after updateCounters has
        // copied the new value into them.
        game().store().setEnergy(e.energy);
        bar->updateCounters();
        EXPECT_EQ(bar->energyLabel->text(), e.text) << e.energy;
    }
    for (const auto& c : coins) {
        game().store().setCoins(c.coins);
        bar->updateCounters();
        EXPECT_EQ(bar->coinsLabel->text(), c.text) << c.coins;
    }
}

TEST_F(CommonTest, LargeCoinBalancesShrinkToStayInTheirWell) {
    TopBarPtr bar = createTopBar(game());
    game().store().setCoins(10999);
    bar->updateCounters();
    // "10.999" is still drawn at the full size of 13, so its width is a measure of what fits in
    // the well without shrinking.
    const float wellWidth = bar->coinsLabel->width();
    EXPECT_FLOAT_EQ(bar->coinsLabel->fontSize(), 13);
    game().store().setCoins(1234567);
    bar->updateCounters();
    EXPECT_LT(bar->coinsLabel->fontSize(), 13);
    // "1.234.567" has nine characters against six, so it fits only in a smaller size. One point is
    // allowed for the rounding of text widths.
    EXPECT_LE(bar->coinsLabel->width(), wellWidth + 1);
    // A short balance after a long one shows that the size is worked out again from 13 on each
    // update, not from the last shrunk size.
    game().store().setCoins(50);
    bar->updateCounters();
    EXPECT_FLOAT_EQ(bar->coinsLabel->fontSize(), 13) << "back to full size";
}

TEST_F(CommonTest, TopBarIsBuiltWithTheStoredCountersAndAnEmptyCountdown) {
    // The store is filled before the bar is built and updateCounters is not called here, so the
    // texts below come from the construction itself.
    game().store().setEnergy(300);
    game().store().setCoins(1500);
    TopBarPtr bar = createTopBar(game());
    EXPECT_EQ(bar->energyLabel->text(), "3/5");
    EXPECT_EQ(bar->coinsLabel->text(), "1.500");
    // Until the bar is started and its first tick comes, the label holds only the prefix.
    EXPECT_EQ(bar->timerLabel->text(), "in ");
    // The bar hangs from the top of the visible screen, which need not be content y 0.
    EXPECT_FLOAT_EQ(bar->y, game().display().screenOriginY());
    EXPECT_NE(bar->settingsButton, nullptr);
    EXPECT_NE(bar->coinsButton, nullptr);
    EXPECT_NE(bar->energyButton, nullptr);
}

TEST_F(CommonTest, CountdownReadsTheSecondsToTheNextEnergyUnitOnceASecond) {
    // Two clocks are at work: h->advance runs the game's timers, while the wall clock, from which
    // the remaining time is reckoned, moves only when the test sets it.
    engine::ManualWallClock& wall = h->harness().wallClock();
    game().store().setEnergy(200);  // the next unit comes 1800 seconds from now
    const int64_t t0 = wall.nowSec();

    TopBarPtr bar = createTopBar(game());
    layer->insert(bar);
    bar->start();
    // 1741 of the 1800 seconds have gone, so 59 are left and the first tick must write "0:59".
    wall.set(t0 + 1800 - 59);
    h->advance(900);
    EXPECT_EQ(bar->timerLabel->text(), "in ") << "nothing is written before the first tick";
    // 900 and 200 make 1100 ms, just past the first tick at 1000 ms.
    h->advance(200);
    EXPECT_EQ(bar->timerLabel->text(), "in 0:59");

    // 1800 - 1200 leaves 600 seconds, which is "10:00". The next tick, at 2000 ms, falls within
    // the 1000 ms advanced below, as 1100 have already run.
    wall.set(t0 + 1200);
    h->advance(1000);
    EXPECT_EQ(bar->timerLabel->text(), "in 10:00");
}

TEST_F(CommonTest, EnergyAddedEventRewritesTheEnergyCounterOnlyWhileStarted) {
    TopBarPtr bar = createTopBar(game());
    layer->insert(bar);
    game().store().setEnergy(100);
    // Brings the label to the stored 100 before the bar starts, so the later "2/5" can only come
    // from the event.
    bar->updateCounters();
    bar->start();

    game().store().setEnergy(200);
    // Store and event carry the same 200, so the test holds whichever of the two the listener
    // takes the number from. No updateCounters call is made here.
    game().events().dispatch(EnergyAddedEvent{"energyAddedEvent", 200, 1800});
    EXPECT_EQ(bar->energyLabel->text(), "2/5");

    // After dispose the same kind of event, with a store that has really changed to 300, must
    // leave the label at the old "2/5".
    bar->dispose();
    game().store().setEnergy(300);
    game().events().dispatch(EnergyAddedEvent{"energyAddedEvent", 300, 1800});
    EXPECT_EQ(bar->energyLabel->text(), "2/5") << "a disposed bar is not updated";
}

TEST_F(CommonTest, EnteringAScreenManyTimesLeavesOneTimerAndOneListener) {
    engine::Timers& timers = game().app().timers();
    // The running game may have timers and listeners of its own, so the test compares with the
    // counts taken before the bar exists instead of with fixed numbers.
    const size_t timersBefore = timers.pendingCount();
    const size_t listenersBefore = game().events().listenerCount<EnergyAddedEvent>();

    TopBarPtr bar = createTopBar(game());
    layer->insert(bar);
    // Entered three times, with and without an exit in between.
    bar->start();
    // A second start without a dispose in between must replace or keep the first timer and
    // listener, not add to them; otherwise the countdown and the energy label would be written
    // twice over.
    bar->start();
    bar->dispose();
    bar->start();
    bar->start();
    // Four starts and one dispose have run by now, and still exactly one timer and one listener
    // are added.
    EXPECT_EQ(timers.pendingCount(), timersBefore + 1);
    EXPECT_EQ(game().events().listenerCount<EnergyAddedEvent>(), listenersBefore + 1);

    // A single dispose has to undo a start that was repeated, so both counts come back to where
    // they began.
    bar->dispose();
    EXPECT_EQ(timers.pendingCount(), timersBefore);
    EXPECT_EQ(game().events().listenerCount<EnergyAddedEvent>(), listenersBefore);

    // A bar that goes with its screen while started leaves nothing behind.
    bar->start();
    // The layer and the test both hold the bar, so both must let go before it is destroyed. No
    // dispose is called here: the timer and listener have to go with the bar, or they would later
    // act on an object that is gone.
    layer->remove(bar.get());
    bar.reset();
    EXPECT_EQ(timers.pendingCount(), timersBefore);
    EXPECT_EQ(game().events().listenerCount<EnergyAddedEvent>(), listenersBefore);
}

TEST_F(CommonTest, TopBarButtonsOpenTheirOverlays) {
    // Stand-in overlays so the actions have somewhere to go.
    for (const char* name : {sceneName(SceneId::CoinStore), sceneName(SceneId::EnergyStore)})
        game().scenes().registerScene(name, [] { return std::make_unique<engine::Scene>(); });
    TopBarPtr bar = createTopBar(game());
    layer->insert(bar);

    struct {
        engine::Button* button;
        std::string overlay;
    } cases[] = {{bar->coinsButton.get(), sceneName(SceneId::CoinStore)},
                 {bar->energyButton.get(), sceneName(SceneId::EnergyStore)},
                 {bar->settingsButton.get(), sceneName(SceneId::Settings)}};
    for (const auto& c : cases) {
        // The two stores were registered above, so only the settings case can be skipped.
        if (!game().scenes().isRegistered(c.overlay)) continue;  // its screen is not in yet
        engine::Point p = centreOf(*c.button);
        h->tap(p.x, p.y);
        h->settle(400);
        EXPECT_EQ(game().scenes().overlayName(), c.overlay);
        // The overlay has to be gone and settled before the next round, as it would otherwise lie
        // between the next tap and the bar.
        game().scenes().hideOverlay();
        h->settle(400);
    }
}

// ---------------------------------------------------------------------------------------------
// Led bar

TEST_F(CommonTest, LedBarHasOneLedPerFourPointsAndLightsTheFloorOfTheFraction) {
    // A led takes 4 points, so 52 points give 13 leds and 196 give 49; the 10-point bar, at 2.5
    // leds, gets 3. The lit number is leds times fraction, rounded down: 13 x 0.6 = 7.8 lights 7,
    // 49 x 0.5 = 24.5 lights 24 and 3 x 0.7 = 2.1 lights 2.
    struct {
        float width;
        double fraction;
        int leds, lit;
    } cases[] = {
        {52, 0, 13, 0},    {52, 1, 13, 13},    {52, 0.6, 13, 7}, {220, 0, 55, 0},
        {220, 1, 55, 55},  {196, 0.5, 49, 24}, {10, 0.7, 3, 2},  {40, 0.7, 10, 7},
        {52, 1.5, 13, 13}, {52, -0.2, 13, 0},  // held to 0..1
    };
    for (const auto& c : cases) {
        LedBarPtr bar = common::createLedBar(c.width, 12, c.fraction);
        // An assertion that ends the test, because the loop below asks for each led up to numLeds.
        // The child count next to it shows that the bar holds nothing but its leds.
        ASSERT_EQ(bar->numLeds, c.leds) << c.width;
        ASSERT_EQ(bar->numChildren(), c.leds);
        int opaque = 0;
        // Leds are numbered from 1, so led i starts at (i - 1) * 4. At 3 points wide each leaves a
        // gap of 1 before the next.
        for (int i = 1; i <= bar->numLeds; ++i) {
            const engine::Rect* led = bar->led(i);
            EXPECT_FLOAT_EQ(led->x, (i - 1) * 4.f);
            EXPECT_FLOAT_EQ(led->width(), 3);
            EXPECT_FLOAT_EQ(led->height(), 12);
            if (led->alpha == 1) {
                // The lit leds met so far must equal the leds already passed; a dark one in
                // between would leave the count behind i - 1.
                EXPECT_EQ(opaque, i - 1) << "lit leds come first";
                ++opaque;
            } else {
                EXPECT_FLOAT_EQ(led->alpha, 0.3f);
            }
        }
        EXPECT_EQ(opaque, c.lit) << c.width << " at " << c.fraction;
    }
}

TEST_F(CommonTest, LedBarUpdateRelightsItsLeds) {
    LedBarPtr bar = common::createLedBar(52, 13, 1);
    // The bar starts full, so this update has to dim leds and not just light them: 13 x 0.3 = 3.9
    // lights three, and the fourth is the first dark one.
    bar->update(0.3);
    EXPECT_EQ(bar->litCount(), 3);
    EXPECT_FLOAT_EQ(bar->led(3)->alpha, 1);
    EXPECT_FLOAT_EQ(bar->led(4)->alpha, 0.3f);
    EXPECT_FLOAT_EQ(bar->led(13)->alpha, 0.3f);
    bar->update(0);
    EXPECT_FLOAT_EQ(bar->led(1)->alpha, 0.3f);
}

// ---------------------------------------------------------------------------------------------
// Housemate tile

TEST_F(CommonTest, TileShowsTheRankBadgeOnlyForRankedActiveGuests) {
    // The guest's fields are name, whether it is the player, popularity, active, nominated and
    // rank. Leo is nominated but has no rank, and Ugo has a rank but is no longer active: either
    // is enough to leave the badge out.
    struct {
        const char* what;
        GuestRecord guest;
        const char* badgeFrame;  // nullptr: no badge
    } cases[] = {
        {"ranked", {"Marco", false, 60, true, false, 3}, "guest_badge"},
        {"ranked and nominated", {"Sara", false, 60, true, true, 7}, "guest_badge_nominated"},
        {"without a rank", {"Leo", false, 60, true, true, std::nullopt}, nullptr},
        {"eliminated", {"Ugo", false, 60, false, false, 15}, nullptr},
    };
    // The badge knows its picture only as a frame number in the "gui" sheet, so the sheet is
    // needed to turn the expected name into that number.
    const auto* sheet = game().sprites().loadSheet("gui");
    for (const auto& c : cases) {
        GuestTilePtr tile = common::createGuestRenderer(game().kit(), game().random(),
                                                        game().avatars(), c.guest, 74, 106);
        if (!c.badgeFrame) {
            EXPECT_EQ(tile->badge, nullptr) << c.what;
            EXPECT_EQ(tile->rankLabel, nullptr) << c.what;
            // Without a badge there is nothing more to compare, and the lines below would read
            // through null pointers.
            continue;
        }
        ASSERT_NE(tile->badge, nullptr) << c.what;
        EXPECT_EQ(tile->badge->frame(), *sheet->getFrameIndex(c.badgeFrame)) << c.what;
        EXPECT_EQ(tile->rankLabel->text(), std::to_string(*c.guest.order));
        EXPECT_EQ(tile->rankLabel->fillColor, (engine::Color{1, 1, 1, 1}));
        // In the top right corner.
        EXPECT_GT(tile->badge->x, 0);
        // A tile's children are placed from its middle and y grows downwards, so up is negative.
        EXPECT_LT(tile->badge->y, 0);
    }
}

TEST_F(CommonTest, TileIsBuiltInOrderWithTheFaceTheFrameAndThePopularity) {
    // The face is looked up as the guest's name followed by "_face.png" when the tile is built, so
    // the file has to be there first.
    writePicture("Marco_face.png");
    GuestTilePtr tile = common::createGuestRenderer(game().kit(), game().random(), game().avatars(),
                                                    {"Marco", false, 60, true, false, 2}, 74, 106);
    ASSERT_NE(tile->frame, nullptr);
    // Colour behind, then the face, then the frame, the bar and badge above it.
    EXPECT_EQ(tile->indexOf(tile->background.get()), 1);
    // Child indexes start at 1 at the back, and a higher index is drawn over a lower one. The face
    // has to lie between the colour and the frame, or it would be hidden or cover the frame.
    EXPECT_EQ(tile->indexOf(tile->face.get()), 2);
    EXPECT_EQ(tile->indexOf(tile->frame.get()), 3);
    EXPECT_GT(tile->indexOf(tile->popularity.get()), 3);
    // The name goes on after the badge, so the badge cannot cover it.
    EXPECT_GT(tile->indexOf(tile->nameLabel.get()), tile->indexOf(tile->badge.get()));

    // The colour is 10 points narrower and 8 shorter than the 74 x 106 tile, so that it stays
    // within the frame drawn over it.
    EXPECT_FLOAT_EQ(tile->background->width(), 64);
    EXPECT_FLOAT_EQ(tile->background->height(), 98);
    // The face is kept under a general type: an Image means the file was found, a Rect means the
    // plain square was used in its place.
    EXPECT_NE(dynamic_cast<engine::Image*>(tile->face.get()), nullptr) << "the face picture";
    EXPECT_FLOAT_EQ(tile->face->width(), 64);
    EXPECT_FLOAT_EQ(tile->face->y, -18);
    EXPECT_EQ(tile->popularity->numLeds, 13);
    // The popularity of 60 is a percentage: 13 x 0.6 = 7.8, rounded down to 7 lit leds.
    EXPECT_EQ(tile->popularity->litCount(), 7);
    EXPECT_EQ(tile->nameLabel->text(), "Marco");
    EXPECT_EQ(tile->nameLabel->fillColor, GuestTile::NAME_COLOR);
    EXPECT_EQ(tile->frame->fillColor, (engine::Color{1, 1, 1, 1}));
    // The bar and its icon at the foot.
    EXPECT_GT(tile->popularity->y, 30);
    // The tile reaches 53 points below its middle, so a y above 30 lies in its lowest part.
    EXPECT_GT(tile->popularityIcon->y, 30);
}

TEST_F(CommonTest, MissingFaceGivesAPlainSquareAndTheTileIsStillBuilt) {
    GuestTilePtr tile =
        common::createGuestRenderer(game().kit(), game().random(), game().avatars(),
                                    {"Nessuno", false, 10, true, false, 4}, 74, 106);
    // The tile always needs a face object here, as a plain square takes the picture's place;
    // nothing writes a picture for this name in the test.
    ASSERT_NE(tile->face, nullptr);
    EXPECT_NE(dynamic_cast<engine::Rect*>(tile->face.get()), nullptr);
    EXPECT_FLOAT_EQ(tile->face->width(), 64);
    EXPECT_FLOAT_EQ(tile->face->height(), 64);
    EXPECT_NE(tile->frame, nullptr);
    EXPECT_NE(tile->nameLabel, nullptr);
}

TEST_F(CommonTest, PlayerTileReadsTuAndTintsLightBlueEliminatedTilesGrey) {
    // The player's face has a fixed file name that does not depend on the name Giulia, so no
    // "Giulia_face.png" is written.
    writePicture("avatar_face.png");
    GuestTilePtr player =
        common::createGuestRenderer(game().kit(), game().random(), game().avatars(),
                                    {"Giulia", true, 80, true, false, 1}, 74, 106);
    // The player flag decides the label: it reads "Tu" and the name in the record is not shown.
    EXPECT_EQ(player->nameLabel->text(), "Tu");
    EXPECT_EQ(player->frame->fillColor, GuestTile::PLAYER_TINT);
    EXPECT_EQ(player->nameLabel->fillColor, (engine::Color{1, 1, 1, 1}));
    EXPECT_NE(dynamic_cast<engine::Image*>(player->face.get()), nullptr)
        << "the player's face is avatar_face.png";

    GuestTilePtr out = common::createGuestRenderer(game().kit(), game().random(), game().avatars(),
                                                   {"Ugo", false, 20, false, false, 18}, 74, 106);
    EXPECT_EQ(out->nameLabel->text(), "Ugo");
    // Being inactive sets both the grey frame and the white name, where an active guest's name has
    // NAME_COLOR.
    EXPECT_EQ(out->frame->fillColor, GuestTile::INACTIVE_TINT);
    EXPECT_EQ(out->nameLabel->fillColor, (engine::Color{1, 1, 1, 1}));
}

TEST_F(CommonTest, LongNamesShrinkToFitTheTile) {
    GuestTilePtr tile =
        common::createGuestRenderer(game().kit(), game().random(), game().avatars(),
                                    {"Massimiliano", false, 50, true, false, 5}, 74, 106);
    // The name is made smaller until it fits in 66 points, the tile's 74 less 8, and stays on one
    // line instead of wrapping.
    EXPECT_LT(tile->nameLabel->fontSize(), GuestTile::NAME_FONT_SIZE);
    EXPECT_LE(tile->nameLabel->width(), 74 - 8);
    EXPECT_EQ(tile->nameLabel->lines().size(), 1u);

    GuestTilePtr shortName =
        common::createGuestRenderer(game().kit(), game().random(), game().avatars(),
                                    {"Leo", false, 50, true, false, 5}, 74, 106);
    // A short name keeps the full size, so shrinking happens only when the name needs it.
    EXPECT_FLOAT_EQ(shortName->nameLabel->fontSize(), GuestTile::NAME_FONT_SIZE);
}

// ---------------------------------------------------------------------------------------------
// Statistic button

TEST_F(CommonTest, StatisticButtonTintsWhilePressedAndActsWhenTheTouchEnds) {
    int calls = 0;
    // The callback only counts, so the test can tell at which touch phase the action runs and that
    // it runs once.
    AxisDisplayPtr b = common::createAxisDisplay(game().kit(), "fascino", 55, [&] { ++calls; });
    b->x = 160, b->y = 240;
    layer->insert(b);
    EXPECT_EQ(b->title->text(), "FASCINO");
    // 55 is a percentage as well: 13 leds x 0.55 = 7.15, so seven are lit.
    EXPECT_EQ(b->bar->litCount(), 7);

    touch(engine::TouchPhase::Began, 160, 240);
    EXPECT_TRUE(b->isHighlighted());
    // Pressing only tints the button; the action waits for the end of the touch.
    EXPECT_EQ(calls, 0);
    touch(engine::TouchPhase::Moved, 162, 240);
    EXPECT_FALSE(b->isHighlighted()) << "a moving finger clears the tint";
    // The move has cleared the tint but not the press: the touch still ends on the button, 2
    // points from where it began, so the action runs.
    touch(engine::TouchPhase::Ended, 162, 240);
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(calls, 1);

    // A touch that ends elsewhere does nothing.
    touch(engine::TouchPhase::Began, 160, 240);
    // This end is far from the button at 160, 240, so the press that began there is dropped and
    // the count stays at 1.
    touch(engine::TouchPhase::Ended, 20, 470);
    EXPECT_EQ(calls, 1);

    // The tint is put on by hand, without a touch, to show that isHighlighted goes by the frame's
    // colour and that update clears it as well as relighting the bar, here to all 13 leds.
    b->frame->setFillColor(AxisDisplay::PRESS_TINT);
    b->update(100);
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(b->bar->litCount(), 13);
}

TEST_F(CommonTest, StatisticTitles) {
    EXPECT_EQ(common::axisTitle("simpatia"), "SIMPATIA");
    EXPECT_EQ(common::axisTitle("fascino"), "FASCINO");
    // The key has no accent, so upper case alone would not be enough: the title carries an
    // apostrophe at its end.
    EXPECT_EQ(common::axisTitle("popolarita"), "POPOLARITA'");
}

// ---------------------------------------------------------------------------------------------
// Popups

TEST_F(CommonTest, PopupHeightAndContentTopFollowItsPieces) {
    for (float middle : {75.f, 100.f, 200.f}) {
        PopupPtr p = common::createPopup(game().kit(), "Titolo", std::nullopt, middle);
        // popup_top 76 and popup_bottom 36, each overlap 5 points.
        EXPECT_FLOAT_EQ(p->height, 76 + middle + 36 - 10);
        // The content starts where the middle piece does, 76 - 5 = 71, whatever the middle's
        // height.
        EXPECT_FLOAT_EQ(p->contentY, 71);
        EXPECT_FLOAT_EQ(p->center->height(), middle);
        // The pieces are placed by their centres, so half the height is taken off to get the upper
        // edge, and added further down to get the foot.
        EXPECT_FLOAT_EQ(p->center->y - middle / 2, 71)
            << "the middle starts 5 above the top's foot";
        EXPECT_FLOAT_EQ(p->bottom->y + p->bottom->height() / 2, p->height);
        EXPECT_FLOAT_EQ(p->title->y, 44);
        // No body text was given, so neither the inner box nor the text is made; code that uses
        // them has to check for null.
        EXPECT_EQ(p->textBox, nullptr);
        EXPECT_EQ(p->body, nullptr);
    }
}

TEST_F(CommonTest, PopupButtonsFollowTheActionsGiven) {
    auto act = [] {};
    // An empty PopupAction means that its button is not made, and an empty okX or cancelX says the
    // same of the expected result. The x values count from the popup's middle: OK stands at 0 by
    // itself and moves to 55 only when ANNULLA needs room at -67.
    struct {
        const char* what;
        PopupAction close, confirm, cancel;
        bool hasClose;
        std::optional<float> okX, cancelX;
    } cases[] = {
        {"no actions", {}, {}, {}, false, std::nullopt, std::nullopt},
        {"close only", act, {}, {}, true, std::nullopt, std::nullopt},
        {"OK alone is centred", {}, act, {}, false, 0.f, std::nullopt},
        {"close and OK", act, act, {}, true, 0.f, std::nullopt},
        {"OK and ANNULLA", {}, act, act, false, 55.f, -67.f},
    };
    for (const auto& c : cases) {
        PopupPtr p =
            common::createPopup(game().kit(), "Titolo", "Testo", 100, c.close, c.confirm, c.cancel);
        EXPECT_EQ(p->closeButton != nullptr, c.hasClose) << c.what;
        if (c.hasClose) {
            EXPECT_FLOAT_EQ(p->closeButton->x, 136) << c.what;
            EXPECT_FLOAT_EQ(p->closeButton->y, 16) << c.what;
        }
        // Whether the button exists must match before its fields are read, so a mismatch ends the
        // test.
        ASSERT_EQ(p->confirmButton != nullptr, c.okX.has_value()) << c.what;
        if (c.okX) {
            EXPECT_FLOAT_EQ(p->confirmButton->x, *c.okX) << c.what;
            // Both lower buttons sit 2 points above the foot: the middle of 100 gives a height of
            // 202, so they stand at 200.
            EXPECT_FLOAT_EQ(p->confirmButton->y, p->height - 2) << c.what;
            EXPECT_EQ(p->confirmButton->getLabel(), "OK");
        }
        ASSERT_EQ(p->cancelButton != nullptr, c.cancelX.has_value()) << c.what;
        if (c.cancelX) {
            EXPECT_FLOAT_EQ(p->cancelButton->x, *c.cancelX) << c.what;
            EXPECT_FLOAT_EQ(p->cancelButton->y, p->height - 2) << c.what;
            EXPECT_EQ(p->cancelButton->getLabel(), "ANNULLA");
        }
    }
}

TEST_F(CommonTest, PopupButtonsCallTheirOwnActions) {
    std::vector<std::string> calls;
    PopupPtr p = common::createPopup(
        game().kit(), "Titolo", "Testo", 100, [&] { calls.push_back("close"); },
        [&] { calls.push_back("ok"); }, [&] { calls.push_back("cancel"); });
    // Puts the buttons within reach of a tap: the close button, at 136, 16 in the popup, comes to
    // 296, 116 on the screen.
    p->x = 160, p->y = 100;
    layer->insert(p);
    // Each button is tapped once in this order, so the recorded names must come in the same order;
    // two actions wired the wrong way round would show up as swapped names.
    for (engine::Button* b :
         {p->cancelButton.get(), p->confirmButton.get(), p->closeButton.get()}) {
        engine::Point c = centreOf(*b);
        h->tap(c.x, c.y);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "ok", "close"}));
}

// Enter gives a popup its default button: the confirm one, else the close one; a popup not on
// screen, or one under the device's alert, does not hear it.
TEST_F(CommonTest, EnterPressesThePopupsDefaultButton) {
    struct Case {
        const char* what;
        bool close, ok, cancel;
        bool hidden;
        const char* expected;  // "" for nothing
    };
    // The close action also exists in the first two cases, so they show that OK goes before it.
    // The hidden case has all three actions and must still do nothing.
    const Case cases[] = {
        {"all three", true, true, true, false, "ok"},
        {"close and OK", true, true, false, false, "ok"},
        {"OK alone", false, true, false, false, "ok"},
        {"close alone", true, false, false, false, "close"},
        {"hidden", true, true, true, true, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        // Each action takes its name by value and the list by reference, so the list must outlive
        // any key press that could reach the popup.
        auto act = [&](const char* name) -> PopupAction {
            return [&calls, name] { calls.push_back(name); };
        };
        PopupPtr p = common::createPopup(
            game().kit(), "Titolo", "Testo", 100, c.close ? act("close") : PopupAction{},
            c.ok ? act("ok") : PopupAction{}, c.cancel ? act("cancel") : PopupAction{});
        p->x = 160, p->y = 100;
        layer->insert(p);
        // The layer is hidden, not the popup itself: the popup has to take account of its parents
        // to know that it is not on screen.
        layer->isVisible = !c.hidden;
        h->pressKey("enter");
        // An empty string stands for no call at all, so it becomes an empty list and not a list
        // holding an empty name.
        const std::vector<std::string> expected =
            *c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
        EXPECT_EQ(calls, expected) << c.what;
        // Takes this popup away before the next case, so that Enter cannot reach it again after
        // its list is gone, and shows the layer again for the popup that follows.
        p->removeSelf();
        layer->isVisible = true;
    }
}

TEST_F(CommonTest, EnterUnderTheDevicesAlertAnswersOnlyTheAlert) {
    std::vector<std::string> calls;
    PopupPtr p = common::createPopup(game().kit(), "Titolo", "Testo", 100, {},
                                     [&] { calls.push_back("ok"); });
    layer->insert(p);
    int answered = 0;
    // The alert comes up while the popup is already on the layer and could hear Enter.
    game().widgets().showAlert("Attenzione", "Sicuro?", {"No", "Sì"},
                               [&](const engine::AlertEvent& e) { answered = e.index; });
    h->pressKey("enter");
    // Buttons are numbered from 1, so 2 is "Sì", the second of the two. The 0 set before means
    // that no answer has come.
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(calls.empty());
    // The first Enter has closed the alert, so the popup gets this one and runs its only action.
    h->pressKey("enter");
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
}

TEST_F(CommonTest, PopupBodyLiesInItsInnerBox) {
    PopupPtr p = common::createPopup(game().kit(), "Titolo", "Una riga\nE un'altra", 120);
    ASSERT_NE(p->textBox, nullptr);
    ASSERT_NE(p->body, nullptr);
    EXPECT_EQ(p->body->text(), "Una riga\nE un'altra");
    EXPECT_FLOAT_EQ(p->body->wrapWidth(), 280);
    EXPECT_EQ(p->body->align(), engine::TextAlign::Center);
    engine::Bounds box = p->textBox->localBounds();
    EXPECT_FLOAT_EQ(box.yMin, p->contentY);
    // The box runs 6 points past the 120-point middle: from 71 to 197.
    EXPECT_FLOAT_EQ(box.yMax, p->contentY + 120 + 6);
    EXPECT_GE(p->body->y, p->contentY);
    // The text is placed by its upper edge, so its height is added to check that the last line
    // ends inside the box.
    EXPECT_LE(p->body->y + p->body->height(), box.yMax);
}

TEST_F(CommonTest, EndingPopupWonAndLost) {
    // The player's portrait is "avatar.png" and another winner's is the name followed by ".png";
    // these are not the "_face.png" files that the tiles use.
    writePicture("avatar.png");
    writePicture("Marco.png");
    EndingPopupPtr won =
        common::createEndingPopup(game().kit(), game().avatars(), 12500, "Giulia", true, [] {});
    EXPECT_EQ(won->title->text(), "HAI VINTO!");
    // Points are written without dots, unlike the coins in the top bar.
    EXPECT_EQ(won->points->text(), "PUNTI: 12500");
    EXPECT_EQ(won->message->text(), EndingPopup::WON_MESSAGE);
    // The usual popup sum with a middle of 305, which makes 407.
    EXPECT_FLOAT_EQ(won->height, 76 + 305 + 36 - 10);
    EXPECT_NE(won->closeButton, nullptr);
    EXPECT_EQ(won->confirmButton, nullptr) << "no OK on the end-of-edition popup";
    ASSERT_NE(won->background, nullptr);
    // The background is placed by its centre, so taking off 150 gives its upper edge, 16 points
    // above the content: 71 - 16 = 55.
    EXPECT_FLOAT_EQ(won->background->y - 150, won->contentY - 16);
    ASSERT_NE(won->portrait, nullptr);
    // The portrait is also placed by its centre and is 166.5 points high; half of that leads down
    // to the feet, at 71 + 194 = 265.
    EXPECT_FLOAT_EQ(won->portrait->y + 166.5f / 2, won->contentY + 194) << "the portrait's feet";
    // Measured from the background's upper edge: 55 + 278 = 333.
    EXPECT_FLOAT_EQ(won->points->y, won->contentY - 16 + 278);

    EndingPopupPtr lost =
        common::createEndingPopup(game().kit(), game().avatars(), 300, "Marco", false, [] {});
    EXPECT_EQ(lost->title->text(), "PECCATO!");
    // The winner's name is put in upper case to match the rest of the message.
    EXPECT_EQ(lost->message->text(), "QUESTA VOLTA HA VINTO MARCO.\nRIPROVA, PUOI FARE DI MEGLIO!");
    EXPECT_NE(lost->portrait, nullptr);

    // A winner whose picture is missing still gets the popup.
    EndingPopupPtr noPicture =
        common::createEndingPopup(game().kit(), game().avatars(), 300, "Ugo", false, [] {});
    // No shape takes the portrait's place, unlike the face on a tile, so the pointer stays null
    // and has to be checked before use.
    EXPECT_EQ(noPicture->portrait, nullptr);
    EXPECT_NE(noPicture->message, nullptr);
}

TEST_F(CommonTest, HelpPanelStacksItsPiecesAndReportsTheCheckBox) {
    std::vector<bool> states;
    HelpPanelPtr p = common::createHelpPopup(game().kit(), "Le regole", 250,
                                             [&](bool on) { states.push_back(on); });
    // The pieces above and below add 40 points to the 250 of the middle.
    EXPECT_FLOAT_EQ(p->height, 290);
    EXPECT_FLOAT_EQ(p->middle->height(), 250);
    EXPECT_FLOAT_EQ(p->middle->width(), 380);
    ASSERT_NE(p->text, nullptr);
    EXPECT_GE(p->text->y, 20) << "the text starts on the middle piece";
    ASSERT_NE(p->check, nullptr);
    EXPECT_EQ(p->check->id(), "helpCheck");
    EXPECT_FALSE(p->check->isOn());
    EXPECT_EQ(p->checkLabel->text(), "Non mostrare più");
    EXPECT_LT(p->check->x, p->checkLabel->x) << "the box is left of its label";

    p->x = 160, p->y = 110;
    layer->insert(p);
    engine::Point c = centreOf(*p->check);
    h->tap(c.x, c.y);
    // The first tap turns the box on and the second turns it off again; the callback is given the
    // new state each time.
    h->tap(c.x, c.y);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    // Without a text the panel is still built, and an empty callback is accepted.
    HelpPanelPtr noText = common::createHelpPopup(game().kit(), std::nullopt, 100, {});
    EXPECT_EQ(noText->text, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Help canvas, spinner, sharing

TEST_F(CommonTest, HelpCanvasSitsOnTheVisibleFoot) {
    HelpCanvasPtr help = common::displayHelp(game().kit(), "Crea subito il tuo personaggio!", 58);
    engine::Display& d = game().display();
    // The visible area may begin above content y 0 and be taller than the content, so its foot is
    // its origin plus its actual height.
    const float bottom = d.screenOriginY() + d.actualContentHeight();
    EXPECT_FLOAT_EQ(help->text->y + 58, bottom);
    // The text has a margin of 10 on each side: 20 off the width, and 10 added to the left edge.
    EXPECT_FLOAT_EQ(help->text->wrapWidth(), d.actualContentWidth() - 20);
    EXPECT_FLOAT_EQ(help->text->x, d.screenOriginX() + 10);
    // The strip behind the text may be absent. When there is one, it starts 40 points above the
    // text.
    if (help->canvas) EXPECT_FLOAT_EQ(help->canvas->y, bottom - 58 - 40);
    help->update("Altro testo");
    EXPECT_EQ(help->text->text(), "Altro testo");
}

TEST_F(CommonTest, SpinnerTurnsFortyDegreesEverySeventyMilliseconds) {
    engine::SpinnerPtr s = common::createSpinner(game().kit());
    layer->insert(s);
    // The spinner runs from the moment it is made; nothing here starts it.
    EXPECT_TRUE(s->isRunning());
    EXPECT_FLOAT_EQ(s->picture().width(), 80);
    const float before = s->picture().rotation;
    h->advance(100);  // one step due at 70 ms, the next at 140
    // Adding 360 before taking the remainder keeps the difference right when the angle wraps: from
    // 350 to 30 gives 30 - 350 + 360 = 40.
    EXPECT_FLOAT_EQ(std::fmod(s->picture().rotation - before + 360, 360), 40);
}

TEST_F(CommonTest, ShareLogsWhetherThePlayerPosted) {
    // Drops what the game logged while starting, so that only the two shares are left to count.
    h->analytics().clear();
    common::shareOnTwitter(game().share(), game().analytics(), "Sto giocando!", "images/logo.png");
    // From here on the share service answers as if the player had backed out. The message still
    // reaches it, so both texts are listed below and only the logged value differs.
    h->share().cancel = true;
    common::shareOnTwitter(game().share(), game().analytics(), "Ancora", "images/logo.png");
    EXPECT_EQ(h->share().messages, (std::vector<std::string>{"Sto giocando!", "Ancora"}));
    ASSERT_EQ(h->analytics().count("twitterPost"), 2);
    std::vector<std::string> values;
    for (const auto& e : h->analytics().events)
        if (e.name == "twitterPost") values.push_back(e.params.at("value"));
    EXPECT_EQ(values, (std::vector<std::string>{"yes", "no"}));
}

TEST_F(CommonTest, OverlayActionsShowTheirScreenModally) {
    // The real screen is used if the game has registered it; otherwise an empty one is enough to
    // be shown.
    if (!game().scenes().isRegistered(sceneName(SceneId::Credits)))
        game().scenes().registerScene(sceneName(SceneId::Credits),
                                      [] { return std::make_unique<engine::Scene>(); });
    common::creditsAction(game().navigator());
    h->settle(400);
    EXPECT_EQ(game().scenes().overlayName(), sceneName(SceneId::Credits));
    // Modal: a touch does not reach a button of the screen below.
    int calls = 0;
    AxisDisplayPtr b = common::createAxisDisplay(game().kit(), "simpatia", 10, [&] { ++calls; });
    b->x = 160, b->y = 400;
    // Goes into the layer of the screens, below the overlay, and not into the test's own group,
    // because the tap must have something underneath to miss.
    game().scenes().sceneLayer().insert(b);
    h->tap(160, 400);
    EXPECT_EQ(calls, 0);
    // TearDown clears only the test's own group, so this button is taken out here, before the
    // counter its action refers to is gone.
    b->removeSelf();
}

}  // namespace
