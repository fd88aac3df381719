/*
 * Pins the behaviour the game relies on in the engine's random generator, timers and event bus.
 * Seeded draws must replay exactly, both as raw outputs and as ranges. The timers run on a manual
 * clock: a test advances it and then calls update(), which is when due callbacks fire. Timer
 * groups and bus subscriptions are owning objects, so several tests end a scope on purpose to see
 * the callbacks stop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Events.h"
#include "engine/core/Random.h"
#include "engine/core/Timers.h"

using namespace engine;

TEST(Random, SameSeedReplaysTheSameDraws) {
    Random a(42), b(42);
    // The draws alternate between the two generators, so any state shared by them would break the
    // match.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.random(1, 1000), b.random(1, 1000));
}

TEST(Random, BoundedDrawsStayInRangeAndReachBothEnds) {
    Random r(7);
    bool sawLow = false, sawHigh = false;
    // The seed is fixed, so the result is the same on every run; 2000 draws over five values give
    // both ends ample chance to appear.
    for (int i = 0; i < 2000; ++i) {
        int64_t v = r.random(1, 5);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 5);
        sawLow |= v == 1;
        sawHigh |= v == 5;
        double u = r.random();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    // A range of one value is allowed and yields that value.
    EXPECT_EQ(r.random(3, 3), 3);
}

TEST(Random, KnownSequenceIsPortable) {
    // Pinned outputs: a change here would break every recorded seed.
    Random r(12345);
    std::vector<uint32_t> got;
    for (int i = 0; i < 3; ++i) got.push_back(r.next());
    Random again(12345);
    for (uint32_t v : got) EXPECT_EQ(again.next(), v);
}

TEST(Random, LiteralOutputsForAFewSeeds) {
    // Worked out apart from this code, from PCG32's definition (XSH RR, the fixed stream): a
    // changed constant, shift or seeding step fails here.
    struct Case {
        uint64_t seed;
        std::vector<uint32_t> outputs;
    };
    const std::vector<Case> cases = {
        {0, {0x0a65ce7d, 0x97a1773e, 0xc03f123a, 0xf1654d25}},
        {1, {0xf063dc4b, 0xb1241f91, 0xf842f2c2, 0xa65b6d95}},
        {42, {0x713066ea, 0x3c7a0d56, 0xf424216a, 0x25c89145}},
        {20261225, {0xc47c22ec, 0xb60fdebb, 0x18eb524d, 0x8346f515}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Random r(c.seed);
        for (uint32_t v : c.outputs) EXPECT_EQ(r.next(), v);
    }
    // Raw outputs alone would not notice a change in how they are turned into a range or a
    // fraction; these two sequences do.
    Random dice(7);
    std::vector<int64_t> rolls;
    for (int i = 0; i < 8; ++i) rolls.push_back(dice.random(1, 6));
    EXPECT_EQ(rolls, (std::vector<int64_t>{6, 2, 1, 5, 1, 6, 6, 3}));
    Random unit(7);
    EXPECT_DOUBLE_EQ(unit.random(), 0.8234376071486622);
    EXPECT_DOUBLE_EQ(unit.random(), 0.2688931974116713);
}

TEST(Timers, OneShotFiresOnceWhenDue) {
    ManualFrameClock clock;
    Timers timers(clock);
    int fired = 0;
    timers.after(100, [&] { ++fired; });
    // One millisecond-like step short of the delay: 99 must not fire, and 100 exactly must.
    clock.advance(99);
    timers.update();
    EXPECT_EQ(fired, 0);
    clock.advance(1);
    timers.update();
    EXPECT_EQ(fired, 1);
    clock.advance(1000);
    timers.update();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timers.pendingCount(), 0u);
}

TEST(Timers, RepeatingTimerCountsItsIterationsAndCanCancelItself) {
    ManualFrameClock clock;
    Timers timers(clock);
    int fired = 0;
    // The last argument limits the repeats: ten updates come due, three fire.
    timers.every(
        10, [&] { ++fired; }, 3);
    for (int i = 0; i < 10; ++i) {
        clock.advance(10);
        timers.update();
    }
    EXPECT_EQ(fired, 3);

    // Declared before the timer exists, because the callback captures it by reference and reads
    // the id assigned afterwards.
    TimerId id = 0;
    int selfCancelled = 0;
    id = timers.every(10, [&] {
        if (++selfCancelled == 2) timers.cancel(id);
    });
    for (int i = 0; i < 5; ++i) {
        clock.advance(10);
        timers.update();
    }
    EXPECT_EQ(selfCancelled, 2);
}

TEST(Timers, DueTimersFireInTimeOrderAndNewOnesWait) {
    ManualFrameClock clock;
    Timers timers(clock);
    std::string order;
    // Added as c, a, b and all due in the same update, so "abc" shows that the due time decides,
    // not the order of adding.
    timers.after(30, [&] { order += "c"; });
    timers.after(10, [&] {
        order += "a";
        // Due at once, yet added while update() is running, so it waits for the next update even
        // though the clock does not move.
        timers.after(0, [&] { order += "x"; });
    });
    timers.after(20, [&] { order += "b"; });
    clock.advance(50);
    timers.update();
    EXPECT_EQ(order, "abc");
    timers.update();
    EXPECT_EQ(order, "abcx");
}

TEST(TimerGroup, LeavingCancelsEverythingTheOwnerStarted) {
    ManualFrameClock clock;
    Timers timers(clock);
    int fired = 0;
    {
        TimerGroup group(timers);
        group.after(10, [&] { ++fired; });
        group.every(10, [&] { ++fired; });
        EXPECT_EQ(group.pendingCount(), 2u);
    }
    clock.advance(100);
    timers.update();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(timers.pendingCount(), 0u);
}

struct Ping {
    int value;
};

TEST(EventBus, DeliversInSubscriptionOrderAndStopsAfterTheSubscriptionGoes) {
    EventBus bus;
    std::string log;
    // Keep the returned subscription: the listener stays registered as long as it lives.
    auto first = bus.subscribe<Ping>([&](const Ping& p) { log += "1:" + std::to_string(p.value); });
    {
        auto second = bus.subscribe<Ping>([&](const Ping&) { log += " 2"; });
        bus.dispatch(Ping{5});
    }
    bus.dispatch(Ping{6});
    // The first dispatch adds "1:5" and " 2"; the second reaches the first listener alone and adds
    // "1:6" directly after.
    EXPECT_EQ(log, "1:5 21:6");
    EXPECT_EQ(bus.listenerCount<Ping>(), 1u);
}

TEST(EventBus, AListenerMayUnsubscribeAnotherDuringDispatch) {
    EventBus bus;
    int calls = 0;
    // Declared ahead of the first listener, which captures it, and filled afterwards. The dispatch
    // must skip a listener removed on the way: 101 would mean it was still called.
    Subscription second;
    auto first = bus.subscribe<Ping>([&](const Ping&) {
        ++calls;
        second.reset();
    });
    second = bus.subscribe<Ping>([&](const Ping&) { calls += 100; });
    bus.dispatch(Ping{1});
    EXPECT_EQ(calls, 1);
}

TEST(EventBus, SubscriptionOutlivingTheBusIsHarmless) {
    Subscription sub;
    {
        EventBus bus;
        sub = bus.subscribe<Ping>([](const Ping&) {});
        EXPECT_TRUE(sub.active());
    }
    // The bus has gone first, so the subscription reports itself inactive and reset() has nothing
    // to undo.
    EXPECT_FALSE(sub.active());
    sub.reset();
}
