// Plain types shared by the physics components: force modes, constraint flags, the spring and
// friction-curve records of the wheel collider, the surface material, and what ray casts and
// contacts report.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeDecl.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// How AddForce and friends read their argument. Force and Acceleration act over the step;
// Impulse and VelocityChange act at once. Acceleration and VelocityChange ignore mass.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };
REFLECT_ENUM(ForceMode, Force, Impulse, VelocityChange, Acceleration)

// Flags for Rigidbody::constraints, with the values the engine players know (scene files store the
// number). Position flags act along world axes; rotation flags act about the body's OWN axes, so
// FreezeRotationZ on a bike holds its roll whichever way it is heading, while pitch and yaw stay
// free.
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = 14,
        FreezeRotation = 112,
        FreezeAll = 126,
    };
};

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };
REFLECT_ENUM(QueryTriggerInteraction, UseGlobal, Ignore, Collide)

// Suspension spring of a wheel: force per metre, force per metre per second, and the rest point
// along the travel (0 = fully extended, 1 = fully compressed) where the sprung load is carried.
struct JointSpring {
    REFLECT_RECORD(JointSpring)
    float spring = 0.f;
    float damper = 0.f;
    float targetPosition = 0.f;
};

// Tyre grip as a function of slip: rises to the extremum, falls to the asymptote, then stays.
// Values are multiples of the wheel's load; stiffness scales the whole curve.
struct WheelFrictionCurve {
    REFLECT_RECORD(WheelFrictionCurve)
    float extremumSlip = 1.f;
    float extremumValue = 1.f;
    float asymptoteSlip = 2.f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.f;

    // The curve at |slip|, without stiffness: a quadratic rise that meets the extremum with zero
    // slope, a smooth step down to the asymptote, flat after it.
    float Evaluate(float slip) const;
};

// Surface of a collider. Frictions and bounciness of two touching colliders are averaged.
struct PhysicMaterial {
    REFLECT_RECORD(PhysicMaterial)
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.f;
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.f;
    Collider* collider = nullptr;
    // The body the collider belongs to, if any.
    Rigidbody* rigidbody = nullptr;
    // The body's transform when there is a body, else the collider's.
    Transform* transform = nullptr;
    // Triangle of a mesh or terrain collider that was hit, -1 otherwise.
    int triangleIndex = -1;
};

struct ContactPoint {
    Vector3 point;
    // Points away from the other collider, towards the one receiving the callback.
    Vector3 normal;
    // Negative while the two overlap.
    float separation = 0.f;
    // Impulse magnitude the solver applied at this point during the step.
    float impulse = 0.f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive, seen from the receiving side: the fields describe the
// OTHER collider.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // The other body's transform when it has one, else the other collider's.
    Transform* transform = nullptr;
    // Velocity of the other side relative to the receiver at the first contact point, taken before
    // the step resolved the contact (so a ball landing on the ground sees it coming up at it).
    Vector3 relativeVelocity;
    // Total impulse the solver applied to the receiver for this pair during the step.
    Vector3 impulse;
    // Empty for Exit.
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    // Rolling direction and its right-hand side on the ground plane.
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    // Suspension load in newtons.
    float force = 0.f;
    // (ground speed - wheel surface speed) / max(speed, 1 m/s): negative while the tyre spins up
    // under power, positive while braking.
    float forwardSlip = 0.f;
    // Sideways ground speed of the tyre in m/s (positive to the right), the unit of the
    // sideways friction curve's slips.
    float sidewaysSlip = 0.f;
    Collider* collider = nullptr;
};

}  // namespace engine
