// Scroll views through the harness: a tap reaches the child, a drag scrolls and cancels the
// child's touch, axes lock, ends clamp or bounce back, flings glide, scrollToPosition moves.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/widget/Widgets.h"

using namespace engine;

namespace {

class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewPtr makeView(ScrollViewOptions o) {
        view = widgets.newScrollView(o);
        ButtonOptions b;
        b.id = "inner";
        b.x = 160;
        b.y = 100;
        b.width = 100;
        b.height = 40;
        b.onEvent = [this](const ButtonEvent& e) { phases.push_back(e.phase); };
        b.onRelease = [this](const ButtonEvent&) { ++releases; };
        button = view->add(std::make_shared<Button>(widgets.context(), b));
        return view;
    }
    ScrollViewOptions tallList() {
        ScrollViewOptions o;
        o.width = 320;
        o.height = 480;
        o.scrollHeight = 2000;
        o.horizontalScrollDisabled = true;
        return o;
    }

    engine::testing::Harness h;
    Widgets widgets{Widgets::contextOf(h.app())};
    ScrollViewPtr view;
    ButtonPtr button;
    std::vector<TouchPhase> phases;
    int releases = 0;
};

}  // namespace

TEST_F(ScrollViewTest, ATapReachesTheChildAndLeavesTheContentStill) {
    makeView(tallList());
    h.tap(160, 100);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_EQ(releases, 1);
    EXPECT_FLOAT_EQ(view->getContentPosition().y, 0);

    // A wobble under the threshold is still a tap.
    phases.clear();
    h.drag(160, 100, 163, 106, 100);
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    EXPECT_FLOAT_EQ(view->getContentPosition().y, 0);
}

TEST_F(ScrollViewTest, ADragScrollsAndCancelsTheChildsTouch) {
    makeView(tallList());
    h.drag(160, 100, 160, 40, 300);
    ASSERT_GE(phases.size(), 2u);
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Cancelled);
    EXPECT_EQ(releases, 0) << "a scroll never presses the button";
    // Taken hold of past the 10-point threshold, then followed for the remaining 50 points.
    EXPECT_NEAR(view->getContentPosition().y, -50, 5);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ScrollViewTest, ADragOverAChildWithOnlyATapListenerIsNoTap) {
    makeView(tallList());
    auto tile = view->add(std::make_shared<Rect>(100, 40));
    tile->x = 160;
    tile->y = 300;
    int taps = 0;
    tile->onTap = [&](const TapEvent&) {
        ++taps;
        return true;
    };
    h.tap(160, 300);
    EXPECT_EQ(taps, 1);
    h.drag(160, 300, 160, 200, 300);
    EXPECT_EQ(taps, 1);
    EXPECT_LT(view->getContentPosition().y, -50);
}

TEST_F(ScrollViewTest, ADragLocksToItsMainAxis) {
    ScrollViewOptions o;
    o.scrollWidth = 1000;
    o.scrollHeight = 1000;
    makeView(o);
    h.drag(200, 300, 188, 200, 300);  // mostly up, a little left
    EXPECT_FLOAT_EQ(view->getContentPosition().x, 0);
    EXPECT_LT(view->getContentPosition().y, -50);
    h.advance(3000);
    h.drag(200, 300, 100, 292, 300);  // mostly left
    EXPECT_LT(view->getContentPosition().x, -50);
}

TEST_F(ScrollViewTest, PullingPastTheTopBouncesBackOrIsHeld) {
    for (bool bounce : {true, false}) {
        auto o = tallList();
        o.isBounceEnabled = bounce;
        makeView(o);
        h.touch(TouchPhase::Began, 160, 200);
        for (int i = 1; i <= 10; ++i) {
            h.frames(1);
            h.touch(TouchPhase::Moved, 160, 200 + 10 * i);
        }
        const float pulled = view->getContentPosition().y;
        if (bounce) {
            EXPECT_GT(pulled, 20) << "stretched, at half the finger's travel";
            EXPECT_LT(pulled, 60);
        } else {
            EXPECT_FLOAT_EQ(pulled, 0);
        }
        // Stop, then lift: no fling, just the way back.
        h.advance(200);
        h.touch(TouchPhase::Ended, 160, 300);
        h.advance(600);
        EXPECT_FLOAT_EQ(view->getContentPosition().y, 0);
        view->removeSelf();
    }
}

TEST_F(ScrollViewTest, AFlingGlidesOnAndStopsWithinTheList) {
    makeView(tallList());
    h.drag(160, 400, 160, 100, 150);
    const float atRelease = view->getContentPosition().y;
    h.advance(200);
    const float gliding = view->getContentPosition().y;
    EXPECT_LT(gliding, atRelease - 20) << "momentum carries it on";
    h.advance(10000);
    const float rest = view->getContentPosition().y;
    h.advance(500);
    EXPECT_FLOAT_EQ(view->getContentPosition().y, rest) << "and it comes to rest";
    EXPECT_GE(rest, 480 - 2000);
    EXPECT_LE(rest, 0);

    // A touch on a gliding list only stops it.
    view->scrollToTop();
    h.drag(160, 400, 160, 300, 100);
    h.frames(3);
    h.tap(160, 300);
    const float stopped = view->getContentPosition().y;
    EXPECT_LT(stopped, -100);
    h.advance(500);
    EXPECT_FLOAT_EQ(view->getContentPosition().y, stopped);
}

TEST_F(ScrollViewTest, ScrollToPositionMovesOverTimeAndClamps) {
    makeView(tallList());
    bool done = false;
    view->scrollToPosition(0, -600, 400, [&] { done = true; });
    h.advance(200);
    const float mid = view->getContentPosition().y;
    EXPECT_LT(mid, -300);
    EXPECT_GT(mid, -600);
    h.advance(250);
    EXPECT_FLOAT_EQ(view->getContentPosition().y, -600);
    EXPECT_TRUE(done);
    view->scrollToPosition(0, -5000);
    EXPECT_FLOAT_EQ(view->getContentPosition().y, 480 - 2000);
    view->scrollToTop();
    EXPECT_FLOAT_EQ(view->getContentPosition().y, 0);
    // The button moves with the content.
    view->scrollToPosition(0, -60);
    h.tap(160, 40);
    EXPECT_EQ(releases, 1);
}

TEST_F(ScrollViewTest, AScaledViewMovesItsContentUnderTheFinger) {
    auto o = tallList();
    o.width = 160;
    o.height = 240;
    makeView(o);
    view->xScale = view->yScale = 2;  // drawn at twice its size, as in a zoom transition
    h.touch(TouchPhase::Began, 100, 400);
    for (int i = 1; i <= 12; ++i) {
        h.frames(1);
        h.touch(TouchPhase::Moved, 100, 400 - 10 * i);
    }
    // Grabbed at 380 (the first move past the threshold), then 100 screen points: 50 content
    // points, which the doubled view shows as the finger's 100.
    EXPECT_NEAR(view->getContentPosition().y, -50, 0.5);
}
