#pragma once
// The game's own small rigid-body world, on plain data.
//
// Why not a general physics library: the game has one dynamic body (the ball)
// and scripts that rely on exact behaviour: teleports and scripted moves that
// keep the velocity, velocity changes and one-step accelerations independent of
// mass, a bounce added to the velocity the ball has, and speed tests on a ball
// that slows smoothly to rest. A general engine's sleeping, penetration recovery
// and material combining would change every delivery, and its continuous
// collision does not see moves made by scripts. This world is deterministic and
// does only what the game needs.
//
// Bodies are spheres: a body whose collider is not a sphere (or that has none)
// does not integrate; code moves it, and its collider still takes part. Colliders are planes, boxes, spheres and capsules, static or
// moved by code. One step(dt) does, in this order:
//   1. queued velocity changes, impulses, forces and accelerations (mass is used
//      only by impulse and force);
//   2. the scripted move of each body since the last step (position set by
//      code), swept: it stops at the first solid it meets;
//   3. depenetration by position projection, adding no velocity;
//   4. gravity, then linear drag v <- v / (1 + drag * dt), then the swept
//      integration with restitution (above a threshold) and Coulomb friction;
//   5. trigger enter/exit along each body's path, ordered by time of impact,
//      and overlap diffing for colliders moved by code (against volumes, and
//      moving volumes against other moving colliders; a moving volume does
//      not report the static solids it brushes, such as the ground);
//   6. collision enter for each body/solid pair that starts touching.
// Kinematic bodies skip 1, 3 and 4 but still report triggers and collisions.
// Events come out with all trigger events first (by time of impact within the
// step, then by collider id), then the collision events (same order).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/Geometry.h"
#include "platform/physics/PhysicsSettings.h"

namespace mvz {

using PhysicsId = std::uint32_t;
constexpr PhysicsId kNoPhysicsId = 0;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

struct ColliderDesc {
    WorldShape shape;
    bool enabled = true;
    bool trigger = false;
    int layer = 0;
    PhysicMaterial material;
    // Colliders of one group (one actor) never report events with each other.
    std::uint64_t group = 0;
    PhysicsId body = kNoPhysicsId;  // set by addBody
    bool movedByCode = false;       // set once its pose changed between steps
};

struct BodyDesc {
    PhysicsId collider = kNoPhysicsId;
    glm::vec3 position{0.0f};  // where the body was at the end of the last step
    glm::vec3 target{0.0f};    // where code has put it since (swept on the step)
    bool jumped = false;       // target was set by a non-swept jump
    glm::vec3 velocity{0.0f};
    bool useGravity = true;
    bool kinematic = false;
    bool active = true;  // an inactive body stays where code puts it
    float drag = 0.0f;
    float mass = 1.0f;
    glm::vec3 pendingVelocity{0.0f};  // velocity changes and impulses / mass
    glm::vec3 pendingAccel{0.0f};     // accelerations and forces / mass
};

enum class PhysicsEventKind { TriggerEnter, TriggerExit, CollisionEnter };

struct PhysicsEvent {
    PhysicsEventKind kind;
    PhysicsId a;  // the body's collider (or the lower id)
    PhysicsId b;
    glm::vec3 point{0.0f};
    float time = 0.0f;
    glm::vec3 normal{0.0f};  // collisions: from the other collider towards the body
};

struct RayHit {
    PhysicsId collider = kNoPhysicsId;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld {
public:
    PhysicsId addCollider(const ColliderDesc& desc);
    void removeCollider(PhysicsId id);  // drops its pairs silently
    ColliderDesc* collider(PhysicsId id);
    const ColliderDesc* collider(PhysicsId id) const;
    // Moves a collider; marks it moved by code when the pose changed.
    void setColliderShape(PhysicsId id, const WorldShape& shape);
    void setColliderEnabled(PhysicsId id, bool enabled);  // disabling drops pairs
    // Everything at once, with one lookup (the per-step sync). A caller that
    // passes the same non-zero `shapeSerial` as in its last call for this
    // collider promises the same shape, which is then not compared again unless
    // something else wrote the collider's shape since.
    void updateCollider(PhysicsId id, bool enabled, bool trigger, int layer,
                        const PhysicMaterial& material, std::uint64_t group,
                        const WorldShape& shape, std::uint64_t shapeSerial = 0);
    // The colliders whose enabled state or shape something other than
    // updateCollider wrote since the last call (moves, steps of their bodies,
    // writes through collider()); a sync that sent nothing new to the others
    // need not send it again.
    std::vector<PhysicsId> takeOtherWrites();

    PhysicsId addBody(const BodyDesc& desc);
    void removeBody(PhysicsId id);
    BodyDesc* body(PhysicsId id);
    // Makes `collider` the body's own collider (kNoPhysicsId: none).
    void setBodyCollider(PhysicsId id, PhysicsId collider);

    // Code moves: swept on the next step / a jump that crosses nothing.
    void moveBody(PhysicsId id, const glm::vec3& pos);
    void jumpBody(PhysicsId id, const glm::vec3& pos);
    // Velocity set: ignored while kinematic.
    void setVelocity(PhysicsId id, const glm::vec3& v);
    void addForce(PhysicsId id, const glm::vec3& f, ForceMode mode);

    glm::vec3 gravity = physics_settings::kGravity;

    // One step; returns the events in delivery order.
    const std::vector<PhysicsEvent>& step(float dt);

    // First solid a sphere of radius r meets moving from p by d (t in [0, 1]
    // along d), skipping the colliders of `ignoreGroup` (0: none) and any it
    // is only leaving. For character moves.
    bool sphereCast(const glm::vec3& p, const glm::vec3& d, float r, std::uint64_t ignoreGroup,
                    float& t, glm::vec3& normal, PhysicsId& hit,
                    PhysicsId ignoreId = kNoPhysicsId) const;

    bool raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                 std::uint32_t layerMask, bool hitTriggers, RayHit& hit) const;

    std::size_t colliderCount() const { return colliders_.size(); }
    void clear();

    // The overlap pass tests only the pairs of colliders that changed since
    // the last step and keeps the other answers, and a ball is pushed out only
    // of the solids its bounds come near; true makes every step test every
    // pair and every solid (the plain path the shortcuts are checked against).
    bool testEveryPair = false;

private:
    struct ColliderRec {
        PhysicsId id;
        ColliderDesc desc;
        Aabb box;
        std::uint64_t shapeVersion = 0;  // new on every write of desc.shape
        // What the last overlap pass read of it; a change makes its pairs be tested
        // again (a new record "was not taking part").
        struct Seen {
            std::uint64_t shapeVersion = 0, group = 0;
            bool trigger = false, mobile = false, included = false;
        } seen;
        bool pairsDropped = false;  // its remembered pairs were dropped since
        // The serial of the last updateCollider and the version it left.
        std::uint64_t syncedSerial = 0, syncedVersion = 0;
        bool marked = false;  // written since the last overlap pass (in marked_)
        bool otherWrite = false;  // in otherWrites_
    };
    // The overlap answer of an ordered pair, good while neither shape changed.
    struct OverlapMemo {
        std::uint64_t versionA, versionB;
        bool overlap;
    };
    struct BodyRec {
        PhysicsId id;
        BodyDesc desc;
    };
    struct Segment {
        glm::vec3 p0, p1;
    };

    ColliderRec* rec(PhysicsId id);
    const ColliderRec* rec(PhysicsId id) const;
    void stepBody(BodyRec& b, float dt);
    bool sweepSolids(const BodyRec& b, float r, const glm::vec3& p, const glm::vec3& d,
                     float& tHit, glm::vec3& normal, PhysicsId& hitId) const;
    void touch(PhysicsId a, PhysicsId b, const glm::vec3& point, const glm::vec3& normal);
    void respond(glm::vec3& v, const glm::vec3& n, const PhysicMaterial& m) const;
    void bodyTriggers(const BodyRec& b, float r, const std::vector<Segment>& path);
    void overlapTriggers();
    void dropPairsOf(PhysicsId id);
    bool shapesOverlap(const WorldShape& a, const WorldShape& b) const;
    bool shapesOverlap(const ColliderRec& a, const ColliderRec& b);
    void reshaped(ColliderRec& r);
    void moveCenter(ColliderRec& r, const glm::vec3& c);
    void markChanged(ColliderRec& r);
    void wroteOther(ColliderRec& r);

    PhysicsId nextId_ = 1;
    std::vector<ColliderRec> colliders_;
    std::unordered_map<PhysicsId, std::size_t> colliderIndex_;
    mutable std::size_t nextRec_ = 0;  // where the last record found was, plus one
    std::vector<BodyRec> bodies_;

    std::vector<std::uint64_t> triggerPairs_;  // sorted keys inside at the end of a step
    std::vector<std::uint64_t> touchPairs_;    // sorted keys touching at the end of a step
    std::vector<std::uint64_t> newTriggerPairs_;
    std::vector<std::pair<std::uint64_t, glm::vec3>> newTouches_;
    std::vector<PhysicsEvent> triggerEvents_;
    std::vector<PhysicsEvent> collisionEvents_;
    std::vector<PhysicsEvent> events_;
    std::vector<Segment> path_;
    std::vector<std::size_t> sweep_;           // trigger test's colliders by low x (kept)
    struct SweepEntry {
        Aabb box;
        std::uint64_t group;
        std::size_t index;  // in colliders_
        bool trigger, mobile;
        bool included = true;  // taking part in the overlap pass
    };
    std::vector<SweepEntry> sweepEntries_;     // what the pair tests read, in that order
    std::vector<SweepEntry> entries_;          // the same for every collider, by index
    std::vector<char> inSweep_;
    std::vector<char> changed_;                // by index: its pairs are tested again
    std::vector<std::size_t> changedIndex_;
    std::vector<PhysicsId> changedIds_;        // sorted, the removed ones too
    std::vector<PhysicsId> removedIds_;        // since the last pass
    std::vector<std::size_t> marked_;          // colliders written since the last pass
    std::vector<PhysicsId> otherWrites_;
    bool allMarked_ = false;                   // all of them (indices moved)
    bool overlapKnown_ = false;                // overlapping_ holds the last pass's answer
    std::uint64_t shapeClock_ = 0;
    std::unordered_map<std::uint64_t, OverlapMemo> overlapMemo_;
    std::vector<std::uint64_t> overlapping_;   // sorted keys the last overlap pass found inside
    std::vector<PhysicsId> ownPartners_;       // what a swept body was inside at the last step
};

}  // namespace mvz
