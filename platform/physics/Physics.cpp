/*
 * Connects scene components with the physics world, which knows them only by id. Before each step
 * it sends collider shapes and settings and body positions to the world, then it runs the step,
 * copies the new body positions back to the transforms and finally hands the resulting events to
 * the components. Ray casts also refresh the colliders first, so they see poses changed since the
 * last step. A counter of body list changes tells the collider cache when groups may have changed,
 * so code that adds or removes bodies must raise it.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace mvz {
namespace {

void deliver(GameObject& obj, PhysicsEventKind kind, const ContactInfo& info) {
    // Copy: a callback may add or remove components.
    std::vector<Component*> targets;
    for (const auto& c : obj.components()) targets.push_back(c.get());
    for (Component* c : targets) {
        if (!c->receivesCallbacks()) continue;
        switch (kind) {
            case PhysicsEventKind::TriggerEnter: c->OnTriggerEnter(info); break;
            case PhysicsEventKind::TriggerExit: c->OnTriggerExit(info); break;
            case PhysicsEventKind::CollisionEnter: c->OnCollisionEnter(info); break;
        }
    }
}

}  // namespace

Physics::Physics() = default;

Physics& physics() {
    // Never destroyed: colliders may unregister during static destruction.
    static Physics* instance = [] {
        auto* p = new Physics();
        engine().addModule(p);
        return p;
    }();
    return *instance;
}

// Registered before any frame runs: registering from inside a frame would add
// to the engine's module list while the engine walks it.
const bool kRegisteredAtStart = (static_cast<void>(physics()), true);

void Physics::registerCollider(Collider* c) {
    // An id other than kNoPhysicsId marks a registered collider, so a repeated call changes
    // nothing.
    if (!c || c->id_ != kNoPhysicsId) return;
    ColliderDesc d;
    d.shape = c->worldShape();
    d.trigger = c->isTrigger();
    d.material = c->material();
    d.layer = c->gameObject().layer();
    d.enabled = c->isActiveAndEnabled();
    d.group = groupOf(*c);
    c->id_ = world_.addCollider(d);
    // Forces the next sync to send the full record whatever was sent under an earlier id.
    c->sent_ = false;
    // The map serves lookups by id; the vector gives syncColliders() a walk in registration order.
    colliders_[c->id_] = c;
    colliderOrder_.push_back(c);
}

void Physics::unregisterCollider(Collider* c) {
    if (!c || c->id_ == kNoPhysicsId) return;
    world_.removeCollider(c->id_);
    colliders_.erase(c->id_);
    colliderOrder_.erase(std::remove(colliderOrder_.begin(), colliderOrder_.end(), c),
                         colliderOrder_.end());
    c->id_ = kNoPhysicsId;
}

void Physics::registerBody(Rigidbody* b) {
    if (!b || b->id_ != kNoPhysicsId) return;
    // local_ holds the body's settings while it is outside the world. Target and position start
    // equal, so no move is pending at first.
    BodyDesc d = b->local_;
    d.position = d.target = b->transform().position();
    Collider* own = b->getComponent<Collider>();
    // The collider may not be registered yet; syncBodies() corrects the link before the next step.
    d.collider = own ? own->id_ : kNoPhysicsId;
    b->id_ = world_.addBody(d);
    bodies_.push_back(b);
    // A new body can become the group of colliders on or below its object, so their cached groups
    // must be worked out again.
    ++bodiesChanged_;
}

void Physics::unregisterBody(Rigidbody* b) {
    if (!b || b->id_ == kNoPhysicsId) return;
    // Save the world's copy before it is removed, so the body's state outlives the record and a
    // later registration starts from it.
    if (BodyDesc* d = world_.body(b->id_)) b->local_ = *d;
    world_.removeBody(b->id_);
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
    ++bodiesChanged_;
    b->id_ = kNoPhysicsId;
}

Collider* Physics::colliderById(PhysicsId id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second;
}

// A collider's group: the object of its body (on it or a parent), else its
// root. Colliders of one group never report events with each other.
std::uint64_t Physics::groupOf(const Collider& c) const {
    // Walks upwards, so the nearest body wins. A collider on a child of a body's object gets that
    // object's id; without a body on the way, it gets the id of the topmost object.
    const Transform* t = &c.transform();
    for (;;) {
        for (const Rigidbody* b : bodies_)
            if (&b->transform() == t) return t->gameObject().instanceId();
        if (!t->parent()) return t->gameObject().instanceId();
        t = t->parent();
    }
}

void Physics::syncColliders() {
    // What the world wrote itself or was told by others must be sent again.
    for (PhysicsId id : world_.takeOtherWrites())
        if (Collider* c = colliderById(id)) c->sent_ = false;
    for (Collider* c : colliderOrder_) {
        bool on = c->isActiveAndEnabled() && !c->isDestroyed();
        // Shape and group are worked out again only when something they are
        // made of changed: the transform or one above it, a size, the bodies.
        if (!c->synced_ || c->syncedBodies_ != bodiesChanged_ ||
            !c->transform().poseUnchangedSince(c->syncedAt_)) {
            // Stamps the cached shape and group with the clock and body count that the test above
            // compares against.
            c->syncedAt_ = Transform::changeClock();
            c->syncedBodies_ = bodiesChanged_;
            c->shape_ = c->worldShape();
            // A fresh serial lets the test below notice a new shape or group by comparing one
            // number.
            c->shapeSerial_ = ++shapeSerials_;
            c->group_ = groupOf(*c);
            c->synced_ = true;
        }
        // Sending what was sent last time (the group goes with the shape's
        // serial), to a record nothing else wrote since, changes nothing.
        const int layer = c->gameObject().layer();
        if (c->sent_ && c->sentSerial_ == c->shapeSerial_ && c->sentOn_ == on &&
            c->sentTrigger_ == c->isTrigger() && c->sentLayer_ == layer &&
            std::memcmp(&c->sentMaterial_, &c->material(), sizeof(PhysicMaterial)) == 0)
            continue;
        world_.updateCollider(c->id_, on, c->isTrigger(), layer, c->material(), c->group_,
                              c->shape_, c->shapeSerial_);
        c->sent_ = true;
        c->sentSerial_ = c->shapeSerial_;
        c->sentOn_ = on;
        c->sentTrigger_ = c->isTrigger();
        c->sentLayer_ = layer;
        c->sentMaterial_ = c->material();
    }
}

void Physics::syncBodies() {
    for (Rigidbody* b : bodies_) {
        BodyDesc* d = world_.body(b->id_);
        if (!d) continue;
        Collider* own = b->getComponent<Collider>();
        PhysicsId cid = own ? own->id_ : kNoPhysicsId;
        // Follows a collider that was added, removed or registered after the body itself was.
        if (d->collider != cid) world_.setBodyCollider(b->id_, cid);
        Vec3 p = b->transform().position();
        // A body coming back to life does not sweep from where it was.
        bool active = b->isActiveAndEnabled() && !b->isDestroyed();
        if (active && !d->active) b->jumpPending_ = true;
        d->active = active;
        // A jump places the body at p without sweeping the way there, while a move leaves the
        // sweep to the step.
        if (b->jumpPending_)
            world_.jumpBody(b->id_, p);
        else
            world_.moveBody(b->id_, p);
        b->jumpPending_ = false;
        if (own) world_.setColliderShape(cid, own->worldShape());
    }
}

// The order matters: the world must have current colliders and bodies before it steps, and
// transforms must hold the new positions before callbacks read them.
void Physics::physicsStep(float dt) {
    syncColliders();
    syncBodies();
    pending_ = world_.step(dt);
    for (Rigidbody* b : bodies_) {
        const BodyDesc* d = world_.body(b->id_);
        // Writing only real changes leaves the transform of a resting body untouched, so the
        // cached shapes below it stay good.
        if (d && d->position != b->transform().position()) b->transform().setPosition(d->position);
    }
    dispatch(pending_);
}

void Physics::dispatch(const std::vector<PhysicsEvent>& events) {
    for (const PhysicsEvent& e : events) {
        // Each event is told twice, once from each collider's view. Ids are looked up again for
        // each side because a callback may have removed a collider.
        for (int side = 0; side < 2; ++side) {
            Collider* self = colliderById(side == 0 ? e.a : e.b);
            Collider* other = colliderById(side == 0 ? e.b : e.a);
            if (!self || !other) break;  // gone in an earlier callback
            ContactInfo info;
            info.otherTag = other->gameObject().tag();
            info.otherName = other->gameObject().name();
            info.otherObject = &other->gameObject();
            info.otherCollider = other;
            info.point = e.point;
            // The second side sees the same contact from the opposite direction, so its normal is
            // reversed, as is the relative velocity below.
            info.normal = side == 0 ? e.normal : -e.normal;
            if (e.kind == PhysicsEventKind::CollisionEnter) {
                Collider* mover = colliderById(e.a);
                Rigidbody* rb = mover ? mover->attachedRigidbody() : nullptr;
                // Taken from the body that e.a belongs to, and zero when it has none.
                info.relativeVelocity = rb ? rb->velocity() : Vec3(0.0f);
                if (side == 1) info.relativeVelocity = -info.relativeVelocity;
            }
            GameObject& obj = self->gameObject();
            deliver(obj, e.kind, info);
            // A body on a parent object hears about contacts of its child colliders too. The
            // lookup is repeated because the first delivery may have removed this collider.
            if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &obj) {
                if (colliderById(side == 0 ? e.a : e.b)) deliver(rb->gameObject(), e.kind, info);
            }
        }
    }
}

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, bool hitTriggers) {
    syncColliders();
    RayHit h;
    // On a miss the caller's hit is left as it was.
    if (!world_.raycast(origin, direction, maxDistance, layerMask, hitTriggers, h)) return false;
    Collider* c = colliderById(h.collider);
    if (!c) return false;
    hit.collider = c;
    hit.object = &c->gameObject();
    hit.tag = c->gameObject().tag();
    hit.name = c->gameObject().name();
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    return true;
}

bool Physics::raycastFromScreen(Vec2 pixel, RaycastHit& hit, float maxDistance,
                                std::uint32_t layerMask, bool hitTriggers) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    Ray ray = cam->screenPointToRay(pixel);
    return raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, hitTriggers);
}

void Physics::onReset() {
    // Ids are cleared while the lists still exist. Components destroyed later then return early
    // from unregistering and do not reach into the emptied world.
    for (Collider* c : colliderOrder_) c->id_ = kNoPhysicsId;
    for (Rigidbody* b : bodies_) b->id_ = kNoPhysicsId;
    colliders_.clear();
    colliderOrder_.clear();
    bodies_.clear();
    // Counted up and not set back to zero, so a collider that outlives the reset cannot match an
    // old count.
    ++bodiesChanged_;
    pending_.clear();
    world_.clear();
    world_.gravity = physics_settings::kGravity;
}

}  // namespace mvz
