// A component with an enabled switch and lifecycle callbacks; the base of every game script.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
    REFLECT_TYPE(Behaviour)
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle, in the order engine/UPDATE_ORDER.md gives.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnAnimatorIK(int /*layer*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*c*/) {}
    virtual void OnCollisionStay(const Collision& /*c*/) {}
    virtual void OnCollisionExit(const Collision& /*c*/) {}

    // Routines run on this component and end with it, or when its object is deactivated.
    RoutineId StartCoroutine(Routine r);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Delayed calls of a bindable operation by name, in game time.
    void Invoke(std::string_view op, float delay);
    void InvokeRepeating(std::string_view op, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view op);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view op) const;

    // The per-frame callbacks, as bits: the world walks, for each, only the behaviours whose
    // class has it of its own (the values are also REFLECT_TYPE's, in engine/core/TypeDecl.h).
    enum Callback : unsigned {
        kFixedUpdate = 1u,
        kUpdate = 2u,
        kLateUpdate = 4u,
        kApplicationQuit = 8u,
    };

  private:
    friend class World;
    friend class BehaviourList;
    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    unsigned callbacks_ = ~0u;  // which callbacks its class has
    unsigned listed_ = 0;       // the world's lists it is on
    uint64_t order_ = 0;        // creation order in its world
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
inline bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy() && !isDestroyed() &&
           isAwake();
}
}  // namespace engine
