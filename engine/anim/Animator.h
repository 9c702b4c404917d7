// Drives a character's animation: a controller by name, typed parameters that game code sets and
// the front end reads, a current state, and IK goals. Each frame, after LateUpdate (at frame end,
// see engine/UPDATE_ORDER.md), an enabled animator on an active object moves its state time on
// and calls OnAnimatorIK(0) on the enabled behaviours of its object, in component order; IK
// goals set there are what the front end poses the limbs with.
//
// Parameters: a scene file may declare them ("parameters": [{"name": "Speed", "type": "Float"}]);
// a Set of a name not declared makes it. Setting a parameter through the wrong kind (SetBool on a
// Float) is refused with a warning, as the engine players know. A trigger stays set until
// ResetTrigger or ConsumeTrigger (what a state machine does when it takes the transition).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AvatarIKGoal.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Animator : public Behaviour {
    REFLECT_TYPE(Animator)
  public:
    enum class UpdateMode { Normal, UnscaledTime };

    std::string controller;  // the controller's name; empty for none
    float speed = 1.f;
    bool applyRootMotion = false;
    UpdateMode updateMode = UpdateMode::Normal;
    // Whether OnAnimatorIK is called (the layer's IK pass).
    bool ikPass = true;
    std::vector<AnimatorParameter> parameters;
    std::string currentState;
    // Seconds in the current state, times speed.
    float stateTime = 0.f;

    // ---- parameters
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int v);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool v);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    // True (and the trigger cleared) when it was set.
    bool ConsumeTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }

    // ---- states
    void Play(std::string_view state);

    // ---- IK, by goal; weights are clamped to 0..1
    void SetIKPosition(AvatarIKGoal goal, Vector3 p);
    void SetIKRotation(AvatarIKGoal goal, Quaternion q);
    void SetIKPositionWeight(AvatarIKGoal goal, float w);
    void SetIKRotationWeight(AvatarIKGoal goal, float w);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return ik_[Slot(goal)].position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return ik_[Slot(goal)].rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return ik_[Slot(goal)].positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return ik_[Slot(goal)].rotationWeight; }
    void SetLookAtPosition(Vector3 p) { lookAtPosition_ = p; }
    void SetLookAtWeight(float weight, float bodyWeight = 0.f, float headWeight = 1.f,
                         float eyesWeight = 0.f, float clampWeight = 0.5f);
    Vector3 lookAtPosition() const { return lookAtPosition_; }
    float lookAtWeight() const { return lookAt_[0]; }
    float lookAtBodyWeight() const { return lookAt_[1]; }
    float lookAtHeadWeight() const { return lookAt_[2]; }

    // The frame-end step: state time, then the IK pass. Called by the animation system.
    void Step(float scaledDt, float unscaledDt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Goal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.f;
        float rotationWeight = 0.f;
    };
    static size_t Slot(AvatarIKGoal g) { return static_cast<size_t>(g) & 3u; }
    AnimatorParameter* Find(std::string_view name);
    const AnimatorParameter* Find(std::string_view name) const;
    // The parameter to write, made when missing; null (with a warning) when of another kind.
    AnimatorParameter* Writable(std::string_view name, AnimatorControllerParameterType type);
    // Reflection entry points take their name as text.
    void SetFloatOp(std::string name, float v) { SetFloat(name, v); }
    float GetFloatOp(std::string name) const { return GetFloat(name); }
    void SetIntegerOp(std::string name, int v) { SetInteger(name, v); }
    int GetIntegerOp(std::string name) const { return GetInteger(name); }
    void SetBoolOp(std::string name, bool v) { SetBool(name, v); }
    bool GetBoolOp(std::string name) const { return GetBool(name); }
    void SetTriggerOp(std::string name) { SetTrigger(name); }
    void ResetTriggerOp(std::string name) { ResetTrigger(name); }
    bool GetTriggerOp(std::string name) const { return GetTrigger(name); }
    void PlayOp(std::string state) { Play(state); }

    std::array<Goal, 4> ik_{};
    std::vector<Handle<Behaviour>> receivers_;  // reused every frame
    Vector3 lookAtPosition_;
    std::array<float, 5> lookAt_{0.f, 0.f, 1.f, 0.f, 0.5f};
};
REFLECT_ENUM(Animator::UpdateMode, Normal, UnscaledTime)

}  // namespace engine
