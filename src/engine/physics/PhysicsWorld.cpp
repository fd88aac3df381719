/*
 * Runs a Box2D world in fixed steps and keeps display objects and bodies in agreement. update()
 * saves up frame time and calls step() for each full step it holds; a step first takes over
 * positions the game has changed, then simulates, writes the results back to the objects and last
 * reports new contacts. Each body has a record under a numeric id, which is also stored in the
 * body's user data so that contacts can be traced back to it. Objects are held weakly, and a body
 * is dropped at the next step once its object is freed or leaves the display tree.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/display/Group.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// About 16.667 ms.
constexpr double kStepMs = 1000.0 / PhysicsWorld::STEPS_PER_SECOND;
// After a long stall (a breakpoint, a suspended app) the world does not race to catch up.
constexpr int kMaxStepsPerUpdate = 8;

// At 60 points per metre, 120 points become 2 metres.
b2Vec2 toMetres(float x, float y) {
    return {x / PhysicsWorld::POINTS_PER_METRE, y / PhysicsWorld::POINTS_PER_METRE};
}
}  // namespace

// Box2D forbids changing the world inside its callbacks, so contacts are only noted here and
// handed to the game after the step.
class PhysicsWorld::ContactListener : public b2ContactListener {
public:
    // The vector is declared after the listener in the world class, so it is not yet constructed
    // here: the reference may be bound but the vector must not be used.
    explicit ContactListener(std::vector<std::pair<BodyId, BodyId>>& out) : m_out(out) {}
    void BeginContact(b2Contact* contact) override {
        // Ids are noted instead of body pointers, since a body may be destroyed before its contact
        // is delivered.
        BodyId a = contact->GetFixtureA()->GetBody()->GetUserData().pointer;
        BodyId b = contact->GetFixtureB()->GetBody()->GetUserData().pointer;
        m_out.emplace_back(a, b);
    }

private:
    std::vector<std::pair<BodyId, BodyId>>& m_out;
};

PhysicsWorld::PhysicsWorld(const FrameClock& clock)
    : m_clock(clock),
      m_world(std::make_unique<b2World>(b2Vec2(0.0f, 9.8f))),
      m_listener(std::make_unique<ContactListener>(m_contacts)) {
    m_world->SetContactListener(m_listener.get());
    m_lastMs = m_clock.nowMs();
}

PhysicsWorld::~PhysicsWorld() {
    // Members are destroyed in reverse order, the listener before the world, so the world must let
    // go of it first.
    m_world->SetContactListener(nullptr);
}

void PhysicsWorld::start() {
    if (m_running) return;
    m_running = true;
    // Time spent paused is not simulated, because the clock reading and the saved-up time both
    // begin afresh.
    m_lastMs = m_clock.nowMs();
    m_pendingMs = 0;
}

void PhysicsWorld::pause() {
    m_running = false;
}

void PhysicsWorld::stop() {
    m_running = false;
    std::vector<BodyId> ids;
    // The ids are copied first because dropRecord() erases from the map being walked.
    for (const auto& [id, rec] : m_bodies) ids.push_back(id);
    for (BodyId id : ids) dropRecord(id);
    m_contacts.clear();
}

void PhysicsWorld::setGravity(float gx, float gy) {
    m_world->SetGravity(b2Vec2(gx, gy));
}

PhysicsWorld::BodyId PhysicsWorld::addRecord(b2Body* body, const DisplayObjectPtr& object) {
    // Ids begin at 1, which leaves 0 free for addCircle() to report failure.
    BodyId id = m_nextId++;
    body->GetUserData().pointer = id;
    Record rec;
    rec.body = body;
    if (object) {
        rec.object = object;
        rec.key = object.get();
        rec.hasObject = true;
        // An object not yet inserted anywhere keeps its body; only one that was on the tree and
        // then left it loses the body.
        rec.wasOnTree = object->parent() != nullptr;
        rec.syncedX = object->x;
        rec.syncedY = object->y;
        rec.syncedRotation = object->rotation;
        m_byObject[object.get()] = id;
    }
    m_bodies.emplace(id, rec);
    return id;
}

PhysicsWorld::BodyId PhysicsWorld::addEdge(float x1, float y1, float x2, float y2,
                                           const BodyOptions& options) {
    b2BodyDef def;
    def.type = b2_staticBody;
    b2Body* body = m_world->CreateBody(&def);
    b2EdgeShape edge;
    edge.SetTwoSided(toMetres(x1, y1), toMetres(x2, y2));
    b2FixtureDef fix;
    fix.shape = &edge;
    fix.friction = options.friction;
    fix.restitution = options.bounce;
    body->CreateFixture(&fix);
    return addRecord(body, nullptr);
}

PhysicsWorld::BodyId PhysicsWorld::addStaticBox(float x, float y, float width, float height,
                                                const BodyOptions& options) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toMetres(x, y);
    b2Body* body = m_world->CreateBody(&def);
    b2PolygonShape box;
    // SetAsBox takes half sizes: a width of 120 points gives a half width of 1 metre.
    box.SetAsBox(width / 2 / POINTS_PER_METRE, height / 2 / POINTS_PER_METRE);
    b2FixtureDef fix;
    fix.shape = &box;
    fix.friction = options.friction;
    fix.restitution = options.bounce;
    body->CreateFixture(&fix);
    return addRecord(body, nullptr);
}

PhysicsWorld::BodyId PhysicsWorld::addCircle(const DisplayObjectPtr& object, float radius,
                                             const BodyOptions& options) {
    if (!object || radius <= 0) return 0;
    // An object has at most one body, so adding a second circle replaces the first.
    removeBody(object.get());
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toMetres(object->x, object->y);
    def.angle = object->rotation * kPi / 180.0f;
    b2Body* body = m_world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = radius / POINTS_PER_METRE;
    b2FixtureDef fix;
    fix.shape = &circle;
    fix.density = options.density;
    fix.friction = options.friction;
    fix.restitution = options.bounce;
    body->CreateFixture(&fix);
    return addRecord(body, object);
}

void PhysicsWorld::dropRecord(BodyId id) {
    auto it = m_bodies.find(id);
    if (it == m_bodies.end()) return;
    // The stored key is used because the object itself may already be freed; it serves only for
    // lookup and is never dereferenced.
    if (it->second.hasObject) m_byObject.erase(it->second.key);
    m_world->DestroyBody(it->second.body);
    m_bodies.erase(it);
}

void PhysicsWorld::removeBody(BodyId id) {
    dropRecord(id);
}

void PhysicsWorld::removeBody(const DisplayObject* object) {
    auto it = m_byObject.find(object);
    if (it != m_byObject.end()) dropRecord(it->second);
}

bool PhysicsWorld::hasBody(const DisplayObject* object) const {
    return m_byObject.count(object) != 0;
}

b2Body* PhysicsWorld::body(const DisplayObject* object) const {
    auto it = m_byObject.find(object);
    return it == m_byObject.end() ? nullptr : body(it->second);
}

b2Body* PhysicsWorld::body(BodyId id) const {
    auto it = m_bodies.find(id);
    return it == m_bodies.end() ? nullptr : it->second.body;
}

void PhysicsWorld::update() {
    const uint64_t now = m_clock.nowMs();
    if (!m_running) {
        // Keeps the reading current so that no idle time builds up.
        m_lastMs = now;
        return;
    }
    m_pendingMs += static_cast<double>(now - m_lastMs);
    m_lastMs = now;
    int steps = 0;
    // A hair of tolerance so that 16 + 17 ms frames give one step each.
    while (m_pendingMs + 1e-6 >= kStepMs && m_running) {
        // A stall of 1000 ms makes about 60 steps due; 8 are run, and the ninth pass throws the
        // rest away.
        if (++steps > kMaxStepsPerUpdate) {
            m_pendingMs = 0;
            break;
        }
        // A collision callback may pause or stop the world in here, which is why the loop tests
        // m_running before each step.
        step();
        m_pendingMs -= kStepMs;
    }
}

void PhysicsWorld::step() {
    // The order matters: pushing before pulling would overwrite the game's own moves, and
    // callbacks come last so that they see final positions and may change the world.
    pullMovedObjects();
    m_world->Step(1.0f / STEPS_PER_SECOND, 8, 3);
    pushBodiesToObjects();
    deliverCollisions();
}

void PhysicsWorld::pullMovedObjects() {
    std::vector<BodyId> gone;
    for (auto& [id, rec] : m_bodies) {
        if (!rec.hasObject) continue;
        DisplayObjectPtr obj = rec.object.lock();
        if (!obj) {
            gone.push_back(id);
            continue;
        }
        // An object taken off the display tree takes its body with it.
        if (obj->parent()) {
            rec.wasOnTree = true;
        } else if (rec.wasOnTree) {
            gone.push_back(id);
            continue;
        }
        // Exact comparison works because these are the very values last written to the object, so
        // any difference is the game's doing. The body jumps to the new place but keeps its
        // velocity, and is woken because a sleeping body would not react there.
        if (obj->x != rec.syncedX || obj->y != rec.syncedY || obj->rotation != rec.syncedRotation) {
            rec.body->SetTransform(toMetres(obj->x, obj->y), obj->rotation * kPi / 180.0f);
            rec.body->SetAwake(true);
        }
    }
    // Dropped after the loop, since erasing a record while walking the map would break the
    // iteration.
    for (BodyId id : gone) dropRecord(id);
}

void PhysicsWorld::pushBodiesToObjects() {
    for (auto& [id, rec] : m_bodies) {
        if (!rec.hasObject) continue;
        DisplayObjectPtr obj = rec.object.lock();
        if (!obj) continue;
        const b2Vec2 p = rec.body->GetPosition();
        obj->x = p.x * POINTS_PER_METRE;
        obj->y = p.y * POINTS_PER_METRE;
        obj->rotation = rec.body->GetAngle() * 180.0f / kPi;
        // Read back from the object after conversion, so that rounding is never mistaken for a
        // move by the game.
        rec.syncedX = obj->x;
        rec.syncedY = obj->y;
        rec.syncedRotation = obj->rotation;
    }
}

void PhysicsWorld::deliverCollisions() {
    if (m_contacts.empty()) return;
    std::vector<std::pair<BodyId, BodyId>> contacts;
    // Swapping leaves the loop a list of its own, which a callback that steps or stops the world
    // cannot change. Without a callback the contacts are discarded.
    contacts.swap(m_contacts);
    if (!onCollision) return;
    for (auto [a, b] : contacts) {
        // Looked up afresh for each pair, as an earlier callback may have added or removed bodies.
        auto ia = m_bodies.find(a), ib = m_bodies.find(b);
        // A body removed by an earlier callback of this step has nothing left to report.
        if (ia == m_bodies.end() || ib == m_bodies.end()) continue;
        onCollision(Collision{ia->second.object.lock(), ib->second.object.lock()});
    }
}

}  // namespace engine
