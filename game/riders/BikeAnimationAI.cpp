/*
 * Turns the state of a bike into animator parameters each frame and into hand and foot targets in
 * the IK pass. Awake finds the bike's state component and the rider's animator, and Update smooths
 * steering and ground contact before passing them on. OnAnimatorIK reuses the signed speed that
 * Update stored, so the two share one notion of riding backwards. Both stop while the bike is
 * crashed.
 */
#include "game/riders/BikeAnimationAI.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/state/BikeUpdateStop.h"

using namespace engine;

namespace {

// Below this bike speed the rider does not lean into the steering.
constexpr float kLeanSpeed = 50.f;

}  // namespace

void BikeAnimationAI::Awake() {
    instance = this;
    if (Transform* bike = myBike.get()) {
        // BikeState is not itself looked up as a component, so the behaviours are tried one by one
        // and the first that also is a BikeState is kept.
        for (Behaviour* b : bike->gameObject()->GetComponents<Behaviour>())
            if (dynamic_cast<BikeState*>(b)) {
                BikeScript = b;
                break;
            }
        bikeRigidbody = bike->gameObject()->GetComponent<Rigidbody>();
    }
    if (Transform* rider = player.get()) {
        animator = rider->gameObject()->GetComponent<Animator>();
        myPosition = rider->localPosition();
        myRotation = rider->localRotation();
    }
}

void BikeAnimationAI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Casts afresh from the stored behaviour and gives null when there is none, so callers must test
// the result.
const BikeState* BikeAnimationAI::Bike() const {
    return dynamic_cast<const BikeState*>(BikeScript.get());
}

void BikeAnimationAI::Update() {
    const BikeState* bike = Bike();
    if (!bike || BikeUpdateStop::isStopBikeUpdate || bike->crash) return;
    Animator* anim = animator.get();
    if (!anim || !anim->enabled()) return;
    const float dt = Time::deltaTime;

    // `grounded` is still the previous frame's value here. Otherwise the lean eases out at 10
    // units per second, so a steer of 1 reaches 0 in 0.1 s.
    if (bike->speed > kLeanSpeed && grounded)
        steer = bike->steer;
    else
        steer = Mathf::MoveTowards(steer, 0.f, dt * 10.f);

    // A short hop (about 0.2 s) does not count as leaving the ground.
    if (bike->grounded) {
        grounded = true;
        // The count drains at 10 per second, so 2 lasts 0.2 s, and each touch of the ground
        // refills it.
        groundedTime = 2.f;
    } else {
        groundedTime = Mathf::MoveTowards(groundedTime, 0.f, dt * 10.f);
        if (groundedTime <= 0.f) grounded = false;
    }

    // Reversing shows as a negative speed: 12 becomes -12.
    speed = bike->currentGear <= 0 && bike->Backward ? -bike->speed : bike->speed;

    anim->SetFloat("speed", speed);
    anim->SetFloat("right", steer);
    anim->SetBool("grounded", grounded);
}

// Uses the animator unchecked, so the caller must have tested it. A missing target is skipped.
void BikeAnimationAI::Pin(AvatarIKGoal goal, const Handle<Transform>& target) {
    if (Transform* t = target.get()) {
        animator->SetIKPosition(goal, t->position());
        animator->SetIKRotation(goal, t->rotation());
    }
}

void BikeAnimationAI::OnAnimatorIK(int /*layer*/) {
    Animator* anim = animator.get();
    const BikeState* bike = Bike();
    if (!anim || !anim->enabled() || (bike && bike->crash)) return;
    if (!ikActive) {
        anim->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.f);
        anim->SetIKRotationWeight(AvatarIKGoal::RightHand, 0.f);
        return;
    }
    for (AvatarIKGoal g :
         {AvatarIKGoal::RightHand, AvatarIKGoal::LeftHand, AvatarIKGoal::RightFoot}) {
        anim->SetIKPositionWeight(g, 1.f);
        anim->SetIKRotationWeight(g, 1.f);
    }
    // The left foot stays out of the loop because only its position is weighted here, not its
    // rotation.
    anim->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.f);

    Pin(AvatarIKGoal::LeftFoot, IKPoints.leftFoot);
    Pin(AvatarIKGoal::LeftHand, IKPoints.leftHand);
    // Riding backwards the right hand and foot are let go (the rider looks back over them).
    if (speed <= -1.f) return;
    Pin(AvatarIKGoal::RightHand, IKPoints.rightHand);
    Pin(AvatarIKGoal::RightFoot, IKPoints.rightFoot);
}

REGISTER_TYPE_AS(BikeAnimationAI::IKPointsClass, "BikeAnimationAI.IKPointsClass") {
    FIELDS(rightHand, leftHand, rightFoot, leftFoot);
}

REGISTER_TYPE(BikeAnimationAI) {
    t.Base<Behaviour>();
    t.Static("instance", &BikeAnimationAI::instance);
    FIELDS(animator, ikActive, IKPoints, myBike, player, bikeRigidbody, BikeScript, myPosition,
           myRotation, steer, speed, groundedTime, grounded);
}
