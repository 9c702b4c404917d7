/*
 * Checks what BikeRiderAnimation passes from a fake bike to the rider's Animator: parameters on
 * each frame, and IK targets for the hands and feet. The rider and its grip points are children of
 * a bike that stays at the origin, so a point's local height is also its world height. world.Frame
 * runs the whole path; later steps call OnAnimatorIK directly, so that a speed set by hand is the
 * one it sees.
 */
#include <gtest/gtest.h>

#include "FakeBike.h"
#include "sdk/bikekit/BikeRiderAnimation.h"

using namespace engine;
using sdk::BikeRiderAnimation;

namespace {

class Rider : public ::testing::Test {
  protected:
    void SetUp() override {
        world.CreateScene("Test", 0);
        GameObject* b = GameObject::Create("Bike");
        bike = b->AddComponent<FakeBike>();
        GameObject* r = GameObject::Create("Rider");
        r->transform()->SetParent(b->transform());
        animator = r->AddComponent<Animator>();
        rider = r->AddComponent<BikeRiderAnimation>();
        rider->myBike = b->transform();
        // Goes through the addresses of the four slots, so that each limb gets a point of its own.
        for (auto* slot : {&rider->IKPoints.rightHand, &rider->IKPoints.leftHand,
                           &rider->IKPoints.rightFoot, &rider->IKPoints.leftFoot}) {
            GameObject* p = GameObject::Create("Point");
            p->transform()->SetParent(b->transform());
            p->transform()->SetLocalPosition({0.3f, 1.f, 0.5f});
            *slot = p->transform();
        }
    }
    void Frame() { world.Frame(1.f / 60.f); }
    World world;
    FakeBike* bike = nullptr;
    Animator* animator = nullptr;
    BikeRiderAnimation* rider = nullptr;
};

}  // namespace

TEST_F(Rider, FeedsSpeedSteeringAndGroundToTheAnimator) {
    bike->speed = 100.f / 2.7f;  // reads as 100
    bike->steerAmount = 0.5f;
    Frame();
    EXPECT_NEAR(animator->GetFloat("speed"), 100.f, 1e-3f);
    EXPECT_FLOAT_EQ(animator->GetFloat("right"), 0.5f);
    EXPECT_TRUE(animator->GetBool("grounded"));

    // Slow: the lean fades out even while the bike steers.
    bike->speed = 10.f;
    // The steering input is still 0.5 here. The lean must reach exactly 0 within ten frames, not
    // just come near it.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(animator->GetFloat("right"), 0.f);
}

TEST_F(Rider, PinsHandsAndFeetAndFreesTheRightSideRidingBackwards) {
    bike->speed = 20.f;
    Frame();
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.f);
    Vector3 grip = rider->IKPoints.rightHand->position();
    EXPECT_NEAR(animator->GetIKPosition(AvatarIKGoal::RightHand).y, grip.y, 1e-4f);

    // Move the grip target; reversing leaves the right hand where it was last pinned.
    rider->IKPoints.rightHand->SetLocalPosition({0.3f, 2.f, 0.5f});
    // Written to the rider, not the bike, and with no frame in between.
    rider->speed = -5.f;
    rider->OnAnimatorIK(0);
    EXPECT_NEAR(animator->GetIKPosition(AvatarIKGoal::RightHand).y, grip.y, 1e-4f);
    rider->speed = 5.f;
    rider->OnAnimatorIK(0);
    EXPECT_NEAR(animator->GetIKPosition(AvatarIKGoal::RightHand).y, 2.f, 1e-4f);

    // Switching IK off must also release a hand that was pinned a moment ago.
    rider->ikActive = false;
    rider->OnAnimatorIK(0);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.f);
}
