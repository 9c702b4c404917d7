/*
 * Registers the behaviour type and passes its enabled switch, routines and delayed calls on to the
 * current world, which keeps the routines and pending calls. Here only the enabled flag changes.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {

REGISTER_TYPE(Behaviour) {
    t.Base<Component>();
    // The field is what scene files set before anything wakes; scripts switching a live
    // behaviour call SetEnabled, which runs OnEnable/OnDisable.
    t.Field("enabled", &Behaviour::enabled_);
    t.Op("SetEnabled", &Behaviour::SetEnabled);
    t.Op("isActiveAndEnabled", &Behaviour::isActiveAndEnabled);
}

void Behaviour::SetEnabled(bool on) {
    if (on == enabled_) return;
    // Read before the flag changes, since isActiveAndEnabled depends on it. The world hears only
    // of a real change: switching a behaviour on an inactive object sets the flag and nothing
    // more.
    bool wasLive = isActiveAndEnabled();
    enabled_ = on;
    World* w = World::CurrentOrNull();
    if (!w || gameObject() == nullptr) return;
    if (!wasLive && isActiveAndEnabled())
        w->BehaviourEnabled(this);
    else if (wasLive && !on)
        w->BehaviourDisabled(this);
}

RoutineId Behaviour::StartCoroutine(Routine r) {
    return World::Current().StartRoutine(this, std::move(r));
}
void Behaviour::StopCoroutine(RoutineId id) {
    World::Current().StopRoutine(id);
}
void Behaviour::StopAllCoroutines() {
    World::Current().StopRoutines(this);
}

// A rate of 0 marks a single call, so InvokeRepeating with a rate of 0 asks for exactly the same
// thing.
void Behaviour::Invoke(std::string_view op, float delay) {
    World::Current().AddInvoke(this, op, delay, 0.f);
}
void Behaviour::InvokeRepeating(std::string_view op, float delay, float rate) {
    World::Current().AddInvoke(this, op, delay, rate);
}
void Behaviour::CancelInvoke() {
    World::Current().CancelInvokes(this);
}
void Behaviour::CancelInvoke(std::string_view op) {
    World::Current().CancelInvokes(this, op);
}
bool Behaviour::IsInvoking() const {
    return World::Current().HasInvoke(this);
}
bool Behaviour::IsInvoking(std::string_view op) const {
    return World::Current().HasInvoke(this, op);
}

}  // namespace engine
