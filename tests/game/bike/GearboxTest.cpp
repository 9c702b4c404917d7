// The engine and gearbox rules of the player's bike, on flat ground.
#include "BikeFixture.h"

using namespace engine;

namespace {

// Checks how the bike picks its gear, drive torque and brake torque, on a straight road with a
// bike already settled. The tests write inputs and engine state straight into the bike's fields,
// run physics steps and read the result back; the one on shift delays calls ShiftUp and ShiftDown
// itself and runs no step. Gear 0 is reverse, 1 to 5 go forward, and shiftDelay is the level time
// before which a gear change is refused. Moving gives only a starting velocity, so it is called
// again before a step that needs a known speed.
class Gearbox : public BikeTest {
  protected:
    void SetUp() override {
        BikeTest::SetUp();
        Road(-100.f, 900.f);
        bike = SpawnBike();
        ASSERT_NE(bike, nullptr);
    }
    // Makes the body move along its heading at `speed` (the bike's units) this step.
    void Moving(float speed) {
        // The bike's units are 2.7 times the body's velocity, so 40 becomes about 14.8 along the
        // heading.
        bike->myRigidbody->velocity = bike->transform()->forward() * (speed / 2.7f);
    }
    BikeControl* bike = nullptr;
};

}  // namespace

TEST_F(Gearbox, FromRestForwardThrottleGoesIntoFirstAtOnce) {
    EXPECT_EQ(bike->currentGear, 0);
    EXPECT_FALSE(bike->NeutralGear) << "automatic gearboxes have no neutral";
    bike->accelFwd = 1.f;
    Step();
    EXPECT_EQ(bike->currentGear, 1);
    EXPECT_NEAR(bike->shiftDelay, Time::timeSinceLevelLoad + 1.f, 0.05f);
}

TEST_F(Gearbox, AChangeInTheLastSecondHoldsTheShift) {
    // A point in time, not a countdown: the first step falls inside the half second and is
    // refused, then the throttle still held makes the shift once it has passed.
    bike->shiftDelay = Time::timeSinceLevelLoad + 0.5f;
    bike->accelFwd = 1.f;
    Step();
    EXPECT_EQ(bike->currentGear, 0);
    Seconds(0.5f);
    EXPECT_EQ(bike->currentGear, 1);
}

TEST_F(Gearbox, BackThrottleInFirstShiftsIntoReverseOnlyWhenAlmostStopped) {
    bike->currentGear = 1;
    bike->accelBack = -1.f;
    // At 20 units the same back throttle that selects reverse at a standstill is taken as braking.
    Moving(20.f);
    Step();
    EXPECT_EQ(bike->currentGear, 1) << "rolling: the back pedal brakes";
    EXPECT_FLOAT_EQ(bike->wheels[1].collider->brakeTorque, bike->bikeSetting.brakePower);

    bike->myRigidbody->velocity = Vector3::zero();
    Step();
    EXPECT_EQ(bike->currentGear, 0);
}

TEST_F(Gearbox, InReverseTheBackThrottleDrivesBackwards) {
    bike->accelBack = -1.f;
    Seconds(3.f);
    EXPECT_EQ(bike->currentGear, 0);
    EXPECT_TRUE(bike->Backward);
    // The dot product with the heading carries the direction: negative means reversing, which the
    // limit check on speed does not show.
    float along = Vector3::Dot(bike->myRigidbody->velocity, bike->transform()->forward());
    EXPECT_LT(along, -1.f) << "moving backwards";
    EXPECT_LE(bike->speed, bike->bikeSetting.LimitBackwardSpeed + 1.f);
}

TEST_F(Gearbox, UpAndDownShiftsFollowTheEngineSpeed) {
    // The first row meets the conditions for an up-shift: high revs, speed, throttle, no brake.
    // The next three each spoil one of them; the rest try low revs and the ends of the gear range.
    struct Case {
        const char* what;
        int gear;
        float rpm, speed, accel;
        bool brake;
        int expected;
    } cases[] = {
        {"revving, moving, throttle: up", 2, 4500, 40, 1, false, 3},
        {"revving but braking: stays", 2, 4500, 40, 1, true, 2},
        {"revving but slow: stays", 2, 4500, 8, 1, false, 2},
        {"revving, no throttle: stays", 2, 4500, 40, 0, false, 2},
        {"lugging in third: down", 3, 1000, 40, 1, false, 2},
        {"lugging in first: stays", 1, 1000, 40, 1, false, 1},
        {"top gear revving: stays", 5, 4500, 40, 1, false, 5},
    };
    for (const Case& c : cases) {
        bike->currentGear = c.gear;
        bike->motorRPM = c.rpm;
        // Clears the wait left by a shift in the row before, which would refuse this row's change.
        bike->shiftDelay = 0.f;
        bike->accelFwd = c.accel;
        bike->brake = c.brake;
        Moving(c.speed);
        Step();
        EXPECT_EQ(bike->currentGear, c.expected) << c.what;
    }
}

TEST_F(Gearbox, ShiftDelaysAndTheManualGearbox) {
    // Automatic: an up-shift blocks changes for 1 s, a down-shift for 0.1 s.
    bike->currentGear = 2;
    bike->ShiftUp();
    EXPECT_EQ(bike->currentGear, 3);
    // Both calls are refused, since the accepted shift moved shiftDelay 1 s ahead and no time
    // passes between them.
    bike->ShiftUp();
    bike->ShiftDown();
    EXPECT_EQ(bike->currentGear, 3);
    // The gear alone would not prove the refusals, as 3 up to 4 and down again is also 3. An
    // accepted down-shift leaves shiftTime at 2, as seen below.
    EXPECT_FLOAT_EQ(bike->shiftTime, 1.f);
    bike->shiftDelay = 0.f;
    bike->ShiftDown();
    EXPECT_EQ(bike->currentGear, 2);
    EXPECT_FLOAT_EQ(bike->shiftTime, 2.f);
    EXPECT_NEAR(bike->shiftDelay, Time::timeSinceLevelLoad + 0.1f, 1e-4f);

    // Manual: reverse and neutral share gear 0.
    bike->bikeSetting.automaticGear = false;
    // Hides the fixture's Step() for the rest of this test, so time stands still and shiftDelay
    // has to be cleared by hand before each change.
    struct Step {
        bool up;
        int gear;
        bool neutral;
    } steps[] = {
        {false, 1, false},  // from 2 down to 1
        {false, 0, true},   // 1 -> neutral
        {false, 0, false},  // neutral -> reverse
        {true, 0, true},    // reverse -> neutral
        {true, 1, false},   // neutral -> first
    };
    for (const Step& s : steps) {
        bike->shiftDelay = 0.f;
        if (s.up)
            bike->ShiftUp();
        else
            bike->ShiftDown();
        EXPECT_EQ(bike->currentGear, s.gear);
        EXPECT_EQ(bike->NeutralGear, s.neutral);
    }
    bike->shiftDelay = 0.f;
    bike->currentGear = 0;
    bike->NeutralGear = false;
    bike->ShiftDown();
    EXPECT_EQ(bike->currentGear, 0) << "nothing below reverse";
    bike->currentGear = 5;
    bike->ShiftUp();
    EXPECT_EQ(bike->currentGear, 5) << "nothing above top gear";
}

TEST_F(Gearbox, EngineSpeedNeverStaysAbove5500) {
    bike->currentGear = 1;
    bike->shiftDelay = 1e9f;  // hold the gear
    bike->motorRPM = 5400.f;
    bike->accelFwd = 1.f;
    bike->wheels[1].collider->rpm = 20000.f;  // a wildly spinning rear wheel
    Step();
    // Going over the limit drops the engine to 5200 instead of holding it at 5500.
    EXPECT_FLOAT_EQ(bike->motorRPM, 5200.f);

    // Full throttle from rest with the wheel free to spin: the cap holds every step.
    bike->transform()->SetPosition({0, 3, 0});
    float highest = 0.f;
    for (int i = 0; i < 200; ++i) {
        Step();
        highest = std::max(highest, bike->motorRPM);
    }
    EXPECT_LE(highest, 5500.f);
    EXPECT_GT(highest, 4000.f);
}

TEST_F(Gearbox, WithoutControlTheBikeCoastsOnA3000Brake) {
    bike->activeControl = false;
    bike->accelFwd = 1.f;
    bike->steerAmount = 1.f;
    bike->brake = true;
    bike->shift = true;
    Moving(30.f);
    Step();
    EXPECT_FLOAT_EQ(bike->accel, 0.f);
    EXPECT_FLOAT_EQ(bike->steer, 0.f);
    EXPECT_FALSE(bike->brake);
    EXPECT_FALSE(bike->shift);
    for (auto& w : bike->wheels) {
        EXPECT_FLOAT_EQ(w.collider->brakeTorque, 3000.f);
        EXPECT_FLOAT_EQ(w.collider->motorTorque, 0.f);
    }
}

TEST_F(Gearbox, TorqueFollowsTheEfficiencyTableAndTheSpeedLimit) {
    bike->currentGear = 2;
    bike->shiftDelay = 1e9f;
    bike->accelFwd = 1.f;
    bike->wantedRPM = 5500.f;
    bike->motorRPM = 1900.f;  // 1805 after this step's blend: entry 7
    bike->wheels[1].collider->motorTorque = 0.f;
    // A wheel at rest adds nothing to the blend, which keeps 95% of the old engine speed: 1900 *
    // 0.95 = 1805.
    bike->wheels[1].collider->rpm = 0.f;
    Moving(30.f);
    Step();
    // motorRPM moved a little this step, staying in entry 7.
    const BikeControl::BikeSetting& s = bike->bikeSetting;
    EXPECT_NEAR(bike->wheels[1].collider->motorTorque,
                s.bikePower * s.gears[2] * bike->efficiencyTable[7], 1e-3f);

    // Over the limit: no drive and a 2000 brake.
    bike->bikeSetting.LimitForwardSpeed = 20.f;
    Moving(30.f);
    Step();
    EXPECT_FLOAT_EQ(bike->wheels[1].collider->motorTorque, 0.f);
    EXPECT_FLOAT_EQ(bike->wheels[1].collider->brakeTorque, 2000.f);
}
