// The physics world on the manual frame clock: resting, pausing, removal with the object,
// collisions after the step and the fixed 1/60 s stepping.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/display/Group.h"
#include "engine/physics/PhysicsWorld.h"

using engine::DisplayObject;
using engine::Group;
using engine::PhysicsWorld;

namespace {

// Checks the physics world through the display objects its bodies move. The fixture builds a floor
// and two walls from edges, which have no display object, and each ball is an object in the root
// with a circular body. After start, the clock is advanced and the world updated frame by frame,
// and positions are read back from the objects. Some tests step a world directly instead, which
// needs neither start nor the clock.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::make_shared<Group>();
        // A box open at the top: floor at y = 400, walls at x = 0 and 320.
        world.addEdge(0, 400, 320, 400, {.friction = 0.5f, .bounce = 0.3f});
        world.addEdge(0, -1000, 0, 400);
        world.addEdge(320, -1000, 320, 400);
    }
    std::shared_ptr<DisplayObject> ball(float x, float y, float r = 10) {
        auto obj = root->insert(std::make_shared<DisplayObject>());
        obj->x = x;
        obj->y = y;
        world.addCircle(obj, r, {.density = 5, .friction = 0.5f, .bounce = 0.2f});
        return obj;
    }
    // Frames of 16 and 17 ms, as the app loop gives them.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Three frames add up to 17 + 17 + 16 = 50 ms, the length of three steps of 1/60 s, so
            // 600 frames are ten seconds. The pattern starts afresh with each call.
            clock.advance(i % 3 == 2 ? 16 : 17);
            world.update();
        }
    }
    engine::ManualFrameClock clock;
    PhysicsWorld world{clock};
    std::shared_ptr<Group> root;
};

}  // namespace

TEST_F(PhysicsTest, BallsComeToRestOnTheFloor) {
    auto a = ball(60, 100), b = ball(160, 0, 15), c = ball(260, -300, 8);
    world.start();
    run(600);
    for (auto& [obj, r] : {std::pair{a, 10.f}, {b, 15.f}, {c, 8.f}}) {
        EXPECT_NEAR(obj->y, 400 - r, 1.0) << "a ball of radius " << r << " sits on the floor";
        EXPECT_LT(world.body(obj.get())->GetLinearVelocity().Length(), 0.05f);
    }
}

TEST_F(PhysicsTest, PausingFreezesTheBodiesAndStartingGoesOn) {
    auto a = ball(100, 0);
    world.start();
    run(20);
    const float y = a->y;
    EXPECT_GT(y, 0) << "it falls while running";
    world.pause();
    // A full second passes on the clock while paused. The limit of 10 points below would fail if
    // that second were simulated on restart.
    run(60);
    EXPECT_FLOAT_EQ(a->y, y);
    world.start();
    run(1);
    EXPECT_GT(a->y, y) << "time spent paused is not caught up in one go, but motion resumes";
    EXPECT_LT(a->y - y, 10);
}

TEST_F(PhysicsTest, AnObjectTakesItsBodyWithItWhenRemovedOrDestroyed) {
    auto a = ball(100, 0), b = ball(200, 0);
    world.start();
    const size_t before = world.bodyCount();
    // The test still holds a, so leaving the group is enough to lose the body.
    a->removeSelf();
    run(1);
    EXPECT_FALSE(world.hasBody(a.get()));
    EXPECT_EQ(world.bodyCount(), before - 1);

    // Kept as a bare address for the lookup. The object is gone after the reset, so it must not be
    // dereferenced.
    const DisplayObject* key = b.get();
    root->removeAll();
    b.reset();
    run(1);
    EXPECT_FALSE(world.hasBody(key));
    EXPECT_EQ(world.bodyCount(), before - 2);

    world.stop();
    EXPECT_EQ(world.bodyCount(), 0u) << "stopping clears the world, segments included";
}

TEST_F(PhysicsTest, CollisionsAreReportedAfterTheStepWithBothObjects) {
    auto a = ball(100, 370);
    auto b = ball(100, 300);
    std::vector<engine::Collision> seen;
    world.onCollision = [&](const engine::Collision& c) {
        // The world is unlocked here, so removing a body is allowed.
        EXPECT_FALSE(world.body(a.get())->GetWorld()->IsLocked());
        seen.push_back(c);
    };
    world.start();
    run(120);
    bool ballOnBall = false, ballOnFloor = false;
    for (const auto& c : seen) {
        if ((c.object1 == a && c.object2 == b) || (c.object1 == b && c.object2 == a))
            ballOnBall = true;
        // An edge has no object, so a null on one side stands for the floor here: a starts 90
        // points clear of the nearer wall.
        if ((c.object1 == a && !c.object2) || (c.object2 == a && !c.object1)) ballOnFloor = true;
    }
    EXPECT_TRUE(ballOnBall);
    EXPECT_TRUE(ballOnFloor);
}

TEST_F(PhysicsTest, StepsAreFixedSixtiethsOfTheFrameClock) {
    auto a = ball(100, -500);
    engine::ManualFrameClock otherClock;
    PhysicsWorld twin(otherClock);
    auto other = std::make_shared<DisplayObject>();
    other->y = -500;
    other->x = 100;
    twin.addCircle(other, 10, {.density = 5, .friction = 0.5f, .bounce = 0.2f});
    // The twin has no floor, so the ball must still be in the air after sixty steps for the two to
    // compare.
    for (int i = 0; i < 60; ++i) twin.step();

    world.start();
    // One second in uneven frames, some long ones among them.
    for (int ms : {5, 40, 16, 100, 33, 7, 1, 98, 100, 100, 100, 100, 100, 100, 100}) {
        clock.advance(ms);
        world.update();
    }
    EXPECT_FLOAT_EQ(a->y, other->y) << "a second of frames is sixty steps";
}

TEST_F(PhysicsTest, MovingAnObjectMovesItsBody) {
    auto a = ball(100, 390);
    world.start();
    run(5);
    a->x = 250;
    a->y = 100;
    run(1);
    EXPECT_NEAR(a->x, 250, 0.5);
    EXPECT_NEAR(a->y, 100, 2);
}

TEST(PhysicsWorldGravity, PointsPerMetreAndGravityGiveTheFall) {
    engine::ManualFrameClock clock;
    PhysicsWorld world(clock);
    world.setGravity(0, 9.8f);
    auto obj = std::make_shared<DisplayObject>();
    world.addCircle(obj, 5);
    // Each step adds to the velocity before it moves the body, so the fall comes out a little
    // long: 9.8 x 465 / 3600 m, about 75.9 points, just inside the tolerance.
    for (int i = 0; i < 30; ++i) world.step();
    // Half a second of free fall: about 0.5 * 9.8 * 0.25 m = 1.2 m = 73.5 points.
    EXPECT_NEAR(obj->y, 73.5, 2.5);
    world.setGravity(0, 0);
    const float y = obj->y;
    // Without gravity the body would still keep the speed of its fall, about 4.9 points a step.
    world.body(obj.get())->SetLinearVelocity(b2Vec2(0, 0));
    world.step();
    EXPECT_FLOAT_EQ(obj->y, y);
}
