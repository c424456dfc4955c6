#pragma once
// The dynamic body of an object (the ball). Its collider is the sphere on the
// same object. Moving the object's transform between steps is a scripted move:
// it keeps the velocity and is swept on the next step, so it cannot pass
// through a thin volume unseen. setPosition() is the jump instead: it crosses
// no volume on its way (the reset to the hand, the ball put in the gloves).
// Rotation is only ever turned by scripts; the world never rotates a body.
// There is no sleeping.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace mvz {

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    Vec3 velocity() const;
    // Ignored while the body is kinematic.
    void setVelocity(Vec3 v);
    float speed() const { return glm::length(velocity()); }

    bool useGravity() const { return desc().useGravity; }
    void setUseGravity(bool on) { desc().useGravity = on; }
    bool isKinematic() const { return desc().kinematic; }
    void setKinematic(bool on) { desc().kinematic = on; }
    float drag() const { return desc().drag; }
    void setDrag(float d) { desc().drag = d < 0.0f ? 0.0f : d; }
    float mass() const { return desc().mass; }
    void setMass(float m) { desc().mass = m > 0.0f ? m : desc().mass; }
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on) { freezeRotation_ = on; }

    // Queued: applied at the start of the next integration, in the next step.
    void addForce(Vec3 f, ForceMode mode = ForceMode::Force);

    Vec3 position() const;
    void setPosition(Vec3 p);  // the non-swept jump
    void movePosition(Vec3 p);  // a swept move, like setting the transform
    Quat rotation() const;
    void setRotation(Quat q);

    PhysicsId physicsId() const { return id_; }

    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Rigidbody>(*this);
    }
    Rigidbody() = default;
    Rigidbody(const Rigidbody& o)
        : Component(o), local_(o.desc()), freezeRotation_(o.freezeRotation_) {}

private:
    friend class Physics;
    BodyDesc& desc();
    const BodyDesc& desc() const;

    BodyDesc local_;  // used until the body joins the world
    PhysicsId id_ = kNoPhysicsId;
    bool freezeRotation_ = true;
    bool jumpPending_ = false;
};

}  // namespace mvz
