// Base of every collider. A collider on an object with a Rigidbody, or below one (without a body of
// its own in between), is part of that body's shape; any other collider is static scenery.
// Triggers report overlaps and never push. Colliders join the simulation when they wake (Awake)
// and follow their `enabled` switch and their object's activity from the next physics step on;
// their shape settings and placement are read again whenever they change.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct ColliderState;
struct ShapeSignature;
}  // namespace physics_detail

class Collider : public Behaviour {
    REFLECT_TYPE(Collider)
  public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    PhysicMaterial material;

    // The body this collider moves with, or null for static scenery. Settled at the physics step
    // (or Physics::SyncTransforms) after a change of hierarchy.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as the simulation last saw it; false when it is not in
    // the simulation.
    bool GetBounds(Vector3& min, Vector3& max) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    friend class PhysicsWorld;
    // Wheel colliders cast rays instead of having a shape.
    virtual bool HasShape() const { return true; }
    // Everything the built shape depends on, compared every step to notice edits.
    virtual void Signature(physics_detail::ShapeSignature& s) const = 0;
    // Makes the Bullet shape (into st.shape), scaled by the object's world scale. `movable` says
    // the collider belongs to a body, where only convex shapes are allowed.
    virtual void BuildShape(physics_detail::ColliderState& st, Vector3 scale, bool movable) = 0;
    // Offset of the built shape from the object's origin, in its own axes, scale applied.
    virtual Vector3 ShapeOffset(const physics_detail::ColliderState&, Vector3 /*scale*/) const {
        return {};
    }
    // Volume for sharing a body's mass among its colliders.
    virtual float Volume(Vector3 scale) const = 0;

    std::unique_ptr<physics_detail::ColliderState> state_;
};

}  // namespace engine
