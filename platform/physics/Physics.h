#pragma once
// The physics module: the one world of colliders and bodies, stepped by the
// engine in its physics slot after the step's FixedUpdate callbacks.
//
// Within physicsStep(dt): collider and body poses are read from their
// transforms, the world steps (queued forces, integration, contacts, trigger
// diff; see PhysicsWorld.h), body positions are written back, then the
// callbacks run: all OnTriggerEnter/OnTriggerExit first, in time-of-impact
// order, then all OnCollisionEnter. Each event goes to both participants
// (every component on each collider's object, and on its body's object when
// that is another one), each learning the other's tag and name.
//
// Colliders of one actor (the same body object, else the same root object)
// never report events with each other. A collider enabled over an existing
// overlap reports "enter" on the next step; one disabled, deactivated or
// destroyed drops its pairs silently (no exit).
//
// Rays ignore trigger volumes unless the call asks for them, and see every
// layer unless given a mask (bit n = layer n). Fielders and the runner are
// moved by code; their capsule colliders take part in contacts and triggers.
// CharacterController offers the simple move with gravity.

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace mvz {

class Collider;
class Rigidbody;

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

class Physics : public EngineModule {
public:
    Physics();

    PhysicsWorld& world() { return world_; }
    Vec3 gravity() const { return world_.gravity; }
    void setGravity(Vec3 g) { world_.gravity = g; }

    bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(),
                 std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    // From the main camera through a screen pixel (y down from the top).
    bool raycastFromScreen(Vec2 pixel, RaycastHit& hit,
                           float maxDistance = std::numeric_limits<float>::infinity(),
                           std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);

    // Brings collider poses and flags up to date with their transforms.
    void syncColliders();

    void registerCollider(Collider* c);
    void unregisterCollider(Collider* c);
    void registerBody(Rigidbody* b);
    void unregisterBody(Rigidbody* b);
    Collider* colliderById(PhysicsId id) const;
    // The group of a collider: its body's object, else its root object.
    std::uint64_t groupOf(const Collider& c) const;

    void physicsStep(float dt) override;
    void onReset() override;

private:
    void syncBodies();
    void dispatch(const std::vector<PhysicsEvent>& events);

    PhysicsWorld world_;
    std::unordered_map<PhysicsId, Collider*> colliders_;
    std::vector<Collider*> colliderOrder_;
    std::vector<Rigidbody*> bodies_;
    std::uint64_t bodiesChanged_ = 0;  // counts changes of bodies_ (groups depend on it)
    std::uint64_t shapeSerials_ = 0;   // the last serial given to a synced shape
    std::vector<PhysicsEvent> pending_;
};

Physics& physics();

}  // namespace mvz
