#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

using namespace mvz;
namespace ps = mvz::physics_settings;

namespace {

constexpr float kDt = 0.02f;

WorldShape sphereAt(glm::vec3 c, float r) {
    WorldShape s;
    s.type = ShapeType::Sphere;
    s.center = c;
    s.radius = r;
    return s;
}

WorldShape boxAt(glm::vec3 c, glm::vec3 half) {
    WorldShape s;
    s.type = ShapeType::Box;
    s.center = c;
    s.halfExtents = half;
    return s;
}

WorldShape groundPlane() {
    WorldShape s;
    s.type = ShapeType::Plane;
    s.halfExtents = glm::vec3(0.0f);
    return s;
}

struct Fixture {
    PhysicsWorld world;
    PhysicsId ballCollider = 0;
    PhysicsId ball = 0;

    explicit Fixture(glm::vec3 pos, glm::vec3 vel = glm::vec3(0.0f), bool gravity = false,
                     float drag = 0.0f, PhysicMaterial mat = ps::kBallMaterial) {
        ColliderDesc c;
        c.shape = sphereAt(pos, ps::kBallRadius);
        c.material = mat;
        ballCollider = world.addCollider(c);
        BodyDesc b;
        b.collider = ballCollider;
        b.position = pos;
        b.velocity = vel;
        b.useGravity = gravity;
        b.drag = drag;
        ball = world.addBody(b);
    }
    PhysicsId add(WorldShape s, bool trigger = false, PhysicMaterial m = {}) {
        ColliderDesc c;
        c.shape = s;
        c.trigger = trigger;
        c.material = m;
        return world.addCollider(c);
    }
    BodyDesc& body() { return *world.body(ball); }
};

using PairSet = std::set<std::pair<PhysicsId, PhysicsId>>;

// Opens and closes the pairs of one step's trigger events; counts them.
void followTriggers(const std::vector<PhysicsEvent>& events, PairSet& open, int step, int& enters,
                    int& exits) {
    for (const PhysicsEvent& e : events) {
        const auto pair = std::make_pair(e.a, e.b);
        if (e.kind == PhysicsEventKind::TriggerEnter) {
            EXPECT_TRUE(open.insert(pair).second) << "entered twice at step " << step;
            ++enters;
        } else {
            ASSERT_EQ(e.kind, PhysicsEventKind::TriggerExit);
            EXPECT_EQ(open.erase(pair), 1u) << "left without entering at step " << step;
            ++exits;
        }
    }
}

}  // namespace

TEST(PhysicsWorld, ScriptedMovesKeepTheVelocityAndAreAddedToIt) {
    Fixture f({0, 5, 0}, {1, 0, 0});
    glm::vec3 target(0, 5, 0);
    for (int i = 0; i < 10; ++i) {
        target = f.body().position + glm::vec3(0, 0, 2.4f);
        f.world.moveBody(f.ball, target);
        f.world.step(kDt);
        EXPECT_EQ(f.body().velocity, glm::vec3(1, 0, 0));
    }
    EXPECT_NEAR(f.body().position.z, 24.0f, 1e-4f);
    EXPECT_NEAR(f.body().position.x, 10 * 1.0f * kDt, 1e-5f);
}

TEST(PhysicsWorld, ForceModesAndKinematicBodies) {
    Fixture f({0, 5, 0}, {1, 2, 3});
    f.world.addForce(f.ball, {0, 5, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(f.body().velocity, glm::vec3(1, 2, 3)) << "queued until the step";
    f.world.step(kDt);
    EXPECT_EQ(f.body().velocity, glm::vec3(1, 7, 3));

    // Zeroed, then an acceleration for one step: v = a * dt once.
    f.world.setVelocity(f.ball, glm::vec3(0.0f));
    f.world.addForce(f.ball, {0, 0, 1000}, ForceMode::Acceleration);
    f.world.step(kDt);
    EXPECT_FLOAT_EQ(f.body().velocity.z, 20.0f);
    f.world.step(kDt);
    EXPECT_FLOAT_EQ(f.body().velocity.z, 20.0f);

    // Mass only matters for impulses and forces.
    f.body().mass = 4.0f;
    f.world.setVelocity(f.ball, glm::vec3(0.0f));
    f.world.addForce(f.ball, {8, 0, 0}, ForceMode::Impulse);
    f.world.addForce(f.ball, {0, 4, 0}, ForceMode::VelocityChange);
    f.world.step(kDt);
    EXPECT_EQ(f.body().velocity, glm::vec3(2, 4, 0));

    f.body().kinematic = true;
    f.world.setVelocity(f.ball, glm::vec3(0.0f));
    EXPECT_EQ(f.body().velocity, glm::vec3(2, 4, 0)) << "zeroing a kinematic body does nothing";
}

TEST(PhysicsWorld, BounceOffAPlaneUsesTheAverageBounciness) {
    // Ball 0.5 and plane 0.3 -> 0.4. It meets the plane half-way through the step.
    Fixture f({0, ps::kBallRadius + 0.1f, 0}, {0, -10, 0});
    f.add(groundPlane(), false, {0.3f, 0.4f});
    const auto& ev = f.world.step(kDt);
    EXPECT_NEAR(f.body().velocity.y, 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(f.body().velocity.x, 0.0f);
    EXPECT_NEAR(f.body().position.y, ps::kBallRadius + 4.0f * 0.01f, 1e-5f);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, PhysicsEventKind::CollisionEnter);
}

TEST(PhysicsWorld, SlowApproachesSettleWithoutBouncing) {
    Fixture f({0, ps::kBallRadius + 0.001f, 0}, {0, -0.5f, 0});
    f.add(groundPlane(), false, ps::kGroundMaterial);
    f.world.step(kDt);
    EXPECT_FLOAT_EQ(f.body().velocity.y, 0.0f);
}

TEST(PhysicsWorld, MatchBallSlidesToRestThroughTheSpeedBand) {
    const float y = ps::kBallRadius;
    Fixture f({0, y, 0}, {0, 0, 30}, true, ps::kBallDrag);
    f.add(groundPlane(), false, ps::kGroundMaterial);
    std::vector<float> speeds;
    int collisions = 0;
    for (int i = 0; i < 2000; ++i) {
        for (const auto& e : f.world.step(kDt))
            if (e.kind == PhysicsEventKind::CollisionEnter) ++collisions;
        speeds.push_back(glm::length(f.body().velocity));
        EXPECT_NEAR(f.body().position.y, y, 1e-4f);
        if (speeds.back() == 0.0f) break;
    }
    ASSERT_EQ(speeds.back(), 0.0f) << "comes to rest";
    EXPECT_EQ(collisions, 1) << "one contact start, none while resting";
    bool atMost20 = false;
    int inBand = 0;
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        if (speeds[i] <= 20.0f && speeds[i] > 19.0f) atMost20 = true;
        if (speeds[i] > 0.1f && speeds[i] <= 0.2f) ++inBand;
        if (i == 0) continue;
        EXPECT_LE(speeds[i], speeds[i - 1]);
        if (speeds[i - 1] < 1.0f) {
            EXPECT_LT(speeds[i - 1] - speeds[i], 0.1f);
        }
    }
    EXPECT_TRUE(atMost20);
    EXPECT_GE(inBand, 1);
}

TEST(PhysicsWorld, FastScriptedFlightEntersAndLeavesAThinTrigger) {
    Fixture f({0, 1, 0});
    PhysicsId zone = f.add(boxAt({0, 1, 1.2f}, {2, 2, 0.25f}), true);
    f.world.moveBody(f.ball, {0, 1, 120.0f * kDt});
    const auto& ev = f.world.step(kDt);
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].kind, PhysicsEventKind::TriggerEnter);
    EXPECT_EQ(ev[1].kind, PhysicsEventKind::TriggerExit);
    EXPECT_EQ(ev[0].b, zone);
    EXPECT_LT(ev[0].time, ev[1].time);
    EXPECT_TRUE(f.world.step(kDt).empty());
}

TEST(PhysicsWorld, TriggersReportByTimeOfImpactAndBeforeCollisions) {
    {
        Fixture f({0, 1, 0});
        PhysicsId far = f.add(boxAt({0, 1, 1.8f}, {1, 1, 0.05f}), true);
        PhysicsId near = f.add(boxAt({0, 1, 0.8f}, {1, 1, 0.05f}), true);
        f.world.moveBody(f.ball, {0, 1, 2.4f});
        const auto& ev = f.world.step(kDt);
        ASSERT_EQ(ev.size(), 4u);
        EXPECT_EQ(ev[0].b, near);
        EXPECT_EQ(ev[0].kind, PhysicsEventKind::TriggerEnter);
        EXPECT_EQ(ev[1].b, near);
        EXPECT_EQ(ev[2].b, far);
        EXPECT_EQ(ev[3].b, far);
    }
    {
        // The ground is met first in time, the zone above only after the bounce.
        Fixture f({0, ps::kBallRadius + 0.1f, 0}, {0, -10, 0});
        f.add(groundPlane(), false, {0.3f, 0.4f});
        PhysicsId zone = f.add(boxAt({0, 1.0f, 0}, {1, 0.25f, 1}), true);
        const auto& ev = f.world.step(0.1f);
        ASSERT_EQ(ev.size(), 2u);
        EXPECT_EQ(ev[0].kind, PhysicsEventKind::TriggerEnter);
        EXPECT_EQ(ev[0].b, zone);
        EXPECT_EQ(ev[1].kind, PhysicsEventKind::CollisionEnter);
    }
}

// The per-step sync passes the serial of the shape it worked out: the same
// serial again skips the comparison, but not when anything else wrote the
// collider's shape in between; the sync then puts its own shape back. Such
// writes are also listed for the sync, which sends nothing to the others.
TEST(PhysicsWorld, ASyncWithTheSameSerialPutsBackAShapeSomethingElseWrote) {
    struct Case {
        const char* name;
        void (*write)(PhysicsWorld& w, PhysicsId collider, PhysicsId body);
    };
    const Case cases[] = {
        {"nothing", nullptr},
        {"a code move",
         [](PhysicsWorld& w, PhysicsId c, PhysicsId) { w.setColliderShape(c, sphereAt({3, 0, 0}, 0.5f)); }},
        {"a write through collider()",
         [](PhysicsWorld& w, PhysicsId c, PhysicsId) { w.collider(c)->shape.center.x = 3.0f; }},
        {"its body moved", [](PhysicsWorld& w, PhysicsId, PhysicsId b) { w.moveBody(b, {0, 3, 0}); }},
        {"its body's step",
         [](PhysicsWorld& w, PhysicsId, PhysicsId b) {
             w.setVelocity(b, {5, 0, 0});
             w.step(kDt);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        w.gravity = glm::vec3(0.0f);
        const WorldShape synced = sphereAt({0, 2.1f, 0}, 0.5f);
        ColliderDesc d;
        d.shape = synced;
        const PhysicsId id = w.addCollider(d);
        BodyDesc bd;
        bd.collider = id;
        bd.position = synced.center;
        const PhysicsId body = w.addBody(bd);
        const PhysicsWorld& seen = w;
        w.updateCollider(id, true, false, 0, {}, 0, synced, 7);
        w.step(kDt);
        EXPECT_TRUE(w.takeOtherWrites().empty());  // its body's step at rest wrote nothing
        if (c.write) c.write(w, id, body);
        EXPECT_EQ(w.takeOtherWrites(), c.write ? std::vector<PhysicsId>{id} : std::vector<PhysicsId>{});
        EXPECT_TRUE(w.takeOtherWrites().empty());
        w.updateCollider(id, true, false, 0, {}, 0, synced, 7);
        EXPECT_EQ(seen.collider(id)->shape.center, synced.center);
    }
}

// A ball thrown about among solids of every kind, turned and of every size,
// some of them far away: it is pushed out of exactly the same solids, step for
// step and bit for bit, as by a world that tries every solid.
TEST(PhysicsWorld, TheBallIsPushedOutOfTheSameSolidsAsWhenEverySolidIsTried) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    PhysicsWorld fast, plain;
    plain.testEveryPair = true;
    std::vector<ColliderDesc> solids;
    for (int i = 0; i < 40; ++i) {
        ColliderDesc d;
        const float far = i % 5 == 0 ? 60.0f : 3.0f;
        d.shape = boxAt({unit(rng) * far, unit(rng) * 1.5f, unit(rng) * far},
                        glm::vec3(0.2f) + glm::abs(glm::vec3(unit(rng), unit(rng), unit(rng))));
        d.shape.rot = glm::normalize(glm::quat(1.0f, unit(rng), unit(rng), unit(rng)));
        if (i % 4 == 1) d.shape = sphereAt(d.shape.center, 0.3f + std::fabs(unit(rng)));
        if (i % 4 == 2) {
            d.shape.type = ShapeType::Capsule;
            d.shape.radius = 0.3f;
            d.shape.halfHeight = 0.8f;
            d.shape.axis = i % 3;
        }
        solids.push_back(d);
    }
    ColliderDesc ground;
    ground.shape = groundPlane();
    ground.shape.center.y = -1.5f;
    solids.push_back(ground);
    PhysicsId ballIn[2] = {};
    PhysicsWorld* worlds[2] = {&fast, &plain};
    for (int k = 0; k < 2; ++k) {
        for (const ColliderDesc& d : solids) worlds[k]->addCollider(d);
        ColliderDesc ball;
        ball.shape = sphereAt({0, 2, 0}, ps::kBallRadius * 4);
        ball.material = ps::kBallMaterial;
        BodyDesc b;
        b.collider = worlds[k]->addCollider(ball);
        b.position = ball.shape.center;
        ballIn[k] = worlds[k]->addBody(b);
    }
    int pushes = 0;
    for (int step = 0; step < 600; ++step) {
        if (step % 20 == 0) {  // thrown again, now and then straight into a solid
            const glm::vec3 at = step % 40 == 0
                                     ? solids[rng() % solids.size()].shape.center
                                     : glm::vec3(unit(rng) * 3, 1 + unit(rng), unit(rng) * 3);
            const glm::vec3 v(unit(rng) * 8, unit(rng) * 4, unit(rng) * 8);
            for (int k = 0; k < 2; ++k) {
                worlds[k]->jumpBody(ballIn[k], at);
                worlds[k]->setVelocity(ballIn[k], v);
            }
        }
        const glm::vec3 before = fast.body(ballIn[0])->target;
        fast.step(kDt);
        plain.step(kDt);
        const BodyDesc &f = *fast.body(ballIn[0]), &q = *plain.body(ballIn[1]);
        ASSERT_TRUE(f.position == q.position && f.velocity == q.velocity) << "at step " << step;
        pushes += glm::length(f.position - before) > glm::length(f.velocity) * kDt * 1.5f;
    }
    EXPECT_GE(pushes, 5);  // some steps were pushes out, not flights
}

// A ball resting inside three volumes at once stays inside each: they enter
// once and never leave.
TEST(PhysicsWorld, ABallInsideSeveralVolumesStaysInsideEach) {
    Fixture f({0, 1, 0});
    for (float x : {-0.1f, 0.0f, 0.1f}) f.add(boxAt({x, 1, 0}, glm::vec3(0.5f)), true);
    PairSet open;
    int enters = 0, exits = 0;
    for (int step = 0; step < 5; ++step) followTriggers(f.world.step(kDt), open, step, enters, exits);
    EXPECT_EQ(enters, 3);
    EXPECT_EQ(exits, 0);
}

TEST(PhysicsWorld, DisablingDropsThePairSilentlyAndEnablingEntersAgain) {
    Fixture f({0, 1, 0});
    PhysicsId zone = f.add(boxAt({0, 1, 0}, {1, 1, 1}), true);
    ASSERT_EQ(f.world.step(kDt).size(), 1u);
    EXPECT_TRUE(f.world.step(kDt).empty());
    f.world.setColliderEnabled(zone, false);
    EXPECT_TRUE(f.world.step(kDt).empty());
    f.world.setColliderEnabled(zone, true);
    const auto& ev = f.world.step(kDt);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, PhysicsEventKind::TriggerEnter);
}

TEST(PhysicsWorld, JumpsCrossNoVolume) {
    Fixture f({0, 1, 0});
    f.add(boxAt({0, 1, 5}, {1, 1, 0.5f}), true);
    PhysicsId end = f.add(boxAt({0, 1, 10}, {1, 1, 1}), true);
    f.world.jumpBody(f.ball, {0, 1, 10});
    const auto& ev = f.world.step(kDt);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].b, end);
}

TEST(PhysicsWorld, FastBallDoesNotTunnelThroughAThinWall) {
    Fixture f({0, 1, 0}, {0, 0, 300});
    f.add(boxAt({0, 1, 3}, {2, 2, 0.05f}), false, {0.0f, 0.0f});
    f.world.step(kDt);
    EXPECT_LT(f.body().position.z, 3.0f);
    EXPECT_LE(f.body().velocity.z, 0.0f);
}

TEST(PhysicsWorld, RaysSkipTriggersUnlessAsked) {
    PhysicsWorld w;
    ColliderDesc ground;
    ground.shape = groundPlane();
    PhysicsId g = w.addCollider(ground);
    ColliderDesc zone;
    zone.shape = boxAt({0, 1, 0}, {1, 1, 1});
    zone.trigger = true;
    zone.layer = 9;
    PhysicsId z = w.addCollider(zone);
    RayHit hit;
    ASSERT_TRUE(w.raycast({0, 10, 0}, {0, -1, 0}, 100, ~0u, false, hit));
    EXPECT_EQ(hit.collider, g);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    ASSERT_TRUE(w.raycast({0, 10, 0}, {0, -1, 0}, 100, 1u << 9, true, hit));
    EXPECT_EQ(hit.collider, z);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    EXPECT_FALSE(w.raycast({0, 10, 0}, {0, -1, 0}, 5, ~0u, false, hit)) << "too short";
    EXPECT_FALSE(w.raycast({0, 10, 0}, {0, -1, 0}, 100, 1u << 3, true, hit)) << "masked out";
}

TEST(PhysicsWorld, CodeMovedCapsuleEntersAStaticTrigger) {
    PhysicsWorld w;
    ColliderDesc zone;
    zone.shape = boxAt({0, 1, 10}, {1, 1, 1});
    zone.trigger = true;
    PhysicsId z = w.addCollider(zone);
    ColliderDesc fielder;
    fielder.shape.type = ShapeType::Capsule;
    fielder.shape.center = {0, 1, 0};
    fielder.shape.radius = 0.4f;
    fielder.shape.halfHeight = 0.5f;
    PhysicsId cap = w.addCollider(fielder);
    EXPECT_TRUE(w.step(kDt).empty());
    fielder.shape.center = {0, 1, 10};
    w.setColliderShape(cap, fielder.shape);
    auto ev = w.step(kDt);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, PhysicsEventKind::TriggerEnter);
    EXPECT_EQ(ev[0].a, z);
    fielder.shape.center = {0, 1, 0};
    w.setColliderShape(cap, fielder.shape);
    ev = w.step(kDt);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, PhysicsEventKind::TriggerExit);
}

TEST(PhysicsWorld, MovingVolumeIgnoresStaticGroundButSeesMovingColliders) {
    PhysicsWorld w;
    ColliderDesc ground;
    ground.shape = groundPlane();
    w.addCollider(ground);
    ColliderDesc bat;
    bat.shape = boxAt({0, 0.2f, 0}, {0.1f, 0.5f, 0.1f});
    bat.trigger = true;
    PhysicsId b = w.addCollider(bat);
    ColliderDesc runner;
    runner.shape = sphereAt({5, 1, 0}, 0.5f);
    PhysicsId r = w.addCollider(runner);
    bat.shape.center = {0, 0.3f, 0};
    w.setColliderShape(b, bat.shape);
    EXPECT_TRUE(w.step(kDt).empty()) << "the bat brushing the ground is not news";
    runner.shape.center = {0.3f, 0.5f, 0};
    w.setColliderShape(r, runner.shape);
    const auto& ev = w.step(kDt);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].kind, PhysicsEventKind::TriggerEnter);
}

// Two code-moved spheres walk in opposite directions through a row of
// volumes of different sizes, one of them long enough to hold the others, and
// a round volume drifts back along it: after every step, the pairs the events
// have opened are exactly the boxes each sphere reaches (the nearest point of
// the box within the radius) and the round volume's, however the boxes sort
// along the row.
TEST(PhysicsWorld, MovingShapesReportEveryVolumeTheyReachAlongARow) {
    struct Volume {
        glm::vec3 centre, half;
    };
    std::vector<Volume> volumes = {
        {{9.6f, 0, 0}, {9.7f, 0.2f, 0.2f}},  // the long one, first along x
        {{0.3f, 0, 0}, {0.2f, 1, 1}},     {{2.1f, 0.4f, 0}, {0.6f, 0.3f, 0.3f}},
        {{4.6f, 0, 0.9f}, {0.3f, 0.3f, 0.3f}}, {{7.05f, 0, 0}, {1.5f, 0.5f, 0.5f}},
        {{11.9f, 0, -1.3f}, {0.4f, 0.4f, 0.4f}}, {{15.3f, 0, 0}, {0.1f, 2, 2}},
    };
    PhysicsWorld w;
    std::vector<PhysicsId> ids;
    for (const Volume& v : volumes) {
        ColliderDesc d;
        d.shape = boxAt(v.centre, v.half);
        d.trigger = true;
        ids.push_back(w.addCollider(d));
    }
    ColliderDesc round;
    glm::vec3 roundAt{18.4f, -0.3f, 0.0f};
    round.shape = sphereAt(roundAt, 0.6f);
    round.trigger = true;
    const PhysicsId drifting = w.addCollider(round);
    struct Mover {
        float x, dx, z, r;
        PhysicsId id = 0;
    };
    std::vector<Mover> movers = {{-1.0f, 0.25f, 0.1f, 0.3f}, {21.0f, -0.35f, -0.2f, 0.5f}};
    for (Mover& m : movers) {
        ColliderDesc d;
        d.shape = sphereAt({m.x, 0, m.z}, m.r);
        m.id = w.addCollider(d);
    }
    auto reaches = [](const Volume& v, glm::vec3 c, float r) {
        const glm::vec3 nearest = glm::clamp(c, v.centre - v.half, v.centre + v.half);
        return glm::length(nearest - c) <= r;
    };
    PairSet open;
    int enters = 0, exits = 0;
    for (int step = 0; step < 90; ++step) {
        for (Mover& m : movers) {
            m.x += m.dx;
            w.setColliderShape(m.id, sphereAt({m.x, 0, m.z}, m.r));
        }
        roundAt.x -= 0.13f;
        w.setColliderShape(drifting, sphereAt(roundAt, 0.6f));
        followTriggers(w.step(kDt), open, step, enters, exits);
        std::set<std::pair<PhysicsId, PhysicsId>> expected;
        for (const Mover& m : movers)
            for (size_t i = 0; i < volumes.size(); ++i)
                if (reaches(volumes[i], {m.x, 0, m.z}, m.r))
                    expected.insert({std::min(ids[i], m.id), std::max(ids[i], m.id)});
        for (size_t i = 0; i < volumes.size(); ++i)
            if (reaches(volumes[i], roundAt, 0.6f)) expected.insert({ids[i], drifting});
        for (const Mover& m : movers)
            if (glm::length(glm::vec3(m.x, 0, m.z) - roundAt) <= m.r + 0.6f) expected.insert({drifting, m.id});
        ASSERT_EQ(open, expected) << "at step " << step;
    }
    EXPECT_GE(enters, 12);
}

// Volumes and code-moved shapes of every kind go through nudges, teleports
// away and back, turns, resizes, being switched off and on (also both before
// one step), trigger, group and layer changes (also written straight into a
// collider), bodies taken, given back and moved over, and colliders removed
// and added, most of them standing still in any one step. After every step
// the events are exactly those of a world that tests every pair on every
// step, so no kept answer outlives a change of what it was worked out from.
// Where every change keeps enters and exits paired (a pair that stops being
// tested, as a volume turned solid, is dropped without an exit), the pairs the
// events have opened are also exactly the ones a new world holding the same
// shapes and bodies finds on its first step.
TEST(PhysicsWorld, RememberedOverlapsMatchAFreshWorldAfterEveryKindOfChange) {
    struct Case {
        const char* name;
        std::set<int> kinds;  // of the changes below
        bool againstFresh;
    };
    const Case cases[] = {
        {"every kind of change", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, false},
        {"changes that keep events paired", {0, 1, 2, 3, 4, 5, 8, 10, 11}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w, plain;
        plain.testEveryPair = true;
        std::vector<PhysicsWorld*> worlds = {&w, &plain};
        std::vector<PhysicsId> ids;                // live colliders, oldest first
        std::map<PhysicsId, PhysicsId> bodyOf;    // collider -> the body on it
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        auto shapeOf = [&](int kind, glm::vec3 at) {
            WorldShape s = kind == 0 ? boxAt(at, {0.6f, 0.5f, 0.8f}) : sphereAt(at, 0.5f);
            if (kind == 2) {
                s.type = ShapeType::Capsule;
                s.radius = 0.3f;
                s.halfHeight = 0.6f;
                s.axis = 1;
            }
            return s;
        };
        // Both worlds hand out the same ids for the same calls.
        auto addCollider = [&](const ColliderDesc& d) {
            PhysicsId id = 0;
            for (PhysicsWorld* x : worlds) id = x->addCollider(d);
            return id;
        };
        // Scenery that never changes, as most of a field's volumes and walls,
        // then the shapes that do.
        std::vector<PhysicsId> scenery;
        for (int i = 0; i < 32; ++i) {
            ColliderDesc d;
            d.shape = boxAt({unit(rng) * 6, unit(rng), unit(rng) * 6}, glm::vec3(0.4f));
            d.trigger = i % 2 == 0;
            scenery.push_back(addCollider(d));
            // The walls stand still but were put there by code, as fielders waiting.
            d.shape.center.y += 0.1f;
            if (!d.trigger)
                for (PhysicsWorld* x : worlds) x->setColliderShape(scenery.back(), d.shape);
        }
        for (int i = 0; i < 16; ++i) {
            ColliderDesc d;
            d.shape = shapeOf(i % 3, {unit(rng) * 3, unit(rng), unit(rng) * 3});
            d.trigger = i % 2 == 0;
            d.group = i >= 12 ? 9 : 0;  // the last four: one actor
            ids.push_back(addCollider(d));
        }
        const PhysicsWorld& seen = w;
        PairSet open;
        int enters = 0, exits = 0;
        std::set<int> kinds;
        auto dropOpen = [&](PhysicsId id) {  // pairs dropped silently
            for (auto it = open.begin(); it != open.end();)
                it = it->first == id || it->second == id ? open.erase(it) : std::next(it);
        };
        for (int step = 0; step < 800; ++step) {
            // Two or three changes a step, the rest stands.
            for (int n = 0; n < 3; ++n) {
                const std::size_t k = std::size_t(rng() % ids.size());
                const PhysicsId id = ids[k];
                const ColliderDesc d = *seen.collider(id);
                WorldShape s = d.shape;
                const int kind = int(rng() % 2 ? rng() % 4 : 4 + rng() % 10);  // half of them moves
                if (!c.kinds.count(kind)) continue;
                kinds.insert(kind);
                switch (kind) {
                    case 0: s.center += glm::vec3(unit(rng), unit(rng), unit(rng)) * 0.4f; break;
                    case 1: s.center.x += s.center.x > 50 ? -100.0f : 100.0f; break;  // away, back
                    case 2: s.rot = glm::normalize(s.rot * glm::angleAxis(unit(rng), glm::vec3(0, 1, 1))); break;
                    case 3:
                        s.halfExtents *= 1.0f + unit(rng) * 0.3f;
                        s.radius *= 1.0f + unit(rng) * 0.3f;
                        s.halfHeight *= 1.0f + unit(rng) * 0.3f;
                        break;
                    case 4:
                        for (PhysicsWorld* x : worlds) x->setColliderEnabled(id, !d.enabled);
                        if (d.enabled) dropOpen(id);
                        break;
                    case 5:  // off and on again before the step: its pairs enter again
                        for (PhysicsWorld* x : worlds) {
                            x->setColliderEnabled(id, false);
                            x->setColliderEnabled(id, true);
                        }
                        dropOpen(id);
                        break;
                    case 6:
                    case 7:
                    case 8:  // a volume no more (or again), another actor, another layer
                        for (PhysicsWorld* x : worlds)
                            x->updateCollider(id, d.enabled, kind == 6 ? !d.trigger : d.trigger,
                                              kind == 8 ? d.layer + 1 : d.layer, d.material,
                                              kind == 7 ? (d.group + 9) % 27 : d.group, s);
                        break;
                    case 9: {  // a body taken or given back, by a moving shape or a still volume
                        const PhysicsId on = rng() % 2 ? scenery[rng() % scenery.size()] : id;
                        const WorldShape& at = seen.collider(on)->shape;
                        // A sphere's body is swept: a new world would not see where it came from.
                        if (at.type == ShapeType::Sphere && c.againstFresh) break;
                        if (auto b = bodyOf.find(on); b != bodyOf.end()) {
                            for (PhysicsWorld* x : worlds) x->removeBody(b->second);
                            bodyOf.erase(b);
                        } else {
                            BodyDesc bd;
                            bd.collider = on;
                            bd.position = at.center;
                            bd.kinematic = true;
                            bd.useGravity = false;
                            for (PhysicsWorld* x : worlds) bodyOf[on] = x->addBody(bd);
                        }
                        break;
                    }
                    case 13: {  // a body moved over onto this shape
                        if (bodyOf.empty() || bodyOf.count(id)) break;
                        if (s.type == ShapeType::Sphere && c.againstFresh) break;
                        auto b = std::next(bodyOf.begin(), std::ptrdiff_t(rng() % bodyOf.size()));
                        const PhysicsId body = b->second;
                        bodyOf.erase(b);
                        for (PhysicsWorld* x : worlds) x->setBodyCollider(body, id);
                        bodyOf[id] = body;
                        break;
                    }
                    case 12:  // written through collider(): another actor
                        for (PhysicsWorld* x : worlds) x->collider(id)->group = (d.group + 9) % 27;
                        break;
                    case 10: {  // removed, and another one added in its place
                        if (auto b = bodyOf.find(id); b != bodyOf.end()) {
                            for (PhysicsWorld* x : worlds) x->removeBody(b->second);
                            bodyOf.erase(b);
                        }
                        for (PhysicsWorld* x : worlds) x->removeCollider(id);
                        dropOpen(id);
                        ColliderDesc nd = d;
                        nd.shape = shapeOf(int(rng() % 3), s.center + glm::vec3(unit(rng), 0, unit(rng)));
                        nd.enabled = true;
                        nd.movedByCode = false;
                        ids.erase(ids.begin() + std::ptrdiff_t(k));
                        ids.push_back(addCollider(nd));
                        continue;
                    }
                    default: break;
                }
                for (PhysicsWorld* x : worlds) x->setColliderShape(id, s);
            }
            const std::vector<PhysicsEvent> events = w.step(kDt);
            const std::vector<PhysicsEvent>& every = plain.step(kDt);
            ASSERT_EQ(events.size(), every.size()) << "at step " << step;
            for (std::size_t i = 0; i < events.size(); ++i) {
                const PhysicsEvent &e = events[i], &f = every[i];
                ASSERT_TRUE(e.kind == f.kind && e.a == f.a && e.b == f.b && e.point == f.point &&
                            e.time == f.time && e.normal == f.normal)
                    << "event " << i << " at step " << step;
            }
            if (!c.againstFresh) {
                for (const PhysicsEvent& e : events)
                    ++(e.kind == PhysicsEventKind::TriggerEnter ? enters : exits);
                continue;
            }
            followTriggers(events, open, step, enters, exits);
            // A new world: the live colliders in the same order, then the bodies.
            PhysicsWorld fresh;
            std::map<PhysicsId, PhysicsId> realOf, freshOf;
            for (PhysicsId id : scenery) {
                const PhysicsId f = fresh.addCollider(*seen.collider(id));
                realOf[f] = id;
                freshOf[id] = f;
            }
            for (PhysicsId id : ids) {
                const PhysicsId f = fresh.addCollider(*seen.collider(id));
                realOf[f] = id;
                freshOf[id] = f;
            }
            for (const auto& [collider, body] : bodyOf) {
                BodyDesc bd;
                bd.collider = freshOf[collider];
                bd.position = seen.collider(collider)->shape.center;
                bd.kinematic = true;
                bd.useGravity = false;
                fresh.addBody(bd);
            }
            PairSet expected;
            for (const PhysicsEvent& e : fresh.step(kDt)) {
                ASSERT_EQ(e.kind, PhysicsEventKind::TriggerEnter);
                expected.insert({realOf[e.a], realOf[e.b]});
            }
            ASSERT_EQ(open, expected) << "at step " << step;
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_GE(enters, 40);
        EXPECT_GE(exits, 40);
    }
}
