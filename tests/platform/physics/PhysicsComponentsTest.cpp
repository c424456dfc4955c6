/*
 * Runs the physics components inside the engine, frame by frame, and checks what scripts see of
 * them: callbacks, velocities and positions. The fixture resets the engine, registers physics and
 * fixes the frame time at 0.02, so one runFrame is one step and distances can be worked out by
 * hand. Its helpers build objects that carry a recorder, which appends trigger and collision
 * callbacks to one shared log; many tests compare that log, in order, with the events they expect.
 * Small scripted components act from inside callbacks or fixed updates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

using namespace mvz;
namespace ps = mvz::physics_settings;

namespace {

// Records every physics callback it receives, in order.
struct Recorder : Component {
    // Borrowed from the fixture and set by object(); the callbacks dereference it unchecked, so it
    // must be set before the first frame.
    std::vector<std::string>* log = nullptr;
    // A line holds the receiver, the event, then the other side's tag and name, as in "Ball enter
    // Pitch/Zone".
    void OnTriggerEnter(const ContactInfo& c) override {
        log->push_back(name() + " enter " + c.otherTag + "/" + c.otherName);
    }
    void OnTriggerExit(const ContactInfo& c) override {
        log->push_back(name() + " exit " + c.otherTag + "/" + c.otherName);
    }
    void OnCollisionEnter(const ContactInfo& c) override {
        log->push_back(name() + " hit " + c.otherTag + "/" + c.otherName);
    }
};

// The bat hit: the contact zeroes the velocity and queues a one-step push.
struct BatHit : Component {
    Vec3 push{0.0f};
    int hits = 0;
    void OnCollisionEnter(const ContactInfo& c) override {
        if (c.otherTag != "Bat") return;
        ++hits;
        auto* rb = getComponent<Rigidbody>();
        rb->setVelocity(Vec3(0.0f));
        // The current step has already used its forces by now, so the push waits in the queue for
        // the next one.
        rb->addForce(push, ForceMode::Acceleration);
    }
};

// The straight flight: face the target and move forward each step.
struct Flight : Component {
    Vec3 target{0.0f};
    float speed = 120.0f;
    void FixedUpdate() override {
        // Turn first: translate moves along the object's own axes, so its z points at the target
        // only after lookAt. At speed 120 one step covers 120 * 0.02 = 2.4.
        transform().lookAt(target);
        transform().translate(Vec3(0, 0, speed * time().deltaTime()));
    }
};

class PhysicsComponents : public ::testing::Test {
protected:
    std::vector<std::string> log;

    void SetUp() override {
        engine().reset();
        physics();  // registered with the engine
        // The distances and speeds expected below rest on this step length.
        engine().setFixedFrameTime(0.02);
    }
    void TearDown() override { engine().reset(); }

    // Whatever is made here gets a recorder, so a contact between two such objects is logged once
    // from each side.
    GameObject* object(const std::string& name, const std::string& tag, Vec3 pos) {
        GameObject* o = engine().createObject(name);
        o->setTag(tag);
        o->transform().setPosition(pos);
        auto* r = o->addComponent<Recorder>();
        r->log = &log;
        return o;
    }
    // The ball starts at rest. Tests that pass false for gravity leave its motion to the velocity,
    // force or script they add.
    GameObject* ball(Vec3 pos, bool gravity) {
        GameObject* b = object("Ball", "Ball", pos);
        auto* sc = b->addComponent<SphereCollider>();
        sc->setRadius(ps::kBallRadius);
        sc->setMaterial(ps::kBallMaterial);
        auto* rb = b->addComponent<Rigidbody>();
        rb->setUseGravity(gravity);
        return b;
    }
    // size is the full edge length, not the half extent: a depth of 0.5 around z = 5 spans 4.75 to
    // 5.25.
    GameObject* box(const std::string& name, const std::string& tag, Vec3 pos, Vec3 size,
                    bool trigger) {
        GameObject* o = object(name, tag, pos);
        auto* bc = o->addComponent<BoxCollider>();
        bc->setSize(size);
        bc->setTrigger(trigger);
        return o;
    }
    GameObject* ground() {
        GameObject* g = object("Ground", "Ground", Vec3(0.0f));
        g->addComponent<PlaneCollider>()->setMaterial(ps::kGroundMaterial);
        return g;
    }
};

}  // namespace

TEST_F(PhysicsComponents, ScriptedFlightAt120CrossesAThinTriggerWithinOneStep) {
    GameObject* b = ball({0, 1, 0}, false);
    b->addComponent<Flight>()->target = Vec3(0, 1, 100);
    // Spans z 0.95 to 1.45, while the ball goes from 0 to 2.4 in one step: entry and exit both
    // fall inside it and only a swept test can see them.
    box("Crease", "CreaseZone", {0, 1, 1.2f}, {4, 4, 0.5f}, true);
    engine().runFrame();
    ASSERT_EQ(log.size(), 4u);
    // Each event goes to the ball first and then to the volume, and the entry is delivered to both
    // before the exit.
    EXPECT_EQ(log[0], "Ball enter CreaseZone/Crease");
    EXPECT_EQ(log[1], "Crease enter Ball/Ball");
    EXPECT_EQ(log[2], "Ball exit CreaseZone/Crease");
    EXPECT_EQ(log[3], "Crease exit Ball/Ball");
    EXPECT_NEAR(b->transform().position().z, 2.4f, 1e-4f);
    // A move made through the transform leaves no velocity behind.
    EXPECT_EQ(b->getComponent<Rigidbody>()->velocity(), Vec3(0.0f));
}

TEST_F(PhysicsComponents, TriggerCallbacksRunBeforeCollisionCallbacks) {
    // The ball lands on the ground while entering the zone in the same step.
    GameObject* b = ball({0, ps::kBallRadius + 0.1f, 0}, false);
    // Covers 0.2 in a step against a gap of 0.1, so the ground is hit half-way through it.
    b->getComponent<Rigidbody>()->setVelocity({0, -10, 0});
    ground();
    box("Zone", "AccuracyZone", {0, 0, 0}, {2, 0.6f, 2}, true);
    engine().runFrame();
    std::vector<std::string> ballLog;
    // rfind with position 0 is a prefix test: it keeps what the ball received and leaves out lines
    // such as "Zone enter Ball/Ball".
    for (auto& l : log)
        if (l.rfind("Ball ", 0) == 0) ballLog.push_back(l);
    ASSERT_EQ(ballLog.size(), 2u);
    EXPECT_EQ(ballLog[0], "Ball enter AccuracyZone/Zone");
    EXPECT_EQ(ballLog[1], "Ball hit Ground/Ground");
    EXPECT_EQ(log.back(), "Ground hit Ball/Ball") << "both participants hear of it";
}

TEST_F(PhysicsComponents, AccelerationQueuedInAContactCallbackAppliesForOneStep) {
    GameObject* b = ball({0, 1, 0}, false);
    auto* rb = b->getComponent<Rigidbody>();
    // The ball travels 0.6 in the first step and the bat's near face is at 0.7, so the ball's
    // radius has to bridge the last 0.1.
    rb->setVelocity({0, 0, 30});
    auto* hit = b->addComponent<BatHit>();
    hit->push = Vec3(0, 500, -1000);
    box("Bat", "Bat", {0, 1, 0.8f}, {1, 1, 0.2f}, false);
    engine().runFrame();
    ASSERT_EQ(hit->hits, 1);
    EXPECT_EQ(rb->velocity(), Vec3(0.0f)) << "zeroed in the callback";
    engine().runFrame();
    // Acceleration times one step: 500 * 0.02 = 10 upwards and -1000 * 0.02 = -20 along z. Gravity
    // is off, so nothing else adds to it.
    EXPECT_FLOAT_EQ(rb->velocity().y, 10.0f);
    EXPECT_FLOAT_EQ(rb->velocity().z, -20.0f);
    engine().runFrame();
    // A force that stayed queued would have doubled these to 20 and -40.
    EXPECT_FLOAT_EQ(rb->velocity().y, 10.0f);
    EXPECT_FLOAT_EQ(rb->velocity().z, -20.0f);
    EXPECT_EQ(hit->hits, 1);
}

TEST_F(PhysicsComponents, RestingBallReportsOneCollisionAndKinematicIgnoresZeroing) {
    // Starts exactly touching the plane, with gravity pressing it down in every one of the 50
    // steps; a contact that broke and formed again would count more hits.
    GameObject* b = ball({0, ps::kBallRadius, 0}, true);
    ground();
    engine().runFrames(50);
    int hits = 0;
    for (auto& l : log) hits += l == "Ball hit Ground/Ground";
    EXPECT_EQ(hits, 1);
    auto* rb = b->getComponent<Rigidbody>();
    // Set before the body turns kinematic, because setVelocity is ignored afterwards; the 3
    // therefore survives the attempt to zero it.
    rb->setVelocity({3, 0, 0});
    rb->setKinematic(true);
    rb->setVelocity(Vec3(0.0f));
    EXPECT_EQ(rb->velocity(), Vec3(3, 0, 0));
}

TEST_F(PhysicsComponents, DisabledColliderDropsThePairSilently) {
    ball({0, 1, 0}, false);
    GameObject* zone = box("Zone", "Pitch", {0, 1, 0}, {2, 2, 2}, true);
    engine().runFrame();
    // The ball starts inside the zone, so the first step logs the entry from both sides.
    ASSERT_EQ(log.size(), 2u);
    log.clear();
    zone->getComponent<BoxCollider>()->setEnabled(false);
    // No exit is reported for the lost pair, so a script that counts entries and exits cannot rely
    // on them balancing here.
    engine().runFrames(3);
    EXPECT_TRUE(log.empty());
    zone->getComponent<BoxCollider>()->setEnabled(true);
    engine().runFrame();
    // The ball never moved, yet the pair counts as new once the collider is back on.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "Ball enter Pitch/Zone");
}

TEST_F(PhysicsComponents, SetPositionJumpsWithoutCrossing) {
    GameObject* b = ball({0, 1, 0}, false);
    box("Wall", "Stumps", {0, 1, 5}, {2, 2, 0.5f}, true);
    // The wall spans z 4.75 to 5.25, between the old and the new place. setPosition is a jump and
    // is not swept, unlike the transform move in Flight.
    b->getComponent<Rigidbody>()->setPosition({0, 1, 10});
    engine().runFrame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(b->transform().position(), Vec3(0, 1, 10));
}

TEST_F(PhysicsComponents, ScreenRayHitsTheGroundThroughTriggers) {
    ground();
    // Stands on the ground from y 0 to 1, across the camera's line to the origin, so a ray that
    // counted triggers would stop here first.
    box("Zone", "AccuracyZone", {0, 0.5f, 0}, {4, 1, 4}, true)->setLayer(9);
    GameObject* camObj = engine().createObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setPosition({0, 10, -10});
    camObj->transform().lookAt(Vec3(0, 0, 0));
    camObj->addComponent<Camera>();
    Camera::setScreenSize(960, 640);

    RaycastHit hit;
    // The middle of a 960 by 640 screen looks along the camera's forward axis, which lookAt aimed
    // at the origin.
    ASSERT_TRUE(physics().raycastFromScreen({480, 320}, hit));
    EXPECT_EQ(hit.tag, "Ground");
    EXPECT_NEAR(hit.point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 0.0f, 1e-3f);
    // The camera is sqrt(200) = 14.14 from the origin; the distance is counted from a point 0.3 in
    // front of it.
    EXPECT_NEAR(hit.distance, std::sqrt(200.0f) - 0.3f, 1e-2f);

    // Range 400, layer 9 alone, triggers included: now the zone's top face at y = 1 is the nearest
    // hit.
    ASSERT_TRUE(physics().raycastFromScreen({480, 320}, hit, 400.0f, 1u << 9, true));
    EXPECT_EQ(hit.name, "Zone");
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);

    // The lower edge of the screen looks nearer the camera.
    ASSERT_TRUE(physics().raycastFromScreen({480, 0}, hit));
    EXPECT_LT(hit.point.z, -1.0f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
}

// Walks the controller every step.
struct Walker : Component {
    Vec3 speed{0.0f};
    bool grounded = false;
    // Called even at zero speed, since simpleMove is also what makes the character fall; it
    // returns whether he stands on something.
    void FixedUpdate() override { grounded = getComponent<CharacterController>()->simpleMove(speed); }
};

TEST_F(PhysicsComponents, CharacterControllerFallsLandsAndStopsAtWalls) {
    ground();
    box("Wall", "Wall", {0, 1, 5}, {4, 2, 0.5f}, false);
    GameObject* man = object("Runner", "Player", {0, 3, 0});
    auto* cc = man->addComponent<CharacterController>();
    cc->setRadius(0.4f);
    // Full height with the caps, so the centre comes to rest at 1.8 / 2 = 0.9 above the ground.
    cc->setHeight(1.8f);
    auto* walk = man->addComponent<Walker>();
    engine().runFrames(10);
    EXPECT_FALSE(walk->grounded) << "still falling";
    EXPECT_LT(man->transform().position().y, 3.0f);
    engine().runFrames(60);
    EXPECT_TRUE(walk->grounded);
    EXPECT_NEAR(man->transform().position().y, 0.9f, 0.05f) << "feet on the ground";
    walk->speed = Vec3(0, 0, 5);
    // 100 steps at speed 5 would cover 10 units, but the wall's near face is at 4.75 and the
    // radius keeps the centre 0.4 short of it, at 4.35.
    engine().runFrames(100);
    EXPECT_TRUE(walk->grounded);
    EXPECT_NEAR(man->transform().position().z, 4.75f - 0.4f, 0.05f) << "stopped by the wall";
}

TEST_F(PhysicsComponents, InactiveBallStaysAndComesBackWithoutSweeping) {
    GameObject* b = ball({0, 1, 0}, true);
    box("Zone", "Pitch", {0, 1, 5}, {2, 2, 0.5f}, true);
    b->setActive(false);
    engine().runFrames(5);
    EXPECT_EQ(b->transform().position(), Vec3(0, 1, 0)) << "no gravity while inactive";
    // Moved past the zone at z 5 while inactive; on its return the body must start from here, not
    // sweep over from z 0.
    b->transform().setPosition({0, 1, 10});
    // Keeps gravity from moving the ball once it is active again.
    b->getComponent<Rigidbody>()->setKinematic(true);
    b->setActive(true);
    engine().runFrame();
    EXPECT_TRUE(log.empty());
}

// Destroys whatever enters it.
struct Destroyer : Component {
    int seen = 0;
    void OnTriggerEnter(const ContactInfo& c) override {
        ++seen;
        // Destroys the ball while its own contact is still being delivered, so the engine and the
        // physics step must cope with an object going away in mid-callback.
        engine().destroy(c.otherObject);
    }
};

TEST_F(PhysicsComponents, CopiesGetTheirOwnBodiesAndDestroyingInACallbackIsSafe) {
    GameObject* b = ball({0, 1, 0}, false);
    b->getComponent<Rigidbody>()->setVelocity({0, 0, 10});
    GameObject* copy = engine().instantiate(b);
    ASSERT_NE(copy, nullptr);
    copy->transform().setPosition({5, 1, 0});
    // The body is placed as well as the transform, so the copy starts at x 5 with no sweep from
    // the original's place.
    copy->getComponent<Rigidbody>()->setPosition({5, 1, 0});
    copy->getComponent<Rigidbody>()->setVelocity({0, 0, -10});
    // Wide enough in x to catch both balls, with its near face at z 0.75. The original gets there
    // within three steps of 0.2 with the help of its radius, while the copy flies the other way to
    // -0.6.
    GameObject* zone = box("Sink", "Sink", {0, 1, 1}, {20, 2, 0.5f}, true);
    auto* d = zone->addComponent<Destroyer>();
    engine().runFrames(3);
    EXPECT_EQ(d->seen, 1) << "only the original reaches the sink";
    // The copy is still alive here, so the lookup also shows that it does not go by the name
    // "Ball".
    EXPECT_EQ(engine().find("Ball"), nullptr);
    EXPECT_NEAR(copy->transform().position().z, -0.6f, 1e-4f);
    engine().runFrames(3);
    // The destroyed ball leaves no pair behind that could enter again.
    EXPECT_EQ(d->seen, 1);
}

// Colliders below moving, turning, scaling and re-linked parents, resized,
// switched off and on, and given a body above them: after every step, what
// the world holds of each is what the collider works out afresh from its
// transforms (shape, group, on or off), and a trigger carried into a zone by
// its parent and taken away by a teleport of the grandparent reports both.
TEST_F(PhysicsComponents, SyncedCollidersFollowEveryChangeAboveAndOnThem) {
    GameObject* rootObj = engine().createObject("Carrier");
    GameObject* arm = engine().createObject("Arm");
    arm->transform().setParent(&rootObj->transform());
    arm->transform().setLocalPosition({1, 0, 0});
    GameObject* bat = box("Bat", "Bat", {1, 1, 0}, {0.2f, 0.8f, 0.2f}, true);
    // Keeps the world position: the bat ends up at local (0, 1, 0) under the arm at x 1. The last
    // part of the test relies on that offset.
    bat->transform().setParent(&arm->transform());
    auto* batBox = bat->getComponent<BoxCollider>();
    GameObject* hand = object("Hand", "Hand", {1, 1, 0.5f});
    // Carries two colliders, so switching the object off must reach both, while switching the
    // sphere off must leave the capsule on.
    hand->transform().setParent(&arm->transform());
    auto* handBall = hand->addComponent<SphereCollider>();
    auto* handCap = hand->addComponent<CapsuleCollider>();
    handCap->setCenter({0, 0.2f, 0});
    GameObject* mat = object("Mat", "Mat", {0, 0, 3});
    mat->transform().setParent(&rootObj->transform());
    auto* matPlane = mat->addComponent<PlaneCollider>();
    matPlane->setSize({2, 2});
    box("Zone", "Zone", {10, 1, 0}, {1, 2, 1}, true);
    const std::vector<Collider*> colliders = {batBox, handBall, handCap, matPlane};
    // Exact float equality is intended: both sides should come from the same calculation on the
    // same transforms, so any difference means a stale shape.
    auto same = [](const WorldShape& a, const WorldShape& b) {
        return a.type == b.type && a.center == b.center && a.rot == b.rot &&
               a.halfExtents == b.halfExtents && a.radius == b.radius &&
               a.halfHeight == b.halfHeight && a.axis == b.axis;
    };
    GameObject* other = engine().createObject("Other");
    other->transform().setPosition({0, 5, 0});
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes add up, so their order matters: the body must be on the arm before it can go,
    // and the hand must be re-linked before the new parent moves. The steps that change nothing
    // check that an idle sync keeps the right values.
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"the root moves", [&] { rootObj->transform().setPosition({0.5f, 0, -0.25f}); }},
        {"the root turns", [&] { rootObj->transform().rotate(Vec3(0, 30, 0)); }},
        {"the arm scales", [&] { arm->transform().setLocalScale({1.5f, 0.5f, 2}); }},
        {"the arm moves locally", [&] { arm->transform().setLocalPosition({1, 0.25f, 0}); }},
        {"nothing again", [] {}},
        {"a box resized", [&] { batBox->setSize({0.3f, 1.2f, 0.3f}); }},
        {"a centre moved", [&] { handBall->setCenter({0, 0.1f, 0.1f}); }},
        {"a sphere resized", [&] { handBall->setRadius(0.7f); }},
        {"a capsule resized", [&] { handCap->setHeight(3); handCap->setRadius(0.2f); }},
        {"a capsule turned", [&] { handCap->setDirection(2); }},
        {"a plane resized", [&] { matPlane->setSize({4, 1}); }},
        {"a collider off", [&] { handBall->setEnabled(false); }},
        {"an object off", [&] { hand->setActive(false); }},
        {"both on again", [&] { hand->setActive(true); handBall->setEnabled(true); }},
        {"a body on the arm", [&] { arm->addComponent<Rigidbody>()->setKinematic(true); }},
        {"the hand re-linked", [&] { hand->transform().setParent(&other->transform(), false); }},
        {"the new parent moves", [&] { other->transform().setPosition({2, 5, 1}); }},
        {"the body goes", [&] { engine().destroy(arm->getComponent<Rigidbody>()); }},
        {"the hand back", [&] { hand->transform().setParent(&arm->transform()); }},
        {"a volume made solid", [&] { batBox->setTrigger(false); }},
        {"a material changed", [&] { handCap->setMaterial({0.5f, 0.1f}); }},
        {"an object's layer", [&] { hand->setLayer(3); }},
        // Written into the world by others: the next sync puts back the collider's own.
        {"moved in the world", [&] { physics().world().setColliderShape(batBox->physicsId(), handBall->worldShape()); }},
        {"switched off in the world", [&] { physics().world().setColliderEnabled(handCap->physicsId(), false); }},
        {"written through the world's record", [&] {
             // This pointer changes the world's record without the collider component knowing, so
             // the next sync has to notice and restore trigger, layer, group, material and shape.
             ColliderDesc* d = physics().world().collider(matPlane->physicsId());
             d->trigger = !d->trigger;
             d->layer = 7;
             d->group = 1;
             d->material = {0.9f, 0.9f};
             d->shape.center.x += 1.0f;
         }},
    };
    // Const, so the checks below use read-only access and cannot themselves pass for a write to
    // the record.
    const PhysicsWorld& world = physics().world();
    for (const Change& change : changes) {
        change.make();
        engine().runFrame();
        for (Collider* c : colliders) {
            const ColliderDesc* d = world.collider(c->physicsId());
            ASSERT_NE(d, nullptr) << change.what;
            EXPECT_TRUE(same(d->shape, c->worldShape())) << change.what << ": " << c->gameObject().name();
            // The group depends on the body above a collider, so adding, removing or re-linking
            // one must reach the world too.
            EXPECT_EQ(d->group, physics().groupOf(*c)) << change.what << ": " << c->gameObject().name();
            EXPECT_EQ(d->enabled, c->isActiveAndEnabled()) << change.what << ": " << c->gameObject().name();
            EXPECT_EQ(d->trigger, c->isTrigger()) << change.what << ": " << c->gameObject().name();
            EXPECT_EQ(d->layer, c->gameObject().layer()) << change.what << ": " << c->gameObject().name();
            EXPECT_TRUE(d->material.bounciness == c->material().bounciness &&
                        d->material.friction == c->material().friction)
                << change.what << ": " << c->gameObject().name();
        }
    }
    // The zone begins at x 9.5, beyond the reach of the colliders so far, so the changes above
    // must not have produced a single event.
    EXPECT_TRUE(log.empty());
    // Carried into the zone by the arm, then away with the whole carrier.
    hand->setActive(false);
    // With root and arm straightened and the arm at x 10, the bat's local offset puts it at (10,
    // 1, 0), in the middle of the zone. The hand is switched off first because it hangs on the
    // same arm and would add lines of its own.
    rootObj->transform().setPositionAndRotation(Vec3(0.0f), math::identity());
    arm->transform().setLocalScale(Vec3(1.0f));
    arm->transform().setLocalPosition({10, 0, 0});
    engine().runFrame();
    // Takes the bat to x -30 in one move; the exit must be reported although neither the bat nor
    // its direct parent was touched.
    rootObj->transform().setPosition({-40, 0, 0});
    engine().runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"Bat enter Zone/Zone", "Zone enter Bat/Bat",
                                             "Bat exit Zone/Zone", "Zone exit Bat/Bat"}));
}
