/*
 * Collects what callers ask of a simulated body and holds it for the physics step. Forces add up
 * in one accumulator per mode, move targets and sleep or wake requests wait as flags, and none of
 * these calls changes the Bullet body itself. Awake registers the component with the current
 * world's PhysicsWorld, the destructor unregisters it, and enabling or disabling marks that world
 * dirty. Pose reads and teleports go through the Transform.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/PhysicsInternal.h"

namespace engine {

REGISTER_TYPE(Rigidbody) {
    t.Base<Behaviour>();
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("centerOfMass", &Rigidbody::centerOfMass);
    t.Field("constraints", &Rigidbody::constraints);
    t.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
    t.Field("sleepThreshold", &Rigidbody::sleepThreshold);
    t.Field("velocity", &Rigidbody::velocity);
    t.Field("angularVelocity", &Rigidbody::angularVelocity);
    // AddForce has a second overload taking three floats, so the cast is needed to name the
    // Vector3 one.
    t.Op("AddForce", static_cast<void (Rigidbody::*)(Vector3, ForceMode)>(&Rigidbody::AddForce));
    t.Op("AddRelativeForce", &Rigidbody::AddRelativeForce);
    t.Op("AddTorque", &Rigidbody::AddTorque);
    t.Op("AddRelativeTorque", &Rigidbody::AddRelativeTorque);
    t.Op("AddForceAtPosition", &Rigidbody::AddForceAtPosition);
    t.Op("MovePosition", &Rigidbody::MovePosition);
    t.Op("MoveRotation", &Rigidbody::MoveRotation);
    t.Op("position", &Rigidbody::position);
    t.Op("rotation", &Rigidbody::rotation);
    t.Op("SetPosition", &Rigidbody::SetPosition);
    t.Op("SetRotation", &Rigidbody::SetRotation);
    t.Op("worldCenterOfMass", &Rigidbody::worldCenterOfMass);
    t.Op("GetPointVelocity", &Rigidbody::GetPointVelocity);
    t.Op("ResetCenterOfMass", &Rigidbody::ResetCenterOfMass);
    t.Op("inertiaTensor", &Rigidbody::inertiaTensor);
    t.Op("Sleep", &Rigidbody::Sleep);
    t.Op("WakeUp", &Rigidbody::WakeUp);
    t.Op("IsSleeping", &Rigidbody::IsSleeping);
}

Rigidbody::Rigidbody() : state_(std::make_unique<physics_detail::BodyState>()) {}

Rigidbody::~Rigidbody() {
    // Held here so the physics world outlives its last component's goodbye.
    if (auto w = std::move(state_->world)) w->Unregister(this);
}

void Rigidbody::Awake() {
    if (World* w = World::CurrentOrNull()) PhysicsWorld::Of(*w)->Register(this);
}

void Rigidbody::OnEnable() {
    if (state_->world) state_->world->MarkDirty();
}

void Rigidbody::OnDisable() {
    if (state_->world) state_->world->MarkDirty();
}

// Clears any waiting sleep request, so whichever came last before the step, a Sleep or a call that
// wakes, is the one that counts.
void Rigidbody::ApplyWake() {
    hasPending_ = true;
    wakeRequest_ = true;
    sleepRequest_ = false;
}

// Each mode has its own sum because they differ in whether mass and step length enter; calls in
// the same mode simply add up until the step.
void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            acceleration_ += f;
            break;
        case ForceMode::Impulse:
            impulse_ += f;
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += f;
            break;
    }
    ApplyWake();
}

void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) {
    // The turn to world axes happens now, with the current rotation; turning the object later does
    // not redirect force already gathered.
    AddForce(rotation() * f, mode);
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            torque_ += t;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += t;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += t;
            break;
        case ForceMode::VelocityChange:
            angularVelocityChange_ += t;
            break;
    }
    ApplyWake();
}

void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) {
    AddTorque(rotation() * t, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 p, ForceMode mode) {
    // Mass-free modes become their mass-bound twins, so the lever arm acts through the inertia.
    bool instant = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    // Uses the mass at the time of the call. With mass 2, a VelocityChange of (0, 0, 3) becomes an
    // impulse of (0, 0, 6), and applied 1 m along +x from the centre of mass it adds an angular
    // impulse of (0, -6, 0).
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass;
    Vector3 t = Vector3::Cross(p - worldCenterOfMass(), f);
    if (instant) {
        impulse_ += f;
        angularImpulse_ += t;
    } else {
        force_ += f;
        torque_ += t;
    }
    ApplyWake();
}

// Only stores the target: position() keeps returning the old pose until the Transform itself
// moves, and a second call before the step replaces the first.
void Rigidbody::MovePosition(Vector3 p) {
    movePosition_ = p;
    hasMovePosition_ = true;
    ApplyWake();
}

void Rigidbody::MoveRotation(Quaternion q) {
    moveRotation_ = q.normalized();
    hasMoveRotation_ = true;
    ApplyWake();
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}
Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::SetPosition(Vector3 p) {
    transform()->SetPosition(p);
    // The Transform has already moved at this point; the flag marks the change as a jump.
    state_->teleport = true;
    ApplyWake();
}

void Rigidbody::SetRotation(Quaternion q) {
    transform()->SetRotation(q.normalized());
    state_->teleport = true;
    ApplyWake();
}

// Only rotation and position are applied, not the object's scale, since centerOfMass is kept
// unscaled.
Vector3 Rigidbody::worldCenterOfMass() const {
    return position() + rotation() * centerOfMass;
}

Vector3 Rigidbody::GetPointVelocity(Vector3 p) const {
    // Linear velocity plus the spin's share at that offset: turning at (0, 2, 0) rad/s, a point 3
    // m along +x from the centre of mass gains (0, 0, -6) m/s.
    return velocity + Vector3::Cross(angularVelocity, p - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 lp) const {
    return GetPointVelocity(transform()->TransformPoint(lp));
}

void Rigidbody::ResetCenterOfMass() {
    comExplicit_ = false;
    // Takes the last automatically derived centre at once, so reads before the next step already
    // see it; the dirty flag below requests the compound's update.
    centerOfMass = state_->autoCom;
    state_->compoundDirty = true;
}

Vector3 Rigidbody::inertiaTensor() const {
    return state_->inertia;
}

// Forces gathered so far are not cleared, and any later force, move or teleport before the step
// cancels the request.
void Rigidbody::Sleep() {
    sleepRequest_ = true;
    wakeRequest_ = false;
    hasPending_ = true;
}

void Rigidbody::WakeUp() {
    ApplyWake();
}

bool Rigidbody::IsSleeping() const {
    // Waiting requests answer first, so the result matches the latest call even before the step
    // has acted on it. Without one, a body that is missing or not in the world counts as awake.
    if (sleepRequest_) return true;
    if (wakeRequest_) return false;
    const auto* b = state_->body.get();
    return b && state_->inWorld && b->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace engine
