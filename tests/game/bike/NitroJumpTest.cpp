// Nitro, jump and wheelie.
#include "BikeFixture.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

namespace {

// Checks the boost reserve, the jump impulse and the wheelie, on a long road with a separate piece
// of ground under the start that can be tagged as another surface. The tests set inputs or state
// on the bike and then run either physics steps, which burn the reserve and place the wheels, or a
// bare frame, which moves the Wheelie value.
class Nitro : public BikeTest {
  protected:
    void SetUp() override {
        BikeTest::SetUp();
        Road(-20.f, 1400.f);
        ground = Ground({0, 0, 0}, {80, 1, 40}, 0.001f);  // the start, retagged below
        bike = SpawnBike();
        ASSERT_NE(bike, nullptr);
    }
    BikeControl* bike = nullptr;
    GameObject* ground = nullptr;
};

}  // namespace

TEST_F(Nitro, AFullReserveBurnsForTenSecondsAndRearmsAboveTwenty) {
    bike->accelFwd = 1.f;
    Seconds(8.f);  // up to speed in a high gear
    ASSERT_GE(bike->currentGear, 2);
    ASSERT_GT(bike->speed, 50.f);
    ASSERT_FLOAT_EQ(bike->powerShift, 100.f);
    ASSERT_TRUE(bike->shifmotor);

    bike->shift = true;
    int burning = 0;
    // At 10 per second a step of 0.02 s burns 0.2, so 100 lasts 500 steps. The bound of 1000 ends
    // the loop if the reserve never drains.
    while (bike->powerShift > 0.f && burning < 1000) {
        Step();
        ASSERT_TRUE(bike->shifting);
        // The step that empties the reserve is left out of the torque check.
        if (bike->powerShift > 0.f) {
            EXPECT_FLOAT_EQ(bike->curTorque, bike->bikeSetting.shiftPower);
        }
        ++burning;
    }
    EXPECT_NEAR(burning * 0.02f, 10.f, 0.05f) << "10 per second";
    // The step that finds the reserve empty disarms the boost; power goes back to the engine's.
    Step();
    EXPECT_FALSE(bike->shifmotor);
    EXPECT_FLOAT_EQ(bike->curTorque, bike->bikeSetting.bikePower);
    Seconds(1.f);
    EXPECT_FALSE(bike->shifting) << "held boost with an empty reserve does nothing";
    EXPECT_NEAR(bike->powerShift, 5.f, 1e-3f) << "refilling at 5 per second while disarmed";

    bike->shift = false;
    int refill = 0;
    while (!bike->shifmotor && refill < 1000) {
        Step();
        ++refill;
    }
    EXPECT_GT(bike->powerShift, 20.f);
    EXPECT_NEAR(bike->powerShift, 20.f, 0.3f);
    // The 50 steps of the second already waited count too: from 5 to 20 at 0.1 a step takes about
    // 150 more, and 200 * 0.02 = 4 s.
    EXPECT_NEAR((refill + 50) * 0.02f, 4.f, 0.05f) << "re-armed after 4 s of refilling in all";
}

TEST_F(Nitro, BoostNeedsSecondGearAndSpeed) {
    bike->shift = true;
    Step(10);
    EXPECT_FALSE(bike->shifting);
    EXPECT_FLOAT_EQ(bike->powerShift, 100.f);
}

TEST_F(Nitro, AJumpInTheAirStillGivesTheFullImpulse) {
    bike->transform()->SetPosition({0, 20, 0});
    Step(3);
    ASSERT_FALSE(bike->wheels[0].collider->isGrounded());
    ASSERT_FALSE(bike->wheels[1].collider->isGrounded());
    float before = bike->myRigidbody->velocity.y;
    bike->Jump();
    // The jump is measured over one step, so the fall during that step is added back below,
    // leaving JumpForce / mass.
    Step();
    float after = bike->myRigidbody->velocity.y;
    // One step of gravity and the push-down force of a bike in the air, per airborne wheel.
    float fall = (9.81f + 2.f * std::fabs(bike->pushDownForce) / bike->myRigidbody->mass) * 0.02f;
    EXPECT_NEAR(after - before + fall,
                static_cast<float>(bike->bikeSetting.JumpForce) / bike->myRigidbody->mass, 0.05f);
}

TEST_F(Nitro, DuringAWheelieTheFrontWheelHangsAndRaisesNoDust) {
    ground->tag = "dirt";  // a dusty surface in the bike's table
    bike->accelFwd = 1.f;
    Seconds(2.f);
    auto& front = bike->wheels[0];
    ASSERT_TRUE(bike->Particle[0]);
    auto* dust = bike->Particle[0]->GetComponent<ParticleSystem>();
    ASSERT_NE(dust, nullptr);
    EXPECT_TRUE(dust->emission.enabled) << "riding on dirt raises dust";
    EXPECT_EQ(dust->main.startColor, bike->bikeSetting.hitGround[1].brakeColor);

    float travel = bike->bikeWheels.setting.Distance;
    bike->Wheelie = 20.f;  // the physics step comes before the frame's wheelie update
    Step();
    // The collider still reports contact, so the droop and the missing dust come from Wheelie and
    // not from a lost ground hit.
    EXPECT_TRUE(front.collider->isGrounded()) << "the tyre still touches";
    EXPECT_NEAR(front.axle->localPosition().y, front.startPos.y - travel, 1e-5f) << "full droop";
    EXPECT_FALSE(dust->emission.enabled);

    bike->Wheelie = 0.f;
    Step();
    // Under the bike's weight the axle sits above full droop, by more than the 1 mm margin.
    EXPECT_GT(front.axle->localPosition().y, front.startPos.y - travel + 1e-3f)
        << "back on its suspension";
    EXPECT_TRUE(dust->emission.enabled);
    EXPECT_EQ(bike->Particle[0]->name, "WheelParticle");
    EXPECT_EQ(bike->Particle[0]->transform()->parent(), bike->transform());
}

TEST_F(Nitro, TheWheelieRisesWhileBoostingAndSettlesAfter) {
    // Set by hand, as no physics step works them out here. The rise is 30 * 0.01 / 2 = 0.15 from
    // zero.
    bike->shifting = true;
    bike->speed = 100.f;
    // A frame with no physics step: only the visual update runs.
    world.Frame(0.01f);
    EXPECT_NEAR(bike->Wheelie, 30.f * 0.01f / 2.f, 1e-4f);
    bike->shifting = false;
    bike->Wheelie = 10.f;
    world.Frame(0.01f);
    // Settling is faster than rising: 30 * 2 * 0.01 * 1.3 = 0.78 in the same frame time, so 10
    // becomes 9.22.
    EXPECT_NEAR(bike->Wheelie, 10.f - 30.f * 2.f * 0.01f * 1.3f, 1e-4f);
}
