/*
 * Feeds the bike's state to the rider's animator and pins the rider's hands and feet to points on
 * the bike. Update turns the bike's speed, steering and ground contact into animator parameters;
 * OnAnimatorIK then uses the signed speed left by the last Update to decide which limbs stay
 * attached. Both reach the bike through one cached lookup from myBike.
 */
#include "sdk/bikekit/BikeRiderAnimation.h"

#include "engine/core/Reflection.h"

using namespace engine;

namespace sdk {

KitBike* BikeRiderAnimation::Bike() const {
    Transform* t = myBike.get();
    if (!t) return nullptr;
    // Found once while the bike stays the same: the lookup runs every frame.
    if (t == bikeFor_.get())
        if (KitBike* b = bike_.Get()) return b;
    bikeFor_ = t;
    return bike_.Keep(t->GetComponentInParent<KitBike>());
}

void BikeRiderAnimation::Awake() {
    if (!animator) animator = GetComponent<Animator>();
}

void BikeRiderAnimation::Update() {
    KitBike* bike = Bike();
    if (!bike) return;
    KitBikeState s = bike->KitState();
    // While frozen or crashed, the animator parameters and the fields behind them keep their last
    // values.
    if (s.frozen || s.crash) return;
    Animator* anim = animator.get();
    if (!anim || !anim->enabled()) return;
    float dt = Time::deltaTime;

    // This reads grounded before it is updated below, so the lean also survives the short grace
    // after take-off. Otherwise it returns to upright at 10 per second: from 1 to 0 in a tenth of
    // a second.
    if (s.speed > 50.f && grounded)
        steer = s.steer;
    else
        steer = Mathf::MoveTowards(steer, 0.f, dt * 10.f);

    if (s.grounded) {
        grounded = true;
        groundedTime = 2.f;
    } else {
        // About 0.2 s of grace, so a bump does not throw the rider into the air pose.
        groundedTime = Mathf::MoveTowards(groundedTime, 0.f, dt * 10.f);
        if (groundedTime <= 0.f) grounded = false;
    }

    // Negative only when the bike reports moving backward in gear 0 or below; OnAnimatorIK relies
    // on this sign.
    speed = (s.currentGear <= 0 && s.Backward) ? -s.speed : s.speed;

    anim->SetFloat("speed", speed);
    anim->SetFloat("right", steer);
    anim->SetBool("grounded", grounded);
}

void BikeRiderAnimation::OnAnimatorIK(int /*layer*/) {
    Animator* anim = animator.get();
    if (!anim || !anim->enabled()) return;
    if (KitBike* bike = Bike(); bike && bike->KitState().crash) return;
    if (!ikActive) {
        anim->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.f);
        anim->SetIKRotationWeight(AvatarIKGoal::RightHand, 0.f);
        return;
    }
    anim->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.f);
    anim->SetIKRotationWeight(AvatarIKGoal::RightHand, 1.f);
    anim->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.f);
    anim->SetIKRotationWeight(AvatarIKGoal::LeftHand, 1.f);
    anim->SetIKPositionWeight(AvatarIKGoal::RightFoot, 1.f);
    anim->SetIKRotationWeight(AvatarIKGoal::RightFoot, 1.f);
    anim->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.f);

    // Each point is optional; one that is not set gives its limb no target here.
    if (Transform* t = IKPoints.leftFoot.get()) {
        anim->SetIKPosition(AvatarIKGoal::LeftFoot, t->position());
        anim->SetIKRotation(AvatarIKGoal::LeftFoot, t->rotation());
    }
    if (Transform* t = IKPoints.leftHand.get()) {
        anim->SetIKPosition(AvatarIKGoal::LeftHand, t->position());
        anim->SetIKRotation(AvatarIKGoal::LeftHand, t->rotation());
    }
    // Riding backwards the rider looks back: right hand and foot come free.
    if (speed <= -1.f) return;
    if (Transform* t = IKPoints.rightHand.get()) {
        anim->SetIKPosition(AvatarIKGoal::RightHand, t->position());
        anim->SetIKRotation(AvatarIKGoal::RightHand, t->rotation());
    }
    if (Transform* t = IKPoints.rightFoot.get()) {
        anim->SetIKPosition(AvatarIKGoal::RightFoot, t->position());
        anim->SetIKRotation(AvatarIKGoal::RightFoot, t->rotation());
    }
}

REGISTER_TYPE_AS(BikeRiderAnimation::IKPointsClass, "BikeRiderAnimation.IKPointsClass") {
    FIELDS(rightHand, leftHand, rightFoot, leftFoot);
}

REGISTER_TYPE_AS(BikeRiderAnimation, "BikeRiderAnimation") {
    t.Base<Behaviour>();
    // The running values are registered beside the settings, so they can be reached by name as
    // well.
    FIELDS(ikActive, IKPoints, myBike, animator, steer, speed, groundedTime, grounded);
}

}  // namespace sdk
