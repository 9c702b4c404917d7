// A simulated body. Its shape is made of the colliders on its object and on children without a body
// of their own; wheel colliders below it carry it on rays. Units: kilograms, metres, seconds,
// radians per second for angular velocity (world axes).
//
// Fields are plain values that the physics step reads and writes: write `velocity` and the step
// uses it; after the step `velocity` holds the simulated value. Moving the object's Transform
// teleports the body at the next step (velocity kept); MovePosition/MoveRotation move a kinematic
// body smoothly (pushing what is in the way) and teleport a dynamic one. Forces gather until the
// next step.
//
// Drag works like the engine players know: each step velocity *= max(0, 1 - drag * dt), the same
// for angular velocity with angularDrag. Angular speed is capped at maxAngularVelocity.
// Rotation constraints act about the body's own axes (see RigidbodyConstraints).
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyState;
}

class Rigidbody : public Behaviour {
    REFLECT_TYPE(Rigidbody)
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.f;
    float drag = 0.f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // In the body's own axes, unscaled, relative to its origin. Worked out from the colliders
    // (volume-weighted) until code or a scene sets it; ResetCenterOfMass goes back to that.
    Vector3 centerOfMass;
    int constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7.f;
    // Mass-normalised kinetic energy below which the body may fall asleep; 0 keeps it awake.
    float sleepThreshold = 0.005f;
    Vector3 velocity;
    Vector3 angularVelocity;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) {
        AddForce({x, y, z}, mode);
    }
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    // The body's placement: its Transform's world pose. Setting it teleports.
    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);

    Vector3 worldCenterOfMass() const;
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 localPoint) const;
    void ResetCenterOfMass();
    // Principal moments about the centre of mass in the body's own axes (from its colliders).
    Vector3 inertiaTensor() const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    void ApplyWake();
    // Gathered until the next step, in world axes.
    Vector3 force_, torque_, impulse_, angularImpulse_, velocityChange_, angularVelocityChange_,
        acceleration_, angularAcceleration_;
    bool hasPending_ = false;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    bool wakeRequest_ = false, sleepRequest_ = false;
    bool comExplicit_ = false;
    std::unique_ptr<physics_detail::BodyState> state_;
};

}  // namespace engine
