/*
 * Moves bodies through a list of colliders and turns contacts and overlaps into enter and exit
 * events. A step first moves each body, sweeping spheres with bounce and friction and noting the
 * volumes they cross on the way; one overlap pass then covers the trigger pairs that no sweep
 * handles, and the events are sorted with triggers ahead of collisions. What is new is judged
 * against the sorted pair keys of the step before, so those are replaced only once both stages
 * have read them. Writes to a collider must mark it and raise its shape version, because the
 * overlap pass looks again only at marked colliders and keeps its earlier answers for the others.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace mvz {
namespace {

// The smaller id goes into the high half, so the order of the arguments does not matter: (7, 3)
// and (3, 7) both give 3 << 32 | 7. Sorted keys are therefore ordered by the lower id, then by the
// higher one.
std::uint64_t pairKey(PhysicsId a, PhysicsId b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// The list must be sorted. step() sorts both pair lists, and dropPairsOf() removes entries without
// changing the order of the rest.
bool hasKey(const std::vector<std::uint64_t>& sorted, std::uint64_t key) {
    return std::binary_search(sorted.begin(), sorted.end(), key);
}

// The box test without branches: most pairs fail it on one axis.
bool boxesMeet(const Aabb& p, const Aabb& q) {
    // The single & evaluates all six comparisons instead of stopping early. Boxes that only share
    // a face do meet, and a NaN bound makes its comparison false, so such a box meets nothing.
    return (p.lo.x <= q.hi.x) & (p.hi.x >= q.lo.x) & (p.lo.y <= q.hi.y) & (p.hi.y >= q.lo.y) &
           (p.lo.z <= q.hi.z) & (p.hi.z >= q.lo.z);
}

// The comparison is exact: a pose that differs in the last bit counts as moved.
bool samePose(const WorldShape& a, const WorldShape& b) {
    return a.center == b.center && a.rot == b.rot;
}

bool sameShape(const WorldShape& a, const WorldShape& b) {
    return a.type == b.type && samePose(a, b) && a.halfExtents == b.halfExtents &&
           a.radius == b.radius && a.halfHeight == b.halfHeight && a.axis == b.axis;
}

// The box around a sphere of radius r carried from p0 to p1; a radius of 0 gives the box of a ray.
Aabb segmentBounds(const glm::vec3& p0, const glm::vec3& p1, float r) {
    return {glm::min(p0, p1) - glm::vec3(r), glm::max(p0, p1) + glm::vec3(r)};
}

// Equal times fall back to the ids, which keeps the order repeatable. The sort is stable so that
// an enter and an exit of one pair at the same time stay in the order they were emitted.
void sortEvents(std::vector<PhysicsEvent>& ev) {
    std::stable_sort(ev.begin(), ev.end(), [](const PhysicsEvent& x, const PhysicsEvent& y) {
        if (x.time != y.time) return x.time < y.time;
        if (x.a != y.a) return x.a < y.a;
        return x.b < y.b;
    });
}

// Approaching means moving into the surface by more than rounding noise.
constexpr float kApproach = 1.0e-4f;

// Far more than the rounding of a signed distance, at the field's sizes.
constexpr float kClear = 0.05f;
// Float rounding grows with the size of the coordinates, so the margin does too: coordinates that
// sum to 100 add 0.01 to kClear.
constexpr float kClearPerMetre = 1.0e-4f;

}  // namespace

// Ids only grow and new records go to the end, so colliders_ stays sorted by id, which
// bodyTriggers() relies on. A body link in the description is discarded here; setBodyCollider()
// makes it on both sides.
PhysicsId PhysicsWorld::addCollider(const ColliderDesc& desc) {
    PhysicsId id = nextId_++;
    ColliderRec r{id, desc, geom::bounds(desc.shape), ++shapeClock_, {}, false, 0, 0, false};
    r.desc.body = kNoPhysicsId;
    colliderIndex_[id] = colliders_.size();
    colliders_.push_back(r);  // the pass reads every collider again when their number changed
    return id;
}

// The pairs go without an exit event. Erasing shifts the later records, so pointers obtained from
// rec() or collider() must not be kept across this call.
void PhysicsWorld::removeCollider(PhysicsId id) {
    auto it = colliderIndex_.find(id);
    if (it == colliderIndex_.end()) return;
    dropPairsOf(id);
    // overlapping_ may still hold keys with this id; the next overlap pass uses the note to leave
    // them out.
    if (overlapKnown_) removedIds_.push_back(id);
    for (auto& b : bodies_)
        if (b.desc.collider == id) b.desc.collider = kNoPhysicsId;
    std::size_t idx = it->second;
    colliderIndex_.erase(it);
    colliders_.erase(colliders_.begin() + static_cast<std::ptrdiff_t>(idx));
    sweep_.clear();  // it held indices
    allMarked_ = true;  // so did the marks
    // Every record behind the gap moved down by one: after removing index 2 of 5, the old 3 and 4
    // are found at 2 and 3.
    for (std::size_t i = idx; i < colliders_.size(); ++i) colliderIndex_[colliders_[i].id] = i;
}

PhysicsWorld::ColliderRec* PhysicsWorld::rec(PhysicsId id) {
    return const_cast<ColliderRec*>(std::as_const(*this).rec(id));
}

// The remembered position is only a hint: it is checked against the size and the id, so an
// outdated one costs a map lookup and no wrong result. An unknown id gives null.
const PhysicsWorld::ColliderRec* PhysicsWorld::rec(PhysicsId id) const {
    // A walk in order (the per-step sync) finds each next record without a lookup.
    if (nextRec_ < colliders_.size() && colliders_[nextRec_].id == id) return &colliders_[nextRec_++];
    auto it = colliderIndex_.find(id);
    if (it == colliderIndex_.end()) return nullptr;
    nextRec_ = it->second + 1;
    return &colliders_[it->second];
}

// Each call counts as a write, even if the caller only reads, and makes the next updateCollider()
// compare the shape again. Readers should take the const overload, which leaves the remembered
// overlap answers valid.
ColliderDesc* PhysicsWorld::collider(PhysicsId id) {
    ColliderRec* r = rec(id);
    if (!r) return nullptr;
    r->shapeVersion = ++shapeClock_;  // the caller may write anything
    markChanged(*r);
    wroteOther(*r);
    return &r->desc;
}

const ColliderDesc* PhysicsWorld::collider(PhysicsId id) const {
    const ColliderRec* r = rec(id);
    return r ? &r->desc : nullptr;
}

// An identical shape returns before anything is marked. A new centre or rotation sets movedByCode,
// which makes the collider count as moving in the trigger pass from then on; a change of size
// alone does not.
void PhysicsWorld::setColliderShape(PhysicsId id, const WorldShape& shape) {
    ColliderRec* r = rec(id);
    if (!r || sameShape(r->desc.shape, shape)) return;
    if (!samePose(r->desc.shape, shape)) r->desc.movedByCode = true;
    r->desc.shape = shape;
    reshaped(*r);
    wroteOther(*r);
}

// These three belong together after a shape change: the box feeds the coarse tests, the version
// invalidates remembered pair answers, and the mark makes the overlap pass read the collider
// again.
void PhysicsWorld::reshaped(ColliderRec& r) {
    r.box = geom::bounds(r.desc.shape);
    r.shapeVersion = ++shapeClock_;
    markChanged(r);
}

// The index comes from the record's address, so r must be the element inside colliders_ and not a
// copy. The flag keeps an index from being listed twice before the next pass.
void PhysicsWorld::markChanged(ColliderRec& r) {
    if (r.marked) return;
    r.marked = true;
    marked_.push_back(static_cast<std::size_t>(&r - colliders_.data()));
}

// Notes a write that did not come through updateCollider(). Ids are stored rather than indices
// because they stay valid when other colliders are removed.
void PhysicsWorld::wroteOther(ColliderRec& r) {
    if (r.otherWrite) return;
    r.otherWrite = true;
    otherWrites_.push_back(r.id);
}

// The flags are cleared so that the next write is listed again. The returned list can contain ids
// of colliders removed since they were written.
std::vector<PhysicsId> PhysicsWorld::takeOtherWrites() {
    for (PhysicsId id : otherWrites_)
        if (ColliderRec* r = rec(id)) r->otherWrite = false;
    return std::exchange(otherWrites_, {});
}

// Unlike setColliderShape(), this leaves movedByCode alone: the move comes from a body, and a
// collider that carries a body already counts as moving.
void PhysicsWorld::moveCenter(ColliderRec& r, const glm::vec3& c) {
    // The same bits: the shape did not change, and its pairs keep their answers.
    if (std::memcmp(&r.desc.shape.center, &c, sizeof c) == 0) return;
    r.desc.shape.center = c;
    reshaped(r);
    wroteOther(r);
}

// The sync of one collider with its owner, which is why it does not call wroteOther(). Layer and
// material are stored without a mark, since no overlap answer depends on them.
void PhysicsWorld::updateCollider(PhysicsId id, bool enabled, bool trigger, int layer,
                                  const PhysicMaterial& material, std::uint64_t group,
                                  const WorldShape& shape, std::uint64_t shapeSerial) {
    ColliderRec* r = rec(id);
    if (!r) return;
    // This has to run before the fields below are overwritten, or the difference would be lost.
    if (r->desc.enabled != enabled || r->desc.trigger != trigger || r->desc.group != group)
        markChanged(*r);
    if (r->desc.enabled != enabled) {
        r->desc.enabled = enabled;
        if (!enabled) {
            dropPairsOf(id);
            // Without this flag a collider switched off and on again between two steps would look
            // unchanged to the overlap pass, which would keep its old overlap and report no new
            // enter.
            r->pairsDropped = true;
        }
    }
    r->desc.trigger = trigger;
    r->desc.layer = layer;
    r->desc.material = material;
    r->desc.group = group;
    // The comparison is skipped only if the caller's serial is the one last synced and nothing has
    // written the shape since. If serial 12 was synced at version 40 and a body step then raised
    // the version to 41, serial 12 is compared again and the caller's shape wins. A serial of 0
    // always compares.
    const bool same = shapeSerial != 0 && shapeSerial == r->syncedSerial &&
                      r->shapeVersion == r->syncedVersion;
    if (!same && !sameShape(r->desc.shape, shape)) {
        if (!samePose(r->desc.shape, shape)) r->desc.movedByCode = true;
        r->desc.shape = shape;
        reshaped(*r);
    }
    // The version is read after a possible reshaped(), so it describes the shape as it stands now.
    r->syncedSerial = shapeSerial;
    r->syncedVersion = r->shapeVersion;
}

// Does what updateCollider() does for this flag, and also notes the write for takeOtherWrites().
void PhysicsWorld::setColliderEnabled(PhysicsId id, bool enabled) {
    ColliderRec* r = rec(id);
    if (!r || r->desc.enabled == enabled) return;
    r->desc.enabled = enabled;
    markChanged(*r);
    wroteOther(*r);
    if (!enabled) {
        dropPairsOf(id);
        r->pairsDropped = true;
    }
}

// Forgets the collider's trigger and touch pairs without events. If it still overlaps or touches
// something once it takes part again, that counts as new. The key's low half is obtained by the
// narrowing cast.
void PhysicsWorld::dropPairsOf(PhysicsId id) {
    auto involves = [id](std::uint64_t k) {
        return static_cast<PhysicsId>(k >> 32) == id || static_cast<PhysicsId>(k) == id;
    };
    triggerPairs_.erase(std::remove_if(triggerPairs_.begin(), triggerPairs_.end(), involves),
                        triggerPairs_.end());
    touchPairs_.erase(std::remove_if(touchPairs_.begin(), touchPairs_.end(), involves),
                      touchPairs_.end());
}

// The target starts at the position, so the first step sees no scripted move. The collider link is
// left to setBodyCollider(), which refuses a collider that already serves another body.
PhysicsId PhysicsWorld::addBody(const BodyDesc& desc) {
    PhysicsId id = nextId_++;
    BodyRec b{id, desc};
    b.desc.target = b.desc.position;
    b.desc.collider = kNoPhysicsId;
    bodies_.push_back(b);
    setBodyCollider(id, desc.collider);
    return id;
}

// Keeps the two links, body to collider and collider to body, in agreement. The old collider is
// released first, so passing the same one again simply relinks it, and an unknown id leaves the
// body without a collider. Both colliders are marked because carrying a body decides how the
// trigger pass treats them.
void PhysicsWorld::setBodyCollider(PhysicsId id, PhysicsId collider) {
    BodyDesc* b = body(id);
    if (!b) return;
    if (ColliderRec* old = rec(b->collider); old && old->desc.body == id) {
        old->desc.body = kNoPhysicsId;
        markChanged(*old);
    }
    ColliderRec* c = rec(collider);
    // A collider serves one body; one that serves another stays with it.
    if (c && c->desc.body != kNoPhysicsId && c->desc.body != id) c = nullptr;
    b->collider = c ? collider : kNoPhysicsId;
    if (c) {
        c->desc.body = id;
        markChanged(*c);
    }
}

// The collider stays in the world without a body. A sphere that was swept with the body is from
// now on handled by the overlap pass.
void PhysicsWorld::removeBody(PhysicsId id) {
    for (auto& c : colliders_)
        if (c.desc.body == id) {
            c.desc.body = kNoPhysicsId;
            markChanged(c);
        }
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(),
                                 [id](const BodyRec& b) { return b.id == id; }),
                  bodies_.end());
}

// The pointer is valid only until a body is added or removed, since the descriptions live inside
// the vector.
BodyDesc* PhysicsWorld::body(PhysicsId id) {
    for (auto& b : bodies_)
        if (b.id == id) return &b.desc;
    return nullptr;
}

// The collider moves at once, so ray casts see it there, while the position stays behind for the
// next step to sweep from position to target. Shifting by the difference keeps the collider's
// offset: with the target at x = 2 and the centre at 2.5, a move to 5 puts the centre at 5.5. The
// old target is needed for this, so it is overwritten last.
void PhysicsWorld::moveBody(PhysicsId id, const glm::vec3& pos) {
    BodyDesc* b = body(id);
    if (!b) return;
    if (ColliderRec* c = rec(b->collider)) moveCenter(*c, c->desc.shape.center + (pos - b->target));
    b->target = pos;
}

// With position and target equal, the next step has no scripted distance to sweep, so nothing
// between the old and the new place is hit or entered.
void PhysicsWorld::jumpBody(PhysicsId id, const glm::vec3& pos) {
    BodyDesc* b = body(id);
    if (!b) return;
    moveBody(id, pos);
    b->position = pos;
    b->jumped = true;
}

void PhysicsWorld::setVelocity(PhysicsId id, const glm::vec3& v) {
    BodyDesc* b = body(id);
    if (b && !b->kinematic) b->velocity = v;
}

// Forces are only queued; stepBody() adds the velocity part as it is and the acceleration part
// times dt. For mass 2 and dt 0.02, a Force of 10 queues 5 and adds 0.1 to the velocity, while an
// Impulse of 10 adds 5. A mass of zero or less counts as 1.
void PhysicsWorld::addForce(PhysicsId id, const glm::vec3& f, ForceMode mode) {
    BodyDesc* b = body(id);
    if (!b || b->kinematic) return;
    float invMass = b->mass > 0.0f ? 1.0f / b->mass : 1.0f;
    switch (mode) {
        case ForceMode::VelocityChange: b->pendingVelocity += f; break;
        case ForceMode::Impulse: b->pendingVelocity += f * invMass; break;
        case ForceMode::Acceleration: b->pendingAccel += f; break;
        case ForceMode::Force: b->pendingAccel += f * invMass; break;
    }
}

// The id counter and the gravity are kept, so ids handed out before are not given to later
// colliders or bodies.
void PhysicsWorld::clear() {
    colliders_.clear();
    colliderIndex_.clear();
    bodies_.clear();
    triggerPairs_.clear();
    touchPairs_.clear();
    events_.clear();
    sweep_.clear();
    overlapMemo_.clear();
    overlapping_.clear();
    removedIds_.clear();
    marked_.clear();
    otherWrites_.clear();
    overlapKnown_ = false;
}

// The first touch of a pair in a step supplies its point and normal; later ones are ignored. The
// key has no direction, so two bodies that touch each other give one event. A pair that already
// touched in the last step is recorded again but raises no event.
void PhysicsWorld::touch(PhysicsId a, PhysicsId b, const glm::vec3& point,
                         const glm::vec3& normal) {
    std::uint64_t k = pairKey(a, b);
    for (auto& t : newTouches_)
        if (t.first == k) return;
    newTouches_.push_back({k, point});
    if (!hasKey(touchPairs_, k))
        collisionEvents_.push_back({PhysicsEventKind::CollisionEnter, a, b, point, 0.0f, normal});
}

// Changes v as a contact with unit normal n would. With v = (3, -4, 0), n = (0, 1, 0) and both
// coefficients 0.4, the normal speed -4 becomes 1.6, a change of 5.6; friction takes 0.4 * 5.6 =
// 2.24 from the sliding speed, which leaves (0.76, 1.6, 0).
void PhysicsWorld::respond(glm::vec3& v, const glm::vec3& n, const PhysicMaterial& m) const {
    float vn = glm::dot(v, n);
    if (vn >= 0.0f) return;
    float newVn = -vn > physics_settings::kBounceThreshold ? -m.bounciness * vn : 0.0f;
    float jn = newVn - vn;
    glm::vec3 vt = v - n * vn;
    float speedT = glm::length(vt);
    float drop = m.friction * jn;
    // Friction stops the slide at most and does not reverse it. The first case also covers a
    // sliding speed of zero, which would otherwise be divided by.
    vt = speedT <= drop ? glm::vec3(0.0f) : vt * ((speedT - drop) / speedT);
    v = vt + n * newVn;
}

bool PhysicsWorld::sweepSolids(const BodyRec& b, float r, const glm::vec3& p, const glm::vec3& d,
                               float& tHit, glm::vec3& normal, PhysicsId& hitId) const {
    const ColliderRec* own = rec(b.desc.collider);
    std::uint64_t group = own ? own->desc.group : 0;
    return sphereCast(p, d, r, group, tHit, normal, hitId, b.desc.collider);
}

// Finds the first solid that a sphere meets on the way from p to p + d, with tHit as a fraction of
// d. On a miss tHit stays at 2 and the normal is not written. Of two solids hit at the same t, the
// one added earlier wins.
bool PhysicsWorld::sphereCast(const glm::vec3& p, const glm::vec3& d, float r,
                              std::uint64_t ignoreGroup, float& tHit, glm::vec3& normal,
                              PhysicsId& hitId, PhysicsId ignoreId) const {
    Aabb path = segmentBounds(p, p + d, r + physics_settings::kContactSkin);
    float dlen = glm::length(d);
    tHit = 2.0f;
    hitId = kNoPhysicsId;
    if (dlen == 0.0f) return false;
    for (const auto& c : colliders_) {
        if (!c.desc.enabled || c.desc.trigger || c.id == ignoreId) continue;
        if (ignoreGroup != 0 && c.desc.group == ignoreGroup) continue;
        if (!c.box.overlaps(path)) continue;
        float tin, tout;
        if (!geom::sweepInterval(c.desc.shape, p, d, r, tin, tout)) continue;
        if (tout < 0.0f || tin > 1.0f) continue;
        // A sphere that starts inside a solid has a negative entry time; it counts as hit at the
        // start of the move.
        float t = std::max(tin, 0.0f);
        if (t >= tHit) continue;
        glm::vec3 n;
        geom::signedDistance(c.desc.shape, p + d * t, &n);
        // Surfaces the sphere slides along or leaves are passed over. Without this a ball lying on
        // the ground would hit the ground at t = 0 in each sweep and could not move. Scaling by
        // dlen makes the limit depend on the angle and not on the length of the move.
        if (glm::dot(d, n) >= -kApproach * dlen) continue;
        tHit = t;
        normal = n;
        hitId = c.id;
    }
    return hitId != kNoPhysicsId;
}

// Carries out the scripted move, pushes the sphere out of solids, integrates, then collects
// touches and trigger crossings. During all this p is the collider's centre, not the body's
// position; the offset converts it back at the end. Bodies are stepped in turn, so a later one
// meets the earlier ones at their new places.
void PhysicsWorld::stepBody(BodyRec& b, float dt) {
    BodyDesc& d = b.desc;
    // An inactive body just follows its target; its velocity and queued forces are kept.
    if (!d.active) {
        d.position = d.target;
        d.jumped = false;
        return;
    }
    ColliderRec* own = rec(d.collider);
    const bool sphere = own && own->desc.enabled && own->desc.shape.type == ShapeType::Sphere;
    const float r = sphere ? own->desc.shape.radius : 0.0f;
    const PhysicMaterial ownMat = own ? own->desc.material : PhysicMaterial{};
    path_.clear();

    // Own-collider centre relative to the body position (the collider sits at
    // the pose code gave the body).
    glm::vec3 offset = own ? own->desc.shape.center - d.target : glm::vec3(0.0f);
    d.jumped = false;

    if (d.kinematic) {
        d.pendingVelocity = glm::vec3(0.0f);
        d.pendingAccel = glm::vec3(0.0f);
    } else {
        d.velocity += d.pendingVelocity + d.pendingAccel * dt;
        d.pendingVelocity = glm::vec3(0.0f);
        d.pendingAccel = glm::vec3(0.0f);
    }

    // This is where the last step left the collider; its present centre may already be at the
    // target because moveBody() shifts it at once.
    glm::vec3 p = d.position + offset;
    // The scripted move since the last step.
    {
        glm::vec3 q = d.target + offset;
        glm::vec3 disp = q - p;
        // A dynamic sphere stops at the first solid on its scripted path and the rest of that move
        // is lost. A kinematic sphere goes through; its contacts are collected further down.
        if (sphere && !d.kinematic) {
            float t;
            glm::vec3 n;
            PhysicsId hit;
            if (glm::length(disp) > 0.0f && sweepSolids(b, r, p, disp, t, n, hit)) {
                q = p + disp * t;
                respond(d.velocity, n, combineMaterials(ownMat, rec(hit)->desc.material));
                touch(d.collider, hit, geom::closestPoint(rec(hit)->desc.shape, q), n);
            }
        }
        // Pushed even when nothing moved, because the code below and bodyTriggers() read the first
        // segment without checking for an empty path.
        path_.push_back({p, q});
        p = q;
    }

    if (sphere && !d.kinematic) {
        // Depenetration by projection; the velocity is left alone.
        for (int pass = 0; pass < 2; ++pass) {
            // Each solid pushes from the place the previous one left, so one push can lead into
            // another solid; the second pass takes care of most of that.
            for (const auto& c : colliders_) {
                if (!c.desc.enabled || c.desc.trigger || c.id == d.collider) continue;
                if (own->desc.group != 0 && c.desc.group == own->desc.group) continue;
                // A solid whose bounds stay clear of the ball by more than any
                // rounding of the distance cannot push it.
                const glm::vec3 reach(r + kClear + kClearPerMetre * (std::fabs(p.x) + std::fabs(p.y) +
                                                                     std::fabs(p.z)));
                if (!testEveryPair && !c.box.overlaps({p - reach, p + reach})) continue;
                glm::vec3 n;
                float sd = geom::signedDistance(c.desc.shape, p, &n);
                // With r = 0.25 and a distance of 0.1 the centre moves 0.15 along the normal,
                // which leaves the sphere just touching.
                if (sd < r - 1.0e-6f) p += n * (r - sd);
            }
        }
        // A segment of zero length puts the corrected place on the path, so triggers are judged
        // there; the push itself is not swept.
        if (p != path_.back().p1) path_.push_back({p, p});
    }

    // Only spheres integrate: a body on another shape (an actor's capsule)
    // is moved by code, as if kinematic, rather than falling through the ground.
    if (!d.kinematic && sphere) {
        if (d.useGravity) d.velocity += gravity * dt;
        // Dividing instead of subtracting means that a drag of zero or more cannot turn the
        // velocity around, however large dt is.
        d.velocity /= (1.0f + d.drag * dt);
        float remaining = 1.0f;
        // Each hit uses up part of the step: a hit at t = 0.25 leaves 0.75 of it, and one at t =
        // 0.5 of that leaves 0.375. When the iterations run out the remaining motion is dropped,
        // so the sphere is not moved along an untested path.
        for (int it = 0; it < physics_settings::kMaxSweepIterations && remaining > 0.0f; ++it) {
            glm::vec3 disp = d.velocity * (dt * remaining);
            float t;
            glm::vec3 n;
            PhysicsId hit;
            if (!sweepSolids(b, r, p, disp, t, n, hit)) {
                path_.push_back({p, p + disp});
                p += disp;
                break;
            }
            glm::vec3 q = p + disp * t;
            path_.push_back({p, q});
            p = q;
            const ColliderRec* hc = rec(hit);
            respond(d.velocity, n, combineMaterials(ownMat, hc->desc.material));
            float vn = glm::dot(d.velocity, n);
            // Removes what rounding may leave of the motion into the surface, so the next sweep
            // does not stop at it again.
            if (vn < 0.0f) d.velocity -= n * vn;
            touch(d.collider, hit, geom::closestPoint(hc->desc.shape, p), n);
            remaining *= (1.0f - t);
        }
    }

    if (sphere) {
        // Touching at rest (within the skin), and the solids a kinematic body crosses.
        Aabb all = segmentBounds(path_.front().p0, p, r + physics_settings::kContactSkin);
        for (const auto& c : colliders_) {
            if (!c.desc.enabled || c.desc.trigger || c.id == d.collider) continue;
            if (own->desc.group != 0 && c.desc.group == own->desc.group) continue;
            if (!c.box.overlaps(all)) continue;
            if (d.kinematic) {
                for (const auto& s : path_) {
                    float tin, tout;
                    if (geom::sweepInterval(c.desc.shape, s.p0, s.p1 - s.p0, r, tin, tout) &&
                        tout >= 0.0f && tin <= 1.0f) {
                        // A segment that starts inside the solid has a negative entry time, so the
                        // contact is taken at its start.
                        glm::vec3 at = s.p0 + (s.p1 - s.p0) * std::clamp(tin, 0.0f, 1.0f);
                        glm::vec3 n;
                        geom::signedDistance(c.desc.shape, at, &n);
                        touch(d.collider, c.id, geom::closestPoint(c.desc.shape, at), n);
                        break;
                    }
                }
            } else {
                // A ball lying still hits nothing in its sweeps, yet its pair must be recorded
                // each step or the next touch would count as a new collision. With r = 0.25 a
                // distance of up to 0.26 is enough.
                glm::vec3 n;
                if (geom::signedDistance(c.desc.shape, p, &n) <= r + physics_settings::kContactSkin)
                    touch(d.collider, c.id, geom::closestPoint(c.desc.shape, p), n);
            }
        }
        bodyTriggers(b, r, path_);
    }

    // Equal position and target mean that the next step sees a scripted move only if code makes
    // one in between.
    d.position = p - offset;
    d.target = d.position;
    if (own) moveCenter(*own, p);
}

// Follows the sphere along its path and emits enters and exits in order, so a fast ball can do
// both with one volume in one step. Each segment gets an equal share of the event time: a crossing
// at t = 0.5 in the second of three segments has time (1 + 0.5) / 3 = 0.5.
void PhysicsWorld::bodyTriggers(const BodyRec& b, float r, const std::vector<Segment>& path) {
    const ColliderRec* own = rec(b.desc.collider);
    const bool ownTrigger = own->desc.trigger;
    Aabb all = segmentBounds(path.front().p0, path.front().p1, r);
    for (const auto& s : path) {
        Aabb sb = segmentBounds(s.p0, s.p1, r);
        all.lo = glm::min(all.lo, sb.lo);
        all.hi = glm::max(all.hi, sb.hi);
    }
    const float n = static_cast<float>(path.size());
    // The colliders this body was inside at the last step, by id like the
    // records (ids only grow): the sorted keys give them in that order.
    ownPartners_.clear();
    // For own id 5 the keys (2,5), (3,5), (5,8) give the partners 2, 3, 8, ascending like
    // colliders_, so one cursor can follow the loop below.
    for (std::uint64_t key : triggerPairs_) {
        const auto lo = static_cast<PhysicsId>(key >> 32), hi = static_cast<PhysicsId>(key);
        if (lo == own->id) ownPartners_.push_back(hi);
        else if (hi == own->id) ownPartners_.push_back(lo);
    }
    auto partner = ownPartners_.cbegin();
    for (const auto& c : colliders_) {
        if (!c.desc.enabled || c.id == own->id) continue;
        if (!c.desc.trigger && !ownTrigger) continue;
        if (own->desc.group != 0 && c.desc.group == own->desc.group) continue;
        std::uint64_t key = pairKey(own->id, c.id);
        while (partner != ownPartners_.cend() && *partner < c.id) ++partner;
        bool inside = partner != ownPartners_.cend() && *partner == c.id;
        // A volume the sphere was inside is examined even when its box is now out of reach, since
        // the exit still has to be reported.
        if (!inside && !c.box.overlaps(all)) continue;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const Segment& s = path[i];
            glm::vec3 dseg = s.p1 - s.p0;
            float tin = 0, tout = 0;
            bool hit = geom::sweepInterval(c.desc.shape, s.p0, dseg, r, tin, tout);
            bool startIn = hit && tin <= 0.0f && tout >= 0.0f;
            float base = static_cast<float>(i) / n;
            auto emit = [&](PhysicsEventKind kind, float t) {
                triggerEvents_.push_back(
                    {kind, own->id, c.id, geom::closestPoint(c.desc.shape, s.p0 + dseg * t),
                     base + t / n});
            };
            // The remembered state can disagree with the start of a segment, for instance after a
            // jump or when the volume itself moved. The change is then reported at the segment's
            // start.
            if (startIn != inside) {
                emit(startIn ? PhysicsEventKind::TriggerEnter : PhysicsEventKind::TriggerExit, 0.0f);
                inside = startIn;
            }
            if (!hit) continue;
            if (!inside && tin > 0.0f && tin <= 1.0f) {
                emit(PhysicsEventKind::TriggerEnter, tin);
                inside = true;
            }
            if (inside && tout >= 0.0f && tout < 1.0f) {
                emit(PhysicsEventKind::TriggerExit, tout);
                inside = false;
            }
        }
        if (inside) newTriggerPairs_.push_back(key);
    }
}

bool PhysicsWorld::shapesOverlap(const WorldShape& a, const WorldShape& b) const {
    // Exact for spheres; capsules and boxes are tested through points along
    // their cores and corners, which is close enough for actors moved by code.
    auto sphereVs = [](const WorldShape& s, const glm::vec3& c, float r) {
        return geom::signedDistance(s, c) <= r;
    };
    if (a.type == ShapeType::Sphere) return sphereVs(b, a.center, a.radius);
    if (b.type == ShapeType::Sphere) return sphereVs(a, b.center, b.radius);
    if (a.type == ShapeType::Capsule || b.type == ShapeType::Capsule) {
        const WorldShape& cap = a.type == ShapeType::Capsule ? a : b;
        const WorldShape& other = a.type == ShapeType::Capsule ? b : a;
        glm::vec3 ax(0.0f);
        // The clamp keeps an axis outside 0..2 from indexing past the vector.
        ax[std::clamp(cap.axis, 0, 2)] = 1.0f;
        glm::vec3 u = cap.rot * ax * cap.halfHeight;
        constexpr int kSamples = 9;
        for (int i = 0; i < kSamples; ++i) {
            // The nine samples run from -1 to 1 in steps of 0.25, so both ends of the capsule's
            // core are included.
            float f = -1.0f + 2.0f * static_cast<float>(i) / (kSamples - 1);
            if (sphereVs(other, cap.center + u * f, cap.radius)) return true;
        }
        return false;
    }
    // Boxes and planes: any corner or the centre of one inside the other.
    auto anyCornerIn = [](const WorldShape& s, const WorldShape& other) {
        if (geom::isInfinitePlane(s)) return false;
        if (geom::signedDistance(other, s.center) <= 0.0f) return true;
        glm::vec3 e = s.type == ShapeType::Plane ? glm::vec3(s.halfExtents.x, 0, s.halfExtents.z)
                                                 : s.halfExtents;
        // The bits of i choose the signs: i = 5 is +x, -y, +z.
        for (int i = 0; i < 8; ++i) {
            glm::vec3 q((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z);
            if (geom::signedDistance(other, s.center + s.rot * q) <= 0.0f) return true;
        }
        return false;
    };
    // Both directions are needed: when a small box lies off-centre inside a large one, only the
    // small one has corners inside the other.
    return anyCornerIn(a, b) || anyCornerIn(b, a);
}

// An answer holds while both shape versions match. The key keeps the given order, unlike
// pairKey(), because the versions are stored by side; the other order merely gets an entry of its
// own.
bool PhysicsWorld::shapesOverlap(const ColliderRec& a, const ColliderRec& b) {
    // Most pairs stand still between steps: their answer is the last one.
    const std::uint64_t key = (static_cast<std::uint64_t>(a.id) << 32) | b.id;
    auto it = overlapMemo_.find(key);
    if (it != overlapMemo_.end() && it->second.versionA == a.shapeVersion &&
        it->second.versionB == b.shapeVersion)
        return it->second.overlap;
    const bool overlap = shapesOverlap(a.desc.shape, b.desc.shape);
    if (it != overlapMemo_.end()) {
        it->second = {a.shapeVersion, b.shapeVersion, overlap};
    } else {
        // Pairs that are no longer tested are forgotten now and then.
        if (overlapMemo_.size() >= 4096) overlapMemo_.clear();
        overlapMemo_.emplace(key, OverlapMemo{a.shapeVersion, b.shapeVersion, overlap});
    }
    return overlap;
}

// Runs after the bodies, at their final poses, and compares with the trigger pairs of the last
// step. It either retests only the pairs of changed colliders or sweeps all of them; both ways
// leave overlapping_ sorted, as the exit walk at the end needs.
void PhysicsWorld::overlapTriggers() {
    // Pairs with at least one trigger and at least one side moved by code or
    // carrying a body; bodies with sphere colliders were swept already.
    auto sweptBody = [](const ColliderRec& c) {
        return c.desc.body != kNoPhysicsId && c.desc.shape.type == ShapeType::Sphere;
    };
    auto mobile = [](const ColliderRec& c) {
        return c.desc.movedByCode || c.desc.body != kNoPhysicsId;
    };
    auto eligible = [&](const ColliderRec& c) { return c.desc.enabled && !sweptBody(c); };
    auto sideOf = [&](std::size_t i) {
        const ColliderRec& c = colliders_[i];
        return SweepEntry{c.box, c.desc.group, i, c.desc.trigger, mobile(c)};
    };
    // Each pair is seen from one side `a`: the moving one, or the earlier of
    // two moving ones. False when neither moves.
    auto orient = [](const SweepEntry& p, const SweepEntry& q, const SweepEntry*& a,
                     const SweepEntry*& b) {
        if (!p.mobile && !q.mobile) return false;
        // The choice depends only on the two entries and not on which way round the pair was
        // found, so both ways of searching ask for the same remembered answer.
        const bool pFirst = p.mobile && q.mobile ? p.index < q.index : p.mobile;
        a = pFirst ? &p : &q;
        b = pFirst ? &q : &p;
        return true;
    };
    auto tested = [](const SweepEntry& a, const SweepEntry& b) {
        if (!a.trigger && !b.trigger) return false;
        // A moving volume does not report the static ground or walls it
        // brushes: only moving colliders and other volumes.
        if (a.trigger && !b.trigger && !b.mobile) return false;
        return a.group == 0 || a.group != b.group;
    };
    auto report = [&](const ColliderRec& a, const ColliderRec& b, bool now) {
        // Events from this pass name the lower id first and carry time 1, the end of the step, as
        // no crossing time is known.
        PhysicsId lo = std::min(a.id, b.id), hi = std::max(a.id, b.id);
        glm::vec3 point = geom::closestPoint(b.desc.shape, a.desc.shape.center);
        triggerEvents_.push_back({now ? PhysicsEventKind::TriggerEnter : PhysicsEventKind::TriggerExit,
                                  lo, hi, point, 1.0f});
    };

    auto included = [&](std::size_t i) {
        const ColliderRec& c = colliders_[i];
        return eligible(c) && !std::isnan(c.box.lo.x);  // a NaN box meets nothing
    };
    // The narrow test of a pair whose boxes meet; a new overlap enters.
    auto pair = [&](const SweepEntry& p, const SweepEntry& q) {
        const SweepEntry* ea = nullptr;
        const SweepEntry* eb = nullptr;
        if (!orient(p, q, ea, eb) || !tested(*ea, *eb)) return;
        const ColliderRec& a = colliders_[ea->index];
        const ColliderRec& b = colliders_[eb->index];
        if (!shapesOverlap(a, b)) return;
        const std::uint64_t key = pairKey(a.id, b.id);
        // The pair is kept twice: newTriggerPairs_ also collects the swept pairs and becomes the
        // next step's comparison, while overlapping_ holds this pass's pairs alone for reuse in
        // the next one.
        newTriggerPairs_.push_back(key);
        overlapping_.push_back(key);
        if (!hasKey(triggerPairs_, key)) report(a, b, true);
    };

    // What each collider shows the pair tests, worked out again for those
    // written since the last pass, and whether any of it changed: a pair of
    // two unchanged colliders keeps its answer.
    const std::size_t n = colliders_.size();
    if (allMarked_ || testEveryPair || entries_.size() != n) {
        marked_.resize(n);
        for (std::size_t i = 0; i < n; ++i) marked_[i] = i;
        allMarked_ = false;
    }
    entries_.resize(n);
    changed_.assign(n, 0);
    changedIndex_.clear();
    // Removed ids start the list of changed ones, so remembered pairs that contain them are
    // discarded too.
    changedIds_.swap(removedIds_);
    removedIds_.clear();
    for (std::size_t i : marked_) {
        ColliderRec& c = colliders_[i];
        c.marked = false;
        SweepEntry& e = entries_[i];
        e = sideOf(i);
        e.included = included(i);
        const ColliderRec::Seen now{c.shapeVersion, c.desc.group, e.trigger, e.mobile, e.included};
        const ColliderRec::Seen& was = c.seen;
        // A collider that takes part neither before nor now is not a change, whatever else was
        // written to it, unless its pairs were dropped.
        const bool change =
            c.pairsDropped || now.included != was.included ||
            (now.included && (now.shapeVersion != was.shapeVersion || now.group != was.group ||
                              now.trigger != was.trigger || now.mobile != was.mobile));
        c.seen = now;
        c.pairsDropped = false;
        if (!change) continue;
        changed_[i] = 1;
        changedIds_.push_back(c.id);
        // One that has just stopped taking part is listed by id, to drop its old pairs, but not
        // here, as it has no pairs to test.
        if (e.included) changedIndex_.push_back(i);
    }
    marked_.clear();
    // Every pair again when there is no last answer or much of it changed.
    const bool everyPair = testEveryPair || !overlapKnown_ || changedIndex_.size() * 8 > n;
    overlapKnown_ = true;
    if (!everyPair) {
        std::sort(changedIds_.begin(), changedIds_.end());
        auto isChanged = [&](PhysicsId id) {
            return std::binary_search(changedIds_.begin(), changedIds_.end(), id);
        };
        std::size_t kept = 0;
        for (std::uint64_t key : overlapping_)
            if (!isChanged(static_cast<PhysicsId>(key >> 32)) &&
                !isChanged(static_cast<PhysicsId>(key & 0xffffffffu)))
                overlapping_[kept++] = key;
        overlapping_.resize(kept);
        newTriggerPairs_.insert(newTriggerPairs_.end(), overlapping_.begin(), overlapping_.end());
        // The pairs of each changed collider, each pair once.
        for (std::size_t d : changedIndex_) {
            const SweepEntry& ed = entries_[d];
            for (std::size_t j = 0; j < n; ++j) {
                const SweepEntry& ej = entries_[j];
                if (!boxesMeet(ed.box, ej.box)) continue;  // most fail here
                // If 3 and 7 both changed, the pair is tested at d = 3 and skipped at d = 7.
                if (ej.included && j != d && !(changed_[j] && j < d)) pair(ed, ej);
            }
        }
        // pair() appended the new keys behind the kept ones, which are still in order, so only the
        // tail is sorted before the merge.
        std::sort(overlapping_.begin() + static_cast<std::ptrdiff_t>(kept), overlapping_.end());
        std::inplace_merge(overlapping_.begin(),
                           overlapping_.begin() + static_cast<std::ptrdiff_t>(kept),
                           overlapping_.end());
    } else {
        // Broad phase: the colliders in order of their boxes' low x; a pair can
        // only overlap while the later one starts before the earlier one ends.
        // The order is kept from the last step (the colliders still taking part,
        // then the new ones) and sorted by insertion: it is nearly sorted already.
        inSweep_.assign(n, 0);
        std::size_t kept = 0;
        for (std::size_t i : sweep_) {
            if (!entries_[i].included) continue;
            sweep_[kept++] = i;
            inSweep_[i] = 1;
        }
        sweep_.resize(kept);
        for (std::size_t i = 0; i < n; ++i)
            if (!inSweep_[i] && entries_[i].included) sweep_.push_back(i);
        // Equal starts are ordered by index, which makes the order definite. NaN boxes were left
        // out earlier; they would break this comparison.
        auto before = [&](std::size_t x, std::size_t y) {
            const float lx = colliders_[x].box.lo.x, ly = colliders_[y].box.lo.x;
            return lx < ly || (lx == ly && x < y);
        };
        for (std::size_t k = 1; k < sweep_.size(); ++k) {
            const std::size_t v = sweep_[k];
            std::size_t m = k;
            for (; m > 0 && before(v, sweep_[m - 1]); --m) sweep_[m] = sweep_[m - 1];
            sweep_[m] = v;
        }
        // What the pair tests read, side by side in sweep order.
        sweepEntries_.clear();
        for (std::size_t i : sweep_) sweepEntries_.push_back(entries_[i]);
        overlapping_.clear();
        const SweepEntry* const first = sweepEntries_.data();
        const SweepEntry* const last = first + sweepEntries_.size();
        for (const SweepEntry* pe = first; pe != last; ++pe) {
            const SweepEntry& ep = *pe;
            const float hiX = ep.box.hi.x;
            // The entries are sorted by low x, so the first one that starts beyond hiX ends the
            // search: with hiX = 4, an entry starting at 4.5 rules out all those after it.
            for (const SweepEntry* qe = pe + 1; qe != last && qe->box.lo.x <= hiX; ++qe)
                if (boxesMeet(ep.box, qe->box)) pair(ep, *qe);
        }
        std::sort(overlapping_.begin(), overlapping_.end());
    }
    // Pairs inside at the last step that are still tested and overlap no more
    // (both lists sorted: one walk).
    auto still = overlapping_.begin();
    for (std::uint64_t key : triggerPairs_) {
        while (still != overlapping_.end() && *still < key) ++still;
        if (still != overlapping_.end() && *still == key) continue;
        auto p = colliderIndex_.find(static_cast<PhysicsId>(key >> 32));
        auto q = colliderIndex_.find(static_cast<PhysicsId>(key & 0xffffffffu));
        if (p == colliderIndex_.end() || q == colliderIndex_.end()) continue;
        // triggerPairs_ also holds the pairs of swept spheres, whose exits bodyTriggers() reports;
        // they are skipped here.
        if (!eligible(colliders_[p->second]) || !eligible(colliders_[q->second])) continue;
        const SweepEntry &sp = entries_[p->second], &sq = entries_[q->second];
        const SweepEntry* ea = nullptr;
        const SweepEntry* eb = nullptr;
        if (!orient(sp, sq, ea, eb) || !tested(*ea, *eb)) continue;
        report(colliders_[ea->index], colliders_[eb->index], false);
    }
}

// The returned list belongs to the world and is overwritten by the next step. Both pair lists are
// sorted before they are kept, for the binary searches and walks of that step.
const std::vector<PhysicsEvent>& PhysicsWorld::step(float dt) {
    triggerEvents_.clear();
    collisionEvents_.clear();
    newTriggerPairs_.clear();
    newTouches_.clear();
    for (auto& b : bodies_) stepBody(b, dt);
    overlapTriggers();
    std::sort(newTriggerPairs_.begin(), newTriggerPairs_.end());
    triggerPairs_.swap(newTriggerPairs_);
    touchPairs_.clear();
    for (auto& t : newTouches_) touchPairs_.push_back(t.first);
    std::sort(touchPairs_.begin(), touchPairs_.end());
    sortEvents(triggerEvents_);
    sortEvents(collisionEvents_);
    events_.clear();
    events_.insert(events_.end(), triggerEvents_.begin(), triggerEvents_.end());
    events_.insert(events_.end(), collisionEvents_.begin(), collisionEvents_.end());
    return events_;
}

// Finds the nearest hit on an enabled collider whose layer is in the mask; hit is left untouched
// when there is none. The negated comparison also turns away a NaN distance.
bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers, RayHit& hit) const {
    float len = glm::length(dir);
    if (len <= 0.0f || !(maxDistance > 0.0f)) return false;
    // The default distance can be infinite; without the cap the scaled direction and the path's
    // box would hold infinities or NaN.
    maxDistance = std::min(maxDistance, 1.0e6f);
    glm::vec3 d = dir / len * maxDistance;
    Aabb path = segmentBounds(origin, origin + d, 0.0f);
    float best = 2.0f;
    for (const auto& c : colliders_) {
        if (!c.desc.enabled || (c.desc.trigger && !hitTriggers)) continue;
        // The range check comes before the shift, which is undefined for a negative count or one
        // above 31. Colliders on such layers are not hit even with a full mask.
        if (c.desc.layer < 0 || c.desc.layer > 31 || !(layerMask & (1u << c.desc.layer))) continue;
        if (!c.box.overlaps(path)) continue;
        float tin, tout;
        if (!geom::sweepInterval(c.desc.shape, origin, d, 0.0f, tin, tout)) continue;
        // A ray that starts inside a shape does not hit it.
        if (tin < 0.0f || tin > 1.0f || tin >= best) continue;
        best = tin;
        hit.collider = c.id;
        hit.point = origin + d * tin;
        geom::signedDistance(c.desc.shape, hit.point, &hit.normal);
        // The entry time is a fraction of the whole ray: 0.25 of a distance of 40 is 10.
        hit.distance = tin * maxDistance;
    }
    return best <= 1.0f;
}

}  // namespace mvz
