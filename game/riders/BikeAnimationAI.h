// The rival's rider: feeds the rider's animator with the bike's speed, steering and ground
// contact, and in the animator's IK pass pins the hands to the handlebar grips and the feet to
// the pegs. The bike is read through the component on it that carries the bike's state (the
// rival's BikeControlAI), so the rider works on any bike driven by the shared mechanics.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeState.h"

class BikeAnimationAI : public engine::Behaviour {
    REFLECT_TYPE(BikeAnimationAI)
  public:
    struct IKPointsClass {
        REFLECT_RECORD(IKPointsClass)
        engine::Handle<engine::Transform> rightHand, leftHand, rightFoot, leftFoot;
    };

    static inline engine::Handle<BikeAnimationAI> instance;
    engine::Handle<engine::Animator> animator;
    bool ikActive = true;
    IKPointsClass IKPoints;
    engine::Handle<engine::Transform> myBike;
    engine::Handle<engine::Transform> player;
    engine::Handle<engine::Rigidbody> bikeRigidbody;
    // The component on `myBike` that carries the bike's state.
    engine::Handle<engine::Behaviour> BikeScript;
    engine::Vector3 myPosition;
    engine::Quaternion myRotation;
    float steer = 0.f;
    float speed = 0.f;
    float groundedTime = 0.f;
    bool grounded = true;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;

  private:
    const BikeState* Bike() const;
    void Pin(engine::AvatarIKGoal goal, const engine::Handle<engine::Transform>& target);
};
