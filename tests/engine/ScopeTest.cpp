// One owner's timers, tweens, frame callbacks and listeners: cancelled together when the scope
// goes, held and let go together by pause and resume.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Scope.h"

using namespace engine;

namespace {

// A type of its own, so a listener armed for it hears nothing but what these tests dispatch.
struct Ping {
    int n = 0;
};

struct World {
    ManualFrameClock clock;
    // Timers and tweens take the clock in their initialisers, so the clock must be declared before
    // them: members are built in order of declaration.
    Timers timers{clock};
    Tweens tweens{clock};
    EnterFrame frames;
    EventBus events;
    uint64_t frame = 0;

    // Moves the clock first, so timers, tweens and frame listeners all run at the new time. One
    // step is one frame, however many ms it covers.
    void step(uint64_t ms) {
        clock.advance(ms);
        timers.update();
        tweens.update();
        frames.dispatch({clock.nowMs(), ms, ++frame});
    }
};

// Counts what reaches each kind of callback a scope owns.
struct Counts {
    int timer = 0, tweenDone = 0, frame = 0, event = 0;
};

// Puts one callback of each kind on the scope, the timer and the tween both due after 100 ms. The
// callbacks hold c by reference, so c must outlive them.
void arm(Scope& s, Counts& c) {
    s.timers().after(100, [&c] { ++c.timer; });
    s.tweens().add({.timeMs = 100, .onComplete = [&c] { ++c.tweenDone; }});
    s.frames().add([&c](const FrameEvent&) { ++c.frame; });
    s.listen<Ping>([&c](const Ping&) { ++c.event; });
}

TEST(Scope, GoingAwayCancelsEverythingItOwns) {
    World w;
    Counts c;
    auto scope = std::make_unique<Scope>(w.timers, w.tweens, w.frames, w.events);
    arm(*scope, c);
    scope.reset();
    w.step(200);
    w.events.dispatch(Ping{});
    EXPECT_EQ(w.timers.pendingCount(), 0u);
    EXPECT_EQ(w.frames.count(), 0u);
    EXPECT_EQ(c.timer + c.tweenDone + c.frame + c.event, 0);
}

TEST(Scope, CancelAllLeavesItUsableAndExpiresGuardedCallbacks) {
    World w;
    Counts c;
    Scope scope(w.timers, w.tweens, w.frames, w.events);
    int answers = 0;
    std::function<void(int)> answer = scope.guard([&answers](int k) { answers += k; });
    answer(1);
    arm(scope, c);
    scope.cancelAll();
    // Had this call got through, answers would be 11.
    answer(10);
    EXPECT_EQ(answers, 1) << "an answer that comes after the cancel is dropped";
    w.step(200);
    EXPECT_EQ(c.timer + c.tweenDone + c.frame, 0);
    // Armed again after the cancel, it runs.
    arm(scope, c);
    w.step(150);
    EXPECT_EQ(c.timer, 1);
    EXPECT_EQ(c.tweenDone, 1);
}

TEST(Scope, PauseHoldsAllOfItAndResumeCarriesOnWhereItWas) {
    World w;
    Counts c;
    Scope scope(w.timers, w.tweens, w.frames, w.events);
    arm(scope, c);
    // Uses up 60 of the 100 ms, so the timer and the tween have 40 left when the pause comes.
    w.step(60);
    EXPECT_EQ(c.frame, 1);
    scope.pause();
    // Something armed while held waits too.
    scope.timers().after(10, [&c] { ++c.timer; });
    w.step(500);
    w.events.dispatch(Ping{});
    EXPECT_EQ(c.timer, 0);
    EXPECT_EQ(c.tweenDone, 0);
    EXPECT_EQ(c.frame, 1);
    EXPECT_EQ(c.event, 0) << "an event sent while paused is missed";
    EXPECT_TRUE(scope.isPaused());

    scope.resume();
    w.step(20);
    EXPECT_EQ(c.timer, 1) << "the 10 ms armed while paused";
    // 20 + 30 ms since the resume is more than the 40 left, so the first timer fires in this step
    // and not in the one before.
    w.step(30);
    EXPECT_EQ(c.timer, 2) << "the first timer had 40 ms left when paused";
    EXPECT_EQ(c.tweenDone, 1);
    w.events.dispatch(Ping{});
    EXPECT_EQ(c.event, 1);
    EXPECT_EQ(c.frame, 3);
}

TEST(Scope, TwoScopesOnTheSameClocksLeaveEachOtherAlone) {
    World w;
    Counts a, b;
    Scope first(w.timers, w.tweens, w.frames, w.events);
    Scope second(w.timers, w.tweens, w.frames, w.events);
    arm(first, a);
    arm(second, b);
    first.pause();
    w.step(150);
    second.cancelAll();
    // Neither scope hears this one: first is paused and second has just been cancelled.
    w.events.dispatch(Ping{});
    EXPECT_EQ(a.timer, 0);
    EXPECT_EQ(b.timer, 1);
    first.resume();
    // No time had passed for first before its pause, so its full 100 ms were left, and 150 covers
    // them.
    w.step(150);
    w.events.dispatch(Ping{});
    EXPECT_EQ(a.timer, 1);
    EXPECT_EQ(a.event, 1);
    EXPECT_EQ(b.event, 0);
}

}  // namespace
