// The pressed look of tap listeners: on while a finger that can still tap the object is down,
// off when it lifts, strays, is cancelled or becomes a scroll; never under something that took
// the touch first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/testing/Harness.h"
#include "engine/widget/PressedLook.h"
#include "engine/widget/Widgets.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so the harness, the tap count and face start
// afresh. face follows the tile made last, so pressed() and restored() can judge only that one.
class PressedLookTest : public ::testing::Test {
protected:
    // A tile at (160, 240): a grey group around a white square, tappable, with the look.
    GroupPtr makeTile(Group* parent, float x = 160, float y = 240) {
        auto tile = h.display().newGroup(parent);
        tile->name = "tile";
        tile->x = x, tile->y = y;
        // Added first, so it is the tile's first child; a later test fetches it as child(1) and
        // relies on this order.
        auto back = h.display().newRect(tile.get(), 0, 0, 80, 100);
        back->setFillColor(0.5f, 0.5f, 0.5f);
        face = h.display().newRect(tile.get(), 0, 0, 40, 40);
        face->setFillColor(1, 1, 1);
        tile->onTap = [this](const TapEvent&) {
            ++taps;
            return true;
        };
        addPressedLook(*tile);
        return tile;
    }
    // Asks for both signs of the look, a smaller tile and a darker square, without fixing how much
    // of either.
    bool pressed(const DisplayObject& tile) const {
        return tile.xScale < 1 && face->fillColor.r < 1;
    }
    // Compares exactly: the look has to put back the values it found, since undoing a scale by
    // arithmetic could leave 0.9999.
    bool restored(const DisplayObject& tile) const {
        return tile.xScale == 1 && tile.yScale == 1 && face->fillColor.r == 1 &&
               face->fillColor.a == 1;
    }

    // Declared before widgets, whose initializer calls h.app(); members are destroyed in reverse,
    // so the widgets also go before the harness.
    engine::testing::Harness h;
    Widgets widgets{Widgets::contextOf(h.app())};
    RectPtr face;
    int taps = 0;
};

// One way a touch can go on after its start, with the number of taps the tile should then have
// counted.
struct Gesture {
    const char* name;
    std::function<void(engine::testing::Harness&)> after;  // what follows the touch down
    int taps;
};

TEST_F(PressedLookTest, OnWhileDownOffAfterEveryWayATouchEnds) {
    const Gesture gestures[] = {
        {"lifted in place",
         [](engine::testing::Harness& h) { h.touch(TouchPhase::Ended, 162, 241); }, 1},
        {"strayed past the tap slop",
         [](engine::testing::Harness& h) {
             // 22 units down is still inside the tile, whose lower edge is at 240 + 50 = 290, so
             // distance alone ends this press.
             h.touch(TouchPhase::Moved, 160, 262);
             h.touch(TouchPhase::Ended, 160, 262);
         },
         0},
        {"cancelled", [](engine::testing::Harness& h) { h.stage().cancelAllTouches(); }, 0},
        {"lifted off the tile",
         [](engine::testing::Harness& h) {
             // The tile is 80 wide around 160, so its right edge is at 200 and the finger at 205
             // has left it.
             h.touch(TouchPhase::Moved, 205, 240);
             h.touch(TouchPhase::Ended, 205, 240);
         },
         0},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        // The rounds share one harness and one counter, hence a new tile and a zeroed count here
        // and the removal at the end, which keeps tiles from piling up under the finger.
        auto tile = makeTile(nullptr);
        taps = 0;
        h.touch(TouchPhase::Began, 160, 240);
        EXPECT_TRUE(pressed(*tile));
        g.after(h);
        EXPECT_TRUE(restored(*tile));
        EXPECT_EQ(taps, g.taps);
        tile->removeSelf();
    }
}

TEST_F(PressedLookTest, ASmallMoveKeepsItPressed) {
    auto tile = makeTile(nullptr);
    h.touch(TouchPhase::Began, 160, 240);
    // 4 across and 4 down is under 6 units in all, short enough that the lift still counts as a
    // tap.
    h.touch(TouchPhase::Moved, 164, 244);
    EXPECT_TRUE(pressed(*tile));
    h.touch(TouchPhase::Ended, 164, 244);
    EXPECT_TRUE(restored(*tile));
    EXPECT_EQ(taps, 1);
}

TEST_F(PressedLookTest, AScrollThatTakesTheTouchClearsIt) {
    ScrollViewOptions o;
    // The content is wider than the view, 1000 against 320, so a sideways drag has somewhere to
    // go.
    o.width = 320, o.height = 480, o.scrollWidth = 1000;
    o.verticalScrollDisabled = true;
    auto view = widgets.newScrollView(o);
    auto tile = makeTile(&view->content());
    h.touch(TouchPhase::Began, 160, 240);
    EXPECT_TRUE(pressed(*tile));
    h.drag(160, 240, 60, 240, 200);
    EXPECT_TRUE(restored(*tile));
    EXPECT_EQ(taps, 0);
    // Shows that the view really scrolled, so the look was cleared by the scroll and not by a drag
    // that did nothing. The finger travels 100 units; the bound leaves slack.
    EXPECT_LT(view->getContentPosition().x, -50);
}

TEST_F(PressedLookTest, NothingBelowAListenerThatTookTheTouch) {
    const struct {
        const char* name;
        bool tapListener;  // the cover listens for taps (a veil) rather than touches (a button)
    } covers[] = {{"touch listener", false}, {"tap listener", true}};
    for (const auto& c : covers) {
        SCOPED_TRACE(c.name);
        auto tile = makeTile(nullptr);
        // Made after the tile and as large as the screen, so it lies in front and meets the touch
        // first.
        auto cover = h.display().newRect(nullptr, 160, 240, 320, 480);
        cover->setFillColor(0, 0, 0, 0.5f);
        if (c.tapListener)
            cover->onTap = [](const TapEvent&) { return true; };
        else
            cover->onTouch = [](const TouchEvent&) { return true; };
        h.touch(TouchPhase::Began, 160, 240);
        // Checked while the finger is still down: after the lift, a look that had wrongly come on
        // would already be gone.
        EXPECT_TRUE(restored(*tile));
        h.touch(TouchPhase::Ended, 160, 240);
        cover->removeSelf();
        tile->removeSelf();
    }
}

TEST_F(PressedLookTest, ATouchListenerThatLetsTheTouchThroughDoesNotStopIt) {
    auto tile = makeTile(nullptr);
    auto glass = h.display().newRect(nullptr, 160, 240, 320, 480);
    glass->setFillColor(0, 0, 0, 0.1f);
    // Returning false leaves the touch unhandled, so it goes on to the tile below, unlike the
    // covers above that return true.
    glass->onTouch = [](const TouchEvent&) { return false; };
    h.touch(TouchPhase::Began, 160, 240);
    EXPECT_TRUE(pressed(*tile));
    h.touch(TouchPhase::Ended, 160, 240);
    EXPECT_TRUE(restored(*tile));
}

// A value changed while the finger is down (a tween, the tile's own handler) is not undone.
TEST_F(PressedLookTest, WhatChangedDuringThePressKeepsItsNewValue) {
    auto tile = makeTile(nullptr);
    h.touch(TouchPhase::Began, 160, 240);
    // Neither the pressed scale nor the original 1, so the check after the lift can tell a kept
    // value from a restored one.
    tile->xScale = tile->yScale = 1.5f;
    face->setFillColor(0, 1, 0);
    h.touch(TouchPhase::Ended, 160, 240);
    EXPECT_EQ(tile->xScale, 1.5f);
    EXPECT_EQ(face->fillColor, (Color{0, 1, 0, 1}));
    auto* back = static_cast<Rect*>(tile->child(1));
    EXPECT_EQ(back->fillColor, (Color{0.5f, 0.5f, 0.5f, 1})) << "the untouched part comes back";
}

TEST_F(PressedLookTest, ATileThatGoesWhilePressedIsLeftAlone) {
    auto tile = makeTile(nullptr);
    h.touch(TouchPhase::Began, 160, 240);
    // Removes the tile, then drops the test's own references to it and its square, so the lift
    // arrives when nothing here keeps them alive.
    tile->removeSelf();
    tile.reset();
    face.reset();
    h.touch(TouchPhase::Ended, 160, 240);
    EXPECT_EQ(taps, 0);
}

}  // namespace
