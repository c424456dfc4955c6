#pragma once
// Base of the collider components (plane, box, sphere, capsule). A collider
// takes part in the physics world while its component is enabled and its
// object active; its tag, name and layer are its object's. Colliders whose
// pose is changed by code between steps (batsmen, runner, fielders) take part
// in contacts and triggers like static ones.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"

namespace mvz {

class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on) { isTrigger_ = on; }
    const PhysicMaterial& material() const { return material_; }
    void setMaterial(const PhysicMaterial& m) { material_ = m; }
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c) {
        center_ = c;
        shapeChanged();
    }

    // The body on this object or the nearest parent, if any.
    Rigidbody* attachedRigidbody() const;
    // The world-space shape at the transform's current pose.
    virtual WorldShape worldShape() const = 0;

    PhysicsId physicsId() const { return id_; }

    void Awake() override;
    void OnDestroy() override;

protected:
    Collider() = default;
    Collider(const Collider& o)
        : Component(o), isTrigger_(o.isTrigger_), material_(o.material_), center_(o.center_) {}
    float maxAbsScale() const;
    // Every setter of a value worldShape() reads calls this.
    void shapeChanged() { synced_ = false; }

private:
    friend class Physics;
    bool isTrigger_ = false;
    PhysicMaterial material_{};
    Vec3 center_{0.0f};
    PhysicsId id_ = kNoPhysicsId;
    // The last sync's world shape and group, good while synced_, the transform
    // and those above it unchanged since syncedAt_ and the bodies the same.
    bool synced_ = false;
    std::uint64_t syncedAt_ = 0;
    std::uint64_t syncedBodies_ = 0;
    WorldShape shape_;
    std::uint64_t shapeSerial_ = 0;  // new with every shape_ worked out
    std::uint64_t group_ = 0;
    // What the last sync sent to the world, good while sent_.
    bool sent_ = false;
    bool sentOn_ = false, sentTrigger_ = false;
    int sentLayer_ = 0;
    std::uint64_t sentSerial_ = 0;
    PhysicMaterial sentMaterial_{};
};

}  // namespace mvz
