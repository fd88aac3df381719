/*
 * Drives simulated touches, and at the end raw mouse events, through a harness and checks which
 * objects hear them and in what order. Most tests place boxes, let their listeners write name and
 * phase to a log, and compare the whole log, so an extra or missing delivery fails as well as a
 * wrong one. A listener's return value decides whether the touch goes on to what lies below, and
 * focus on the stage overrides the position. Tap tests count calls instead.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"

using engine::Rect;
using engine::RectPtr;
using engine::TouchEvent;
using engine::TouchPhase;
using engine::testing::Harness;

namespace {
const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

// Records "name:phase" for every touch an object receives.
struct Log {
    std::vector<std::string> lines;
    void listen(const RectPtr& r, bool stop) {
        // Captures the raw pointer: a shared one held in the object's own callback would keep the
        // object alive for ever. Assigning replaces the earlier listener, so a test can call this
        // again to change stop.
        r->onTouch = [this, r = r.get(), stop](const TouchEvent& e) {
            lines.push_back(r->name + ":" + phaseName(e.phase));
            return stop;
        };
    }
};

// x and y are the centre: a box of 100 at 100, 100 covers 50 to 150 both ways. A box made later
// lies on top.
RectPtr box(Harness& h, const char* name, float x, float y, float size = 100) {
    auto r = h.display().newRect(nullptr, x, y, size, size);
    r->name = name;
    return r;
}
}  // namespace

TEST(Touch, GoesTopmostFirstAndStopsWhereAListenerSaysSo) {
    Harness h;
    Log log;
    auto below = box(h, "below", 100, 100);
    auto above = box(h, "above", 120, 120);
    log.listen(below, true);
    log.listen(above, false);  // lets the touch through
    // 110, 110 is inside both boxes, which cover 50 to 150 and 70 to 170.
    h.touch(TouchPhase::Began, 110, 110);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"above:began", "below:began"}));

    log.lines.clear();
    log.listen(above, true);
    h.touch(TouchPhase::Ended, 110, 110);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"above:ended"}));

    // Objects that are hidden or fully transparent take no touches, unless hit-testable.
    log.lines.clear();
    above->isVisible = false;
    h.touch(TouchPhase::Began, 110, 110);
    h.touch(TouchPhase::Ended, 110, 110);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"below:began", "below:ended"}));
    log.lines.clear();
    above->isVisible = true;
    above->alpha = 0;
    // Alpha is still 0 here, so this flag alone lets the box take the touch, and below hears
    // nothing.
    above->isHitTestable = true;
    h.touch(TouchPhase::Began, 110, 110);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"above:began"}));
}

TEST(Touch, TheObjectWithFocusGetsTheRestOfTheTouch) {
    Harness h;
    Log log;
    auto button = box(h, "button", 100, 100);
    auto other = box(h, "other", 250, 100);
    log.listen(other, true);
    button->onTouch = [&](const TouchEvent& e) {
        log.lines.push_back(std::string("button:") + phaseName(e.phase));
        // Focus is set during Began, so the later phases come here even when the finger is over
        // the other box.
        if (e.phase == TouchPhase::Began) e.target->stage()->setFocus(e.target);
        return true;
    };
    h.touch(TouchPhase::Began, 100, 100);
    h.touch(TouchPhase::Moved, 250, 100);  // over the other object
    h.touch(TouchPhase::Ended, 250, 100);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"button:began", "button:moved", "button:ended"}));

    // The focus ends with its touch: the next one goes by position again.
    log.lines.clear();
    h.touch(TouchPhase::Began, 250, 100);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"other:began"}));
}

TEST(Touch, WithoutFocusEachPhaseGoesToWhatIsUnderTheFinger) {
    Harness h;
    Log log;
    auto a = box(h, "a", 100, 100);
    auto b = box(h, "b", 250, 100);
    log.listen(a, true);
    log.listen(b, true);
    h.touch(TouchPhase::Began, 100, 100);
    h.touch(TouchPhase::Moved, 250, 100);
    // Nobody took focus, so b gets an end without ever having had a beginning, and a never hears
    // that its touch is over.
    h.touch(TouchPhase::Ended, 250, 100);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a:began", "b:moved", "b:ended"}));
}

TEST(Touch, TakingFocusCancelsTheTouchForWhoeverHadIt) {
    Harness h;
    Log log;
    auto scroller = box(h, "scroller", 160, 240, 300);
    auto row = h.display().newRect(nullptr, 160, 240, 200, 40);
    row->name = "row";
    // The row lets the touch through, so the scroller beneath it hears each phase too, after the
    // row.
    log.listen(row, false);
    scroller->onTouch = [&](const TouchEvent& e) {
        log.lines.push_back(std::string("scroller:") + phaseName(e.phase));
        // A drag past a few points belongs to the scroller, not to the row under the finger.
        if (e.phase == TouchPhase::Moved && std::abs(e.y - e.yStart) > 10 &&
            e.target->stage()->focus(e.id) != e.target)
            e.target->stage()->takeFocus(e.target, e);
        return true;
    };
    h.touch(TouchPhase::Began, 160, 240);
    // 20 points down is past the limit of 10, so the scroller takes over on this move. It logs the
    // move before it calls takeFocus, which is why row:cancelled follows scroller:moved.
    h.touch(TouchPhase::Moved, 160, 260);
    h.touch(TouchPhase::Moved, 160, 300);
    h.touch(TouchPhase::Ended, 160, 300);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"row:began", "scroller:began", "row:moved",
                                                   "scroller:moved", "row:cancelled",
                                                   "scroller:moved", "scroller:ended"}));
}

TEST(Touch, ATouchThatLostItsEndIsCancelledForItsHolder) {
    Harness h;
    Log log;
    auto r = box(h, "r", 160, 240);
    r->onTouch = [&](const TouchEvent& e) {
        log.lines.push_back(std::string("r:") + phaseName(e.phase));
        if (e.phase == TouchPhase::Began) e.target->stage()->setFocus(e.target);
        return true;
    };
    h.touch(TouchPhase::Began, 160, 240);
    // A second Began for a touch still held first cancels the old one for its holder, then begins
    // anew, so r hears both.
    h.touch(TouchPhase::Began, 160, 240);  // the mouse came back pressed: the first end was lost
    h.stage().cancelAllTouches();          // the window lost the focus
    // The point is still over r, yet it hears no end: its touch was closed by the cancel.
    h.touch(TouchPhase::Ended, 160, 240);  // too late: nothing holds that touch any more
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"r:began", "r:cancelled", "r:began", "r:cancelled"}));
}

TEST(Touch, ATapIsATouchThatStaysPut) {
    Harness h;
    auto r = box(h, "r", 160, 240);
    int taps = 0;
    r->onTap = [&](const engine::TapEvent& e) {
        ++taps;
        EXPECT_EQ(e.target, r.get());
        return true;
    };
    h.tap(160, 240);
    EXPECT_EQ(taps, 1);
    h.drag(140, 240, 180, 240, 200);  // moved 40 points
    EXPECT_EQ(taps, 1);
    // 5 across and 4 down is about 6.4 points from the start.
    h.drag(160, 240, 165, 244, 100);  // a wobble is still a tap
    EXPECT_EQ(taps, 2);
    h.tap(10, 10);  // elsewhere
    EXPECT_EQ(taps, 2);
    // Tapping by object reports whether the tap could be made: it is false for a hidden object and
    // for a name that finds none.
    EXPECT_TRUE(h.tap(h.find("r")));
    EXPECT_EQ(taps, 3);
    r->isVisible = false;
    EXPECT_FALSE(h.tap(r.get()));
    EXPECT_FALSE(h.tap(h.find("nothing")));
    EXPECT_EQ(taps, 3);
}

TEST(Touch, AListenerMayRemoveItsObjectMidTouch) {
    Harness h;
    auto r = box(h, "r", 160, 240);
    int calls = 0;
    r->onTouch = [&](const TouchEvent& e) {
        ++calls;
        e.target->stage()->setFocus(e.target);
        // The object has just been given the focus and now leaves the stage, so the move and the
        // end that follow must find no holder and must not call it again.
        e.target->removeSelf();
        return true;
    };
    r.reset();  // only the stage held it
    h.touch(TouchPhase::Began, 160, 240);
    h.touch(TouchPhase::Moved, 170, 240);
    h.touch(TouchPhase::Ended, 170, 240);
    EXPECT_EQ(calls, 1);
}

TEST(Touch, WhatAClosingControlUncoversDoesNotTakeItsTap) {
    Harness h;
    auto below = box(h, "below", 160, 240);
    int belowTaps = 0;
    // The comma operator counts the tap, then returns true.
    below->onTap = [&](const engine::TapEvent&) { return ++belowTaps, true; };
    auto button = box(h, "button", 160, 240, 60);  // on top, like an alert's button
    button->onTouch = [&](const TouchEvent& e) {
        // The button goes away while its end is being handled, so below is the topmost object
        // there when the tap is decided.
        if (e.phase == TouchPhase::Ended) e.target->removeSelf();
        return true;
    };
    h.tap(160, 240);
    EXPECT_EQ(belowTaps, 0) << "the tap belonged to the button that closed";
    // The test's own pointer keeps the button alive after its removal, so its stage can still be
    // asked for.
    EXPECT_EQ(button->stage(), nullptr);
    h.tap(160, 240);
    EXPECT_EQ(belowTaps, 1) << "with the button gone, a new tap reaches what was below";
}

TEST(Touch, MouseEventsArriveInContentCoordinates) {
    Harness h({.width = 750, .height = 1334});
    // The box covers only 150 to 170 by 230 to 250, so the window's 375, 667 would miss it if it
    // were not converted.
    auto r = box(h, "r", 160, 240, 20);
    std::vector<std::pair<float, float>> seen;
    r->onTouch = [&](const TouchEvent& e) {
        seen.push_back({e.x, e.y});
        return true;
    };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // The middle of the window, 750 / 2 by 1334 / 2, which must arrive as 160, 240.
    e.button.x = 375;
    e.button.y = 667;
    h.app().handleEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    h.app().handleEvent(e);
    // Stops the test here if an event got lost, since the lines below index into seen.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].first, 160, 0.5);
    EXPECT_NEAR(seen[0].second, 240, 0.5);
}
