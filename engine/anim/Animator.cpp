/*
 * Holds an animator's typed parameters, current state with its running time, and IK targets.
 * Setters go through Writable, which finds or creates a parameter, while getters use Find and
 * change nothing. AnimationSystem calls Step once a frame while the component is enabled; Step
 * advances stateTime and, when ikPass is on, lets the other behaviours on the same object run
 * OnAnimatorIK. No state transitions are evaluated here: currentState changes through Play or
 * through its reflected field.
 */
#include "engine/anim/Animator.h"

#include <exception>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Debug.h"

namespace engine {

REGISTER_TYPE(Animator) {
    t.Base<Behaviour>();
    // As parameters is reflected, a type set there takes precedence over the one a setter asks
    // for.
    FIELDS(controller, speed, applyRootMotion, updateMode, ikPass, parameters, currentState,
           stateTime);
    t.Op("SetFloat", &Animator::SetFloatOp);
    t.Op("GetFloat", &Animator::GetFloatOp);
    t.Op("SetInteger", &Animator::SetIntegerOp);
    t.Op("GetInteger", &Animator::GetIntegerOp);
    t.Op("SetBool", &Animator::SetBoolOp);
    t.Op("GetBool", &Animator::GetBoolOp);
    t.Op("SetTrigger", &Animator::SetTriggerOp);
    t.Op("ResetTrigger", &Animator::ResetTriggerOp);
    t.Op("GetTrigger", &Animator::GetTriggerOp);
    t.Op("Play", &Animator::PlayOp);
    t.Op("SetIKPosition", &Animator::SetIKPosition);
    t.Op("SetIKRotation", &Animator::SetIKRotation);
    t.Op("SetIKPositionWeight", &Animator::SetIKPositionWeight);
    t.Op("SetIKRotationWeight", &Animator::SetIKRotationWeight);
    t.Op("GetIKPosition", &Animator::GetIKPosition);
    t.Op("GetIKPositionWeight", &Animator::GetIKPositionWeight);
    t.Op("GetIKRotationWeight", &Animator::GetIKRotationWeight);
    t.Op("SetLookAtPosition", &Animator::SetLookAtPosition);
    t.Op("lookAtWeight", &Animator::lookAtWeight);
}

using PT = AnimatorControllerParameterType;

AnimatorParameter* Animator::Find(std::string_view name) {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// Returns null after a warning when the name exists with another type, so SetBool on a Float
// parameter leaves its value alone. The pointer goes into the parameters vector and is good only
// until the next parameter is added.
AnimatorParameter* Animator::Writable(std::string_view name, PT type) {
    if (AnimatorParameter* p = Find(name)) {
        if (p->type == type) return p;
        Debug::LogWarning("Animator " + gameObject()->Path() + ": parameter '" + std::string(name) +
                          "' is a " + EnumName(p->type) + ", not a " + EnumName(type));
        return nullptr;
    }
    // The first setter to use an unknown name fixes its type; even ResetTrigger creates the
    // parameter.
    AnimatorParameter p;
    p.name = std::string(name);
    p.type = type;
    parameters.push_back(std::move(p));
    return &parameters.back();
}

void Animator::SetFloat(std::string_view name, float v) {
    if (auto* p = Writable(name, PT::Float)) p->floatValue = v;
}
// Like the other getters, gives the zero value for a missing name or another type, without a
// warning.
float Animator::GetFloat(std::string_view name) const {
    const auto* p = Find(name);
    return p && p->type == PT::Float ? p->floatValue : 0.f;
}
void Animator::SetInteger(std::string_view name, int v) {
    if (auto* p = Writable(name, PT::Int)) p->intValue = v;
}
int Animator::GetInteger(std::string_view name) const {
    const auto* p = Find(name);
    return p && p->type == PT::Int ? p->intValue : 0;
}
void Animator::SetBool(std::string_view name, bool v) {
    if (auto* p = Writable(name, PT::Bool)) p->boolValue = v;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* p = Find(name);
    return p && p->type == PT::Bool && p->boolValue;
}
// Triggers share boolValue with bools but differ in type, so GetBool on a set trigger is still
// false.
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Writable(name, PT::Trigger)) p->boolValue = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Writable(name, PT::Trigger)) p->boolValue = false;
}
bool Animator::GetTrigger(std::string_view name) const {
    const auto* p = Find(name);
    return p && p->type == PT::Trigger && p->boolValue;
}
// Reads and clears in one go, so one SetTrigger is consumed at most once; GetTrigger only looks.
bool Animator::ConsumeTrigger(std::string_view name) {
    auto* p = Find(name);
    if (!p || p->type != PT::Trigger || !p->boolValue) return false;
    p->boolValue = false;
    return true;
}

// Takes the name as it is, with no check against the controller, and restarts the time even when
// that state is already current.
void Animator::Play(std::string_view state) {
    currentState = std::string(state);
    stateTime = 0.f;
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 p) {
    ik_[Slot(goal)].position = p;
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion q) {
    ik_[Slot(goal)].rotation = q;
}
// Weights are clamped to 0..1, so 1.5 is stored as 1; positions and rotations are kept as given.
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float w) {
    ik_[Slot(goal)].positionWeight = Mathf::Clamp01(w);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float w) {
    ik_[Slot(goal)].rotationWeight = Mathf::Clamp01(w);
}
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    lookAt_ = {Mathf::Clamp01(weight), Mathf::Clamp01(bodyWeight), Mathf::Clamp01(headWeight),
               Mathf::Clamp01(eyesWeight), Mathf::Clamp01(clampWeight)};
}

void Animator::Step(float scaledDt, float unscaledDt) {
    // At speed 2 a 0.02 s frame adds 0.04 s. This runs before the IK pass, so callbacks see this
    // frame's time.
    stateTime += (updateMode == UpdateMode::UnscaledTime ? unscaledDt : scaledDt) * speed;
    if (!ikPass) return;
    // Handles: an IK callback may destroy or disable its neighbours, or add components.
    receivers_.clear();
    // The list is gathered before any callback runs, since a callback adding a component could
    // invalidate this loop's iterators. Components added during the pass wait for the next one.
    for (const auto& c : gameObject()->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b != this) receivers_.emplace_back(b);
    for (auto& h : receivers_) {
        Behaviour* b = h.get();
        // Checked right before each call, because an earlier callback may have destroyed or
        // disabled this receiver.
        if (!b || b->isDestroyed() || !b->isActiveAndEnabled()) continue;
        // A callback may also have switched this animator off, which ends the pass for the
        // remaining receivers.
        if (!isActiveAndEnabled()) return;
        GuardCallback(b, "OnAnimatorIK", [&] { b->OnAnimatorIK(0); });
    }
}

void Animator::OnEnable() {
    AnimationSystem::Of(*this).Add(this);
}
// Leaving the list keeps parameters, state and IK targets, so enabling again carries on from the
// same stateTime.
void Animator::OnDisable() {
    AnimationSystem::Of(*this).Remove(this);
}

}  // namespace engine
