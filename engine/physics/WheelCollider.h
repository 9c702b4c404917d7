// A wheel on rays, for vehicles: put it on a child object of a Rigidbody. Each physics step, before
// the body moves, it casts from the suspension top (the object's position plus `center`) down the
// object's -up by suspensionDistance + radius, and pushes on the body at the ground point:
//
//   suspension  F = sprungMass * g + spring * (compression - targetPosition * suspensionDistance)
//                   + damper * compression speed, never pulling (F >= 0). sprungMass is this
//                   wheel's share of the body's mass, so at rest the wheel sits at targetPosition.
//   tyre        the wheel spins with its own inertia (mass * radius^2 / 2): motorTorque spins it,
//               the ground rolls it, brakeTorque slows its spin towards zero and holds it there
//               (never turning it the other way; a held wheel on the ground sticks until the
//               curve's extremum grip is used up, so a braked vehicle stands on a slope). Along
//               the rolling direction the tyre's force follows the slip ratio (wheel surface
//               speed - ground speed) / max(|either|, 1 m/s) through forwardFriction times
//               stiffness times load, solved implicitly with the body. Sideways it holds up to
//               the sideways curve's value times sidewaysGripScale (less what the rolling force
//               uses, down to half) and slides beyond; sideways slip is the sideways ground speed
//               in m/s. A braked wheel's tyre holds along its rolling direction no more than
//               brakedGripScale of the forward curve (see there).
//               The wheels of a body are solved together, rounds of impulses until they settle.
//
// steerAngle turns the wheel about the object's up axis, in degrees (positive turns right). rpm
// follows the wheel's spin. The wheel collides with nothing else; ray hits ignore triggers, the
// own body and layers that the collision matrix keeps apart from the wheel's layer.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

class WheelCollider : public Collider {
    REFLECT_TYPE(WheelCollider)
  public:
    WheelCollider();

    Vector3 center;
    float radius = 0.5f;
    float mass = 20.f;
    float wheelDampingRate = 0.25f;
    float suspensionDistance = 0.3f;
    // Accepted for scene compatibility; forces act at the ground point.
    float forceAppPointDistance = 0.f;
    JointSpring suspensionSpring{35000.f, 4500.f, 0.5f};
    WheelFrictionCurve forwardFriction{0.4f, 1.f, 0.8f, 0.5f, 1.f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.f, 0.5f, 0.75f, 1.f};
    // The tyre model's sideways scale: how much grip, per unit of load, one unit of the sideways
    // curve's value (times its stiffness) holds. The curve and its stiffness are what a
    // vehicle's own rules write, tuned against other wheels than ours; this says what they mean
    // on this tyre. 1 reads the curve as it stands; a curve whose value is many times the load
    // (a sideways extremum of 6) asks for well under 1 to corner at a tyre's 1 to 1.5 g.
    float sidewaysGripScale = 1.f;
    // The tyre model's braking: while brakeTorque is on, the forward curve's values are read up
    // to this share of its extremum value and no higher. A real tyre brakes hardest at little
    // slip and keeps most of that once it locks; a curve that peaks at twice its sliding value
    // (as a vehicle's rules may write it) would hold a brake just under its peak at that peak
    // and let one just over it lock to half: the same brake would stop the bike twice as hard
    // on a tyre a few percent grippier. Capped at the sliding value, a brake that asks more than
    // the tyre holds locks it at the grip it slides with, whatever the tyre. 1 reads the curve
    // as it stands.
    float brakedGripScale = 1.f;
    float motorTorque = 0.f;
    float brakeTorque = 0.f;
    float steerAngle = 0.f;
    // Revolutions per minute of the wheel; writing it sets the spin.
    float rpm = 0.f;

    bool isGrounded() const { return grounded_; }
    // The share of the body's mass this wheel carries (updated every step).
    float sprungMass() const { return sprungMass_; }
    // Ground contact of the last step; false in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // Where to draw the wheel: centre at the current suspension length, turned by steering and
    // spin.
    void GetWorldPose(Vector3& pos, Quaternion& quat) const;
    // Accepted for compatibility; the wheels are solved once per step.
    void ConfigureVehicleSubsteps(float, int, int) {}

  protected:
    bool HasShape() const override { return false; }
    void Signature(physics_detail::ShapeSignature& s) const override;
    void BuildShape(physics_detail::ColliderState&, Vector3, bool) override {}
    float Volume(Vector3) const override { return 0.f; }

  private:
    friend class PhysicsWorld;
    bool grounded_ = false;
    WheelHit hit_;
    float sprungMass_ = 0.f;
    float compression_ = 0.f;  // from full extension, metres
    float spin_ = 0.f;         // rad/s
    float spinAngle_ = 0.f;    // degrees, for the pose
    float lastRpm_ = 0.f;      // what the step last wrote into rpm
    float lastSlipF_ = 0.f, lastSlipS_ = 0.f;
    bool slidingF_ = false, slidingS_ = false;
    float warmL_ = 0.f, warmS_ = 0.f, warmB_ = 0.f;  // last step's impulses, to start from

    // The pose's turn about one axis, worked out again only when its angle changes: the pose is
    // asked for more often than the steer or the spin moves, and a turn costs a sine and a cosine.
    // The angle's bits are compared, so the turn is always exactly AngleAxis(degrees, axis).
    struct Turn {
        uint32_t bits = 0;
        Quaternion q = Quaternion::identity();
        const Quaternion& About(float degrees, Vector3 axis) {
            if (std::bit_cast<uint32_t>(degrees) != bits) {
                bits = std::bit_cast<uint32_t>(degrees);
                q = Quaternion::AngleAxis(degrees, axis);
            }
            return q;
        }
    };
    mutable Turn steerTurn_, spinTurn_;
};

}  // namespace engine
