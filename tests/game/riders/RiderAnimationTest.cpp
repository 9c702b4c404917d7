// The rival's rider: the animator fed with the bike's speed, lean and ground contact, and the
// hands and feet pinned to the grips and pegs through the IK pass.
#include <gtest/gtest.h>

#include "RiderFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/bike/BikeState.h"
#include "game/bike/WheelSkidmarks.h"
#include "game/bike/WheelSkidmarksAI.h"
#include "game/riders/BikeAnimationAI.h"
#include "game/state/BikeUpdateStop.h"

using namespace engine;

namespace {

// A bike whose state the test writes directly.
class StateBike : public Behaviour, public BikeState {
    // The REGISTER_TYPE block below completes this declaration and names Behaviour as the only
    // reflected base, although the class also inherits BikeState.
    REFLECT_TYPE(StateBike)
};

// Builds a rival by hand instead of from a prefab: a StateBike, a rider parented to it with an
// Animator and a BikeAnimationAI, and four points for the grips and pegs. A test writes the bike's
// state, runs frames and reads the result back from the animator.
class RiderAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This flag and the time scale are static, so a value set by an earlier test would still
        // hold here.
        BikeUpdateStop::isStopBikeUpdate = false;
        Time::timeScale = 1.f;
        world.CreateScene("Riders", 0);
        world.MarkLevelLoaded();
        GameObject* bikeGo = GameObject::Create("Rival");
        bike = bikeGo->AddComponent<StateBike>();
        // Each grip or peg is a child of the bike, so moving or turning the bike carries the IK
        // targets along with it.
        auto point = [&](const char* name, Vector3 at) {
            GameObject* go = GameObject::Create(name);
            go->transform()->SetParent(bikeGo->transform(), false);
            go->transform()->SetLocalPosition(at);
            return go->transform();
        };
        GameObject* riderGo = GameObject::Create("Rider");
        // The rider stays inactive while its references are filled in and is switched on only once
        // all of them are set.
        riderGo->SetActive(false);
        riderGo->transform()->SetParent(bikeGo->transform(), false);
        riderGo->transform()->SetLocalPosition({0.f, 0.9f, -0.1f});
        animator = riderGo->AddComponent<Animator>();
        rider = riderGo->AddComponent<BikeAnimationAI>();
        rider->myBike = bikeGo->transform();
        rider->player = riderGo->transform();
        rider->IKPoints.rightHand = point("GripRight", {0.35f, 1.1f, 0.5f});
        rider->IKPoints.leftHand = point("GripLeft", {-0.35f, 1.1f, 0.5f});
        rider->IKPoints.rightFoot = point("PegRight", {0.2f, 0.4f, 0.f});
        rider->IKPoints.leftFoot = point("PegLeft", {-0.2f, 0.4f, 0.f});
        // No frame runs after this, so whatever the first test finds bound has to be in place once
        // activation is done.
        riderGo->SetActive(true);
    }
    // The held-bike test ends with the flag still true; clearing it here keeps it from holding up
    // bikes in other tests.
    void TearDown() override { BikeUpdateStop::isStopBikeUpdate = false; }
    // The fixed step of 0.02 s is what the expected numbers rest on: a fade of 10 a second takes
    // off 0.2 per frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    Vector3 At(const Handle<Transform>& t) const { return t->position(); }

    World world;
    StateBike* bike = nullptr;
    Animator* animator = nullptr;
    BikeAnimationAI* rider = nullptr;
};

}  // namespace

REGISTER_TYPE(StateBike) {
    t.Base<Behaviour>();
}

TEST_F(RiderAnimationTest, TheRiderTakesTheBikeAndItsOwnRestPoseAtCreation) {
    // SetUp sets neither BikeScript nor animator, so the rider must have found both by itself, the
    // bike through what it was given and the animator on its own object.
    EXPECT_EQ(rider->BikeScript.get(), bike);
    EXPECT_EQ(rider->animator.get(), animator);
    EXPECT_EQ(BikeAnimationAI::instance.get(), rider);
    // 0.9 is the height of the local position SetUp gave the rider.
    EXPECT_NEAR(rider->myPosition.y, 0.9f, 1e-6f);
}

// At speed 80 the lean equals the steering after one frame. At 50 or below the steering is ignored
// and the lean drops by 10 * 0.02 = 0.2 per frame: 0.8 becomes 0.6 after one frame, 0.4 after two
// and 0 after four.
TEST_F(RiderAnimationTest, TheLeanFollowsTheSteeringAboveLeaningSpeed) {
    struct Case {
        float speed, steer;
        int frames;
        float right;  // the animator's "right" after those frames, from a lean of 0.8
    } cases[] = {
        {80.f, 0.5f, 1, 0.5f}, {80.f, -1.f, 1, -1.f},
        {40.f, 0.5f, 1, 0.6f},                         // too slow: fades 10 a second towards 0
        {40.f, 0.5f, 4, 0.f},  {50.f, 0.5f, 2, 0.4f},  // the threshold itself is too slow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " steer " << c.steer);
        bike->grounded = true;
        // All rows share one bike, so each first returns to a lean of 0.8; the slow rows' results
        // are counted down from that value.
        bike->speed = 80.f;
        bike->steer = 0.8f;
        Frames(1);
        ASSERT_NEAR(animator->GetFloat("right"), 0.8f, 1e-5f);
        bike->speed = c.speed;
        bike->steer = c.steer;
        Frames(c.frames);
        EXPECT_NEAR(animator->GetFloat("right"), c.right, 1e-4f);
        EXPECT_NEAR(animator->GetFloat("speed"), c.speed, 1e-4f);
    }
}

// With 0.02 s frames, 9 in the air are 0.18 s and still count as grounded, while 10 are 0.2 s and
// do not, so the switch lies between the two.
TEST_F(RiderAnimationTest, AShortHopKeepsTheRiderGroundedAndALongOneDoesNot) {
    struct Case {
        int airFrames;
        bool grounded;
    } cases[] = {{1, true}, {5, true}, {9, true}, {10, false}, {30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.airFrames);
        bike->grounded = true;
        // A frame on the ground ends the previous row's hop. Were the air time to add up, 1, 5 and
        // 9 frames would make 15 and the third row would fail.
        Frames(1);
        bike->grounded = false;
        Frames(c.airFrames);
        EXPECT_EQ(animator->GetBool("grounded"), c.grounded);
    }
    // Airborne, the lean fades even at speed.
    bike->speed = 80.f;
    // The last row left the bike in the air. On the ground, this steering at speed 80 would give a
    // lean of 1.
    bike->steer = 1.f;
    Frames(2);
    EXPECT_NEAR(animator->GetFloat("right"), 0.f, 1e-5f);
}

TEST_F(RiderAnimationTest, HandsAndFeetFollowTheGripsAndPegsAsTheBikeMoves) {
    bike->speed = 60.f;
    // Moved and turned away from where SetUp left it, so goals that were not refreshed this frame
    // cannot match the targets.
    bike->transform()->SetPosition({3.f, 1.f, 20.f});
    bike->transform()->SetRotation(Quaternion::Euler(0.f, 30.f, 10.f));
    Frames(1);
    struct Goal {
        AvatarIKGoal goal;
        const Handle<Transform>& target;
    } goals[] = {{AvatarIKGoal::RightHand, rider->IKPoints.rightHand},
                 {AvatarIKGoal::LeftHand, rider->IKPoints.leftHand},
                 {AvatarIKGoal::RightFoot, rider->IKPoints.rightFoot},
                 {AvatarIKGoal::LeftFoot, rider->IKPoints.leftFoot}};
    for (const Goal& g : goals) {
        SCOPED_TRACE(static_cast<int>(g.goal));
        EXPECT_LT(Vector3::Distance(animator->GetIKPosition(g.goal), At(g.target)), 1e-5f);
        EXPECT_LT(Quaternion::Angle(animator->GetIKRotation(g.goal), g.target->rotation()), 0.01f);
        EXPECT_EQ(animator->GetIKPositionWeight(g.goal), 1.f);
    }
    // Both feet have their position pinned, but only the right one has its rotation weighted; the
    // left foot's goal rotation matches its peg without being applied.
    EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightFoot), 1.f);
    EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftFoot), 0.f) << "left as it was";

    // Reversing: the left side stays pinned, the right hand and foot are let go where they were.
    const Vector3 rightHandBefore = animator->GetIKPosition(AvatarIKGoal::RightHand);
    // Gear 0 together with Backward makes the animator's speed negative: 5 is passed on as -5.
    bike->currentGear = 0;
    bike->Backward = true;
    bike->speed = 5.f;
    bike->transform()->SetPosition({3.f, 1.f, 18.f});
    Frames(1);
    EXPECT_NEAR(animator->GetFloat("speed"), -5.f, 1e-5f);
    EXPECT_LT(Vector3::Distance(animator->GetIKPosition(AvatarIKGoal::LeftHand),
                                At(rider->IKPoints.leftHand)),
              1e-5f);
    EXPECT_LT(Vector3::Distance(animator->GetIKPosition(AvatarIKGoal::RightHand), rightHandBefore),
              1e-5f);
    // The bike went back 2 m, from z 20 to 18, without turning, so the grip is 2 m from the hand
    // that was let go, well over the 1 m asked for.
    EXPECT_GT(Vector3::Distance(animator->GetIKPosition(AvatarIKGoal::RightHand),
                                At(rider->IKPoints.rightHand)),
              1.f);

    // Switching IK off has to bring the weights down to 0, not just stop updating them, or the
    // hand would stay pinned at its last goal.
    rider->ikActive = false;
    Frames(1);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.f);
    EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.f);
}

TEST_F(RiderAnimationTest, ACrashedOrHeldBikeLeavesTheRiderAsItWas) {
    bike->speed = 80.f;
    bike->steer = 0.6f;
    Frames(1);
    for (bool crashed : {true, false}) {
        SCOPED_TRACE(crashed ? "crashed" : "held");
        // Exactly one of the two flags is set in each pass, so each has to freeze the rider by
        // itself.
        bike->crash = crashed;
        BikeUpdateStop::isStopBikeUpdate = !crashed;
        const Vector3 hand = animator->GetIKPosition(AvatarIKGoal::LeftHand);
        // Steering the other way at speed 80 would turn the lean to -0.6 in one frame; a lean
        // still at 0.6 shows that the animator was not fed.
        bike->steer = -0.6f;
        bike->transform()->SetPosition(bike->transform()->position() + Vector3(0.f, 0.f, 5.f));
        Frames(2);
        EXPECT_NEAR(animator->GetFloat("right"), 0.6f, 1e-5f);
        if (crashed) {
            EXPECT_LT(Vector3::Distance(animator->GetIKPosition(AvatarIKGoal::LeftHand), hand),
                      1e-5f);
        }
    }
}

// The rival's wheels carry the rival's own skid-mark feeders, bound to it.
TEST_F(RiderTest, TheRivalsWheelsCarryItsSkidmarkFeeders) {
    RiderWorld w;
    w.Road(-50.f, 200.f);
    BikeControlAI* rival = w.SpawnRival();
    w.Step(2);
    auto feeders = rival->GetComponentsInChildren<WheelSkidmarksAI>();
    ASSERT_EQ(feeders.size(), 2u);
    for (WheelSkidmarksAI* f : feeders) {
        // Both references must lead to this rival, since a feeder bound to another bike would draw
        // marks from the wrong state.
        EXPECT_EQ(f->bike.get(), rival);
        EXPECT_EQ(f->skidCaller.get(), rival->gameObject());
        EXPECT_TRUE(f->wheel_col);
    }
    EXPECT_TRUE(rival->GetComponentsInChildren<WheelSkidmarks>().empty()) << "not the player's";
}

// The rival from its prefab: its rider follows it, hands on the grips, feet on the pegs.
TEST_F(RiderTest, TheRivalPrefabsRiderHoldsItsGripsAndPegs) {
    RiderWorld w;
    w.Road(-50.f, 200.f);
    BikeControlAI* rival = w.SpawnRival();
    w.Step(3);
    auto* rider = rival->GetComponentInChildren<BikeAnimationAI>();
    ASSERT_TRUE(rider);
    EXPECT_EQ(rider->BikeScript.get(), rival);
    Animator* anim = rider->animator.get();
    ASSERT_TRUE(anim);
    struct Goal {
        AvatarIKGoal goal;
        // Paths are looked up from the rival's own transform; the grips sit below the steering
        // part, the pegs directly below the body.
        const char* point;
    } goals[] = {{AvatarIKGoal::RightHand, "Body/Steer/GripR"},
                 {AvatarIKGoal::LeftHand, "Body/Steer/GripL"},
                 {AvatarIKGoal::RightFoot, "Body/PegR"},
                 {AvatarIKGoal::LeftFoot, "Body/PegL"}};
    for (const Goal& g : goals) {
        SCOPED_TRACE(g.point);
        Transform* target = rival->transform()->Find(g.point);
        ASSERT_TRUE(target);
        EXPECT_LT(Vector3::Distance(anim->GetIKPosition(g.goal), target->position()), 1e-3f);
        EXPECT_EQ(anim->GetIKPositionWeight(g.goal), 1.f);
    }
    // The rider reports ground contact under this name, so the prefab's animator has to declare
    // it.
    EXPECT_TRUE(anim->HasParameter("grounded"));
}
