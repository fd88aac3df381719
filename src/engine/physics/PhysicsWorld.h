// A Box2D world at 60 points per metre with y pointing down, stepped at a fixed 1/60 s on the
// frame clock. Bodies follow display objects: after each step an object's x, y and rotation
// are its body's, and an object moved by the game takes its body along.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display/DisplayObject.h"

class b2World;
class b2Body;

namespace engine {

class FrameClock;

struct BodyOptions {
    float density = 1.0f;
    float friction = 0.3f;
    float bounce = 0.2f;  // restitution
};

// Two bodies started touching during the last step. Either object may be null for a
// static segment made without one.
struct Collision {
    DisplayObjectPtr object1;
    DisplayObjectPtr object2;
};

class PhysicsWorld {
public:
    static constexpr float POINTS_PER_METRE = 60.0f;
    static constexpr int STEPS_PER_SECOND = 60;

    explicit PhysicsWorld(const FrameClock& clock);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Running steps the world; paused keeps the bodies but stops time; stopped removes
    // every body (a minigame's close).
    void start();
    void pause();
    void stop();
    bool isRunning() const { return m_running; }

    // Metres per second squared; (0, 9.8) falls down the screen.
    void setGravity(float gx, float gy);

    using BodyId = uint64_t;
    // An invisible static segment between two points (content units).
    BodyId addEdge(float x1, float y1, float x2, float y2, const BodyOptions& options = {});
    // An invisible static box, centred at (x, y).
    BodyId addStaticBox(float x, float y, float width, float height,
                        const BodyOptions& options = {});
    // A dynamic circle that drives the object, centred on the object's position.
    BodyId addCircle(const DisplayObjectPtr& object, float radius, const BodyOptions& options = {});
    // Removing an unknown id or an object without a body does nothing.
    void removeBody(BodyId id);
    void removeBody(const DisplayObject* object);
    bool hasBody(const DisplayObject* object) const;
    size_t bodyCount() const { return m_bodies.size(); }
    // The Box2D body, for velocities and impulses; null when there is none.
    b2Body* body(const DisplayObject* object) const;
    b2Body* body(BodyId id) const;

    // Called after the step in which two bodies began to touch.
    std::function<void(const Collision&)> onCollision;

    // Runs the steps due on the frame clock; the app loop calls it once a frame.
    void update();
    // One step of 1/60 s now, whatever the clock says (benchmarks and tools).
    void step();

private:
    struct Record {
        b2Body* body = nullptr;
        std::weak_ptr<DisplayObject> object;
        const DisplayObject* key = nullptr;
        bool hasObject = false;
        bool wasOnTree = false;
        float syncedX = 0, syncedY = 0, syncedRotation = 0;
    };
    class ContactListener;

    BodyId addRecord(b2Body* body, const DisplayObjectPtr& object);
    void dropRecord(BodyId id);
    void pullMovedObjects();
    void pushBodiesToObjects();
    void deliverCollisions();

    const FrameClock& m_clock;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<ContactListener> m_listener;
    std::unordered_map<BodyId, Record> m_bodies;
    std::unordered_map<const DisplayObject*, BodyId> m_byObject;
    BodyId m_nextId = 1;
    bool m_running = false;
    uint64_t m_lastMs = 0;
    double m_pendingMs = 0;
    std::vector<std::pair<BodyId, BodyId>> m_contacts;
};

}  // namespace engine
