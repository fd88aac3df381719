/*
 * Checks time-based animation by moving a hand-set clock and reading the animated objects' fields
 * afterwards. A test starts tweens through the transition helpers, sets the clock to a chosen
 * millisecond and calls update, which applies the values due at that time and runs completions.
 * Setting the clock changes no object by itself, so the set, update, expect order matters. The
 * easing curves are compared with independent formulas, and a last test covers the per-frame
 * callback list, which needs no clock.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/EnterFrame.h"
#include "engine/core/Tweens.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Transition.h"

using namespace engine;

namespace {
// Reference curves written out from their textbook definitions, not from the library.
double bounceOut(double t) {
    // The pieces meet at 1/d, 2/d and 2.5/d. The comma expressions shift t to the middle of its
    // bounce before the right-hand side reads it. For t = 0.5 the second piece applies: t becomes
    // about -0.0455, and 7.5625 * t * t + 0.75 gives 0.7656.
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5 / d, n * t * t + 0.75;
    if (t < 2.5 / d) return t -= 2.25 / d, n * t * t + 0.9375;
    return t -= 2.625 / d, n * t * t + 0.984375;
}
}  // namespace

TEST(Tweens, EveryEasingStartsAtZeroEndsAtOneAndFollowsItsCurve) {
    struct Case {
        Easing easing;
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing, and it lets
        // bounceOut sit in the same table.
        double (*curve)(double);
    };
    const Case cases[] = {
        {Easing::Linear, "linear", [](double t) { return t; }},
        {Easing::InQuad, "inQuad", [](double t) { return t * t; }},
        {Easing::OutQuad, "outQuad", [](double t) { return t * (2 - t); }},
        {Easing::InOutQuad, "inOutQuad",
         [](double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }},
        {Easing::InExpo, "inExpo", [](double t) { return std::pow(2, 10 * (t - 1)); }},
        {Easing::OutExpo, "outExpo", [](double t) { return 1 - std::pow(2, -10 * t); }},
        {Easing::OutElastic, "outElastic",
         [](double t) {
             // The shift of 0.075 is a quarter of the 0.3 period, so at t = 0 the sine is -1 and
             // the curve starts at exactly 0.
             return std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * 3.14159265358979 / 0.3) + 1;
         }},
        {Easing::OutBounce, "outBounce", bounceOut},
        {Easing::OutBack, "outBack",
         [](double t) {
             // Moves t into -1..0 so that the curve ends at 1 when the shifted t is 0. At t = 0 it
             // gives 1 * (-2.70158 + 1.70158) + 1 = 0.
             t -= 1;
             return t * t * (2.70158 * t + 1.70158) + 1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly and apart from the samples, because some formulas miss
        // them slightly: inExpo gives 2^-10, about 0.001, at 0, and outExpo gives about 0.999 at
        // 1. An object must still land exactly on its target.
        EXPECT_EQ(ease(c.easing, 0), 0.f);
        EXPECT_EQ(ease(c.easing, 1), 1.f);
        for (double t : {0.1, 0.25, 0.5, 0.75, 0.9})
            EXPECT_NEAR(ease(c.easing, t), c.curve(t), 1e-4) << t;
    }
    // The shapes that matter on screen: back and elastic overshoot, quad-in lags behind linear.
    EXPECT_GT(ease(Easing::OutBack, 0.7f), 1.f);
    // At 0.15 the sine peaks at 1, so the value is 1 + 2^-1.5, about 1.354.
    EXPECT_GT(ease(Easing::OutElastic, 0.15f), 1.f);
    EXPECT_LT(ease(Easing::InQuad, 0.5f), 0.5f);
}

TEST(Tweens, ValueAtGivenTimesWithDelayAndCompletion) {
    ManualFrameClock clock;
    Tweens tweens(clock);
    auto r = std::make_shared<Rect>(10.f, 10.f);
    r->x = 100;
    int done = 0;
    transition::to(
        tweens, r,
        {.time = 400, .delay = 100, .transition = Easing::InQuad, .x = 300.f, .onComplete = [&] {
             ++done;
         }});
    struct Step {
        uint64_t at;
        float x;
    };
    // The delay holds the start; then x = 100 + 200 * (t/400)^2.
    for (Step s :
         {Step{50, 100}, Step{100, 100}, Step{300, 150}, Step{400, 212.5f}, Step{500, 300}}) {
        // Progress counts from the end of the delay: at 400 it is (400 - 100) / 400 = 0.75,
        // squared 0.5625, so x is 100 + 112.5 = 212.5.
        clock.set(s.at);
        tweens.update();
        EXPECT_NEAR(r->x, s.x, 1e-3) << "at " << s.at;
    }
    EXPECT_EQ(done, 1);
    // One more update well past the end shows that the completion does not run again and that the
    // finished tween has left the list.
    clock.set(1000);
    tweens.update();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST(Tweens, StartsFromTheValueAtTheEndOfTheDelay) {
    ManualFrameClock clock;
    Tweens tweens(clock);
    auto r = std::make_shared<Rect>(10.f, 10.f);
    r->alpha = 1;
    transition::to(tweens, r, {.time = 100, .delay = 100, .alpha = 0.f});
    r->alpha = 0.5f;  // changed while the tween waits
    clock.set(150);
    tweens.update();
    // Halfway from 0.5 to 0 is 0.25. A start value captured when the tween was created would give
    // 0.5 here.
    EXPECT_NEAR(r->alpha, 0.25f, 1e-4);
}

TEST(Tweens, CancelOneOrByTargetStopsWithoutCompleting) {
    ManualFrameClock clock;
    Tweens tweens(clock);
    auto a = std::make_shared<Rect>(10.f, 10.f);
    auto b = std::make_shared<Rect>(10.f, 10.f);
    bool completed = false;
    TweenId ax = transition::to(tweens, a,
                                {.time = 100, .x = 100.f, .onComplete = [&] { completed = true; }});
    transition::to(tweens, a, {.time = 100, .y = 100.f, .onComplete = [&] { completed = true; }});
    transition::to(tweens, b, {.time = 100, .x = 100.f});
    clock.set(50);
    tweens.update();
    // The first cancel finds the running tween and returns true; the second finds nothing under
    // that id and returns false.
    EXPECT_TRUE(tweens.cancel(ax));
    EXPECT_FALSE(tweens.cancel(ax));
    // Takes the object's address and ends what still runs on it, here the y tween. The tween on b
    // must carry on to 100.
    tweens.cancelTarget(a.get());
    clock.set(200);
    tweens.update();
    EXPECT_FALSE(completed);
    EXPECT_NEAR(a->x, 50, 1e-3);  // stays where it was
    EXPECT_NEAR(a->y, 50, 1e-3);
    EXPECT_FLOAT_EQ(b->x, 100);
}

TEST(Tweens, PausedTimeDoesNotCount) {
    ManualFrameClock clock;
    Tweens tweens(clock);
    auto r = std::make_shared<Rect>(10.f, 10.f);
    TweenId id = transition::to(tweens, r, {.time = 100, .x = 100.f});
    clock.set(50);
    tweens.update();
    tweens.pause(id);
    // The 450 ms spent paused are left out of the progress. After the resume at 500, 25 ms more
    // make 50 + 25 = 75 of 100, so x is 75.
    clock.set(500);
    tweens.update();
    EXPECT_NEAR(r->x, 50, 1e-3);
    tweens.resume(id);
    clock.set(525);
    tweens.update();
    EXPECT_NEAR(r->x, 75, 1e-3);
}

TEST(Tweens, AFreedObjectEndsItsTweenQuietly) {
    ManualFrameClock clock;
    Tweens tweens(clock);
    bool completed = false;
    {
        // This is the test's sole owning pointer, so the rectangle dies with the block unless the
        // tween keeps it alive. If it did, the update at 200 would run the completion and fail the
        // test.
        auto r = std::make_shared<Rect>(10.f, 10.f);
        transition::to(tweens, r,
                       {.time = 100, .x = 10.f, .onComplete = [&] { completed = true; }});
    }
    clock.set(200);
    tweens.update();  // must not touch the freed rectangle
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST(Tweens, CornerOffsetsOfAnImageAndCompletionsThatStartMore) {
    ManualFrameClock clock;
    Tweens tweens(clock);
    auto img = std::make_shared<Image>(nullptr, 60.f, 80.f);
    // A card turning: the right edge narrows, then a second tween brings it back.
    transition::to(tweens, img, {.time = 100, .x3 = -30.f, .x4 = -30.f, .onComplete = [&] {
                                     // Starts a tween from inside update, so the tween list has to
                                     // accept additions while it is being processed. The lambda
                                     // captures by reference, so tweens and img must still exist
                                     // when the first tween ends.
                                     transition::to(tweens, img,
                                                    {.time = 100, .x3 = 0.f, .x4 = 0.f});
                                 }});
    clock.set(50);
    tweens.update();
    EXPECT_NEAR(img->path.x3, -15, 1e-3);
    EXPECT_FLOAT_EQ(img->path.x1, 0);
    clock.set(100);
    tweens.update();
    EXPECT_FLOAT_EQ(img->path.x4, -30);
    // The second tween began at 100, so at 150 it is halfway from -30 back to 0.
    clock.set(150);
    tweens.update();
    EXPECT_NEAR(img->path.x4, -15, 1e-3);
}

TEST(Tweens, FromGoesBackToThePresentValue) {
    ManualFrameClock clock;
    Tweens tweens(clock);
    auto r = std::make_shared<Rect>(10.f, 10.f);
    r->xScale = 1;
    transition::from(tweens, r, {.time = 100, .xScale = 0.f});
    // An update with no time elapsed already puts the object at the given value, 0. The value it
    // had at the call, 1, becomes the target.
    clock.set(0);
    tweens.update();
    EXPECT_FLOAT_EQ(r->xScale, 0);
    clock.set(100);
    tweens.update();
    EXPECT_FLOAT_EQ(r->xScale, 1);
}

TEST(Tweens, DeltaMovesByTheAmountFromWhereTheObjectIsWhenItStarts) {
    ManualFrameClock clock;
    Tweens tweens(clock);
    auto r = std::make_shared<Rect>(10.f, 10.f);
    r->x = 100;
    transition::to(tweens, r, {.time = 100, .delay = 50, .delta = true, .x = 240.f});
    r->x = 80;  // the screen slid before the tween began
    // This update lands on the end of the delay, where the start value is read. With delta set,
    // 240 is an offset: 80 + 240 = 320, whereas a start taken at the call would give 340.
    clock.set(50);
    tweens.update();
    clock.set(150);
    tweens.update();
    EXPECT_FLOAT_EQ(r->x, 320);
}

TEST(TweenGroup, CancelsOnlyWhatItStarted) {
    ManualFrameClock clock;
    Tweens tweens(clock);
    auto r = std::make_shared<Rect>(10.f, 10.f);
    transition::to(tweens, r, {.time = 100, .y = 100.f});
    {
        // Shares the underlying tweens but tracks what was started through it, so the count is 1
        // although a y tween also runs on the same object. Leaving the block cancels the x tween
        // alone. The group refers to tweens, which must outlive it.
        TweenGroup group(tweens);
        transition::to(group, r, {.time = 100, .x = 100.f});
        EXPECT_EQ(group.runningCount(), 1u);
    }  // the group's owner went away
    clock.set(100);
    tweens.update();
    EXPECT_FLOAT_EQ(r->x, 0);
    EXPECT_FLOAT_EQ(r->y, 100);
}

TEST(EnterFrame, CallbacksAddedOrRemovedDuringAFrameWaitOrStopAtOnce) {
    EnterFrame frames;
    std::vector<std::string> calls;
    FrameCallbackId second = 0;
    frames.add([&](const FrameEvent&) {
        calls.push_back("a");
        // second is captured by reference and gets its id after this callback is added, but before
        // the dispatch. Later dispatches remove the same id again, which must do no harm.
        frames.remove(second);
        frames.add([&](const FrameEvent&) { calls.push_back("late"); });
    });
    second = frames.add([&](const FrameEvent&) { calls.push_back("b"); });
    frames.dispatch({});
    EXPECT_EQ(calls, std::vector<std::string>({"a"}));
    calls.clear();
    {
        FrameGroup group(frames);
        group.add([&](const FrameEvent&) { calls.push_back("group"); });
        frames.dispatch({});
    }
    frames.dispatch({});
    // Counts one name instead of comparing the whole list, because "a" and the "late" callbacks
    // also add entries. Two dispatches ran and the group existed for the first alone, hence 1.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "group"), 1);
}
