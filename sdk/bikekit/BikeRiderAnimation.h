// The player rider's animation: feeds the rider's animator with the bike's speed, steering and
// ground contact, and in the animator's IK pass pins hands and feet to the grips and foot pegs.
// Sits on the rider object, beside its animator.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "sdk/bikekit/KitBike.h"
#include "sdk/bikekit/KitBikeCache.h"

namespace sdk {

class BikeRiderAnimation : public engine::Behaviour {
    REFLECT_TYPE(BikeRiderAnimation)
  public:
    struct IKPointsClass {
        REFLECT_RECORD(IKPointsClass)
        engine::Handle<engine::Transform> rightHand, leftHand, rightFoot, leftFoot;
    };

    bool ikActive = true;
    IKPointsClass IKPoints;
    // The bike whose state the rider follows.
    engine::Handle<engine::Transform> myBike;
    engine::Handle<engine::Animator> animator;
    float steer = 0.f;
    float speed = 0.f;
    float groundedTime = 0.f;
    bool grounded = true;

    void Awake() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;

  private:
    KitBike* Bike() const;
    mutable KitBikeCache bike_;
    mutable engine::Handle<engine::Transform> bikeFor_;
};

}  // namespace sdk
