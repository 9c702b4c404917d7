// The rules the shipped bike rides by, on every catalogue bike as a play scene configures it:
// the brakes with nothing held, the steering lock over speed, and the tyre grip over slip.
#include <algorithm>
#include <cmath>
#include <memory>

#include "BikeFixture.h"
#include "engine/scene/Assets.h"
#include "game/state/BikeSpecificationAsset.h"

using namespace engine;

namespace {

constexpr int kCatalogueBikes = 5;

class ShippedBike : public BikeTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        BikeTest::SetUp();
        Road(-100.f, 2900.f);
        bike = SpawnBike();
        ASSERT_NE(bike, nullptr);
        auto catalogue = Assets::Load<BikeSpecificationAsset>("BikeSpecificationAsset.json");
        ASSERT_NE(catalogue, nullptr);
        specs = catalogue->Find(GetParam());
        ASSERT_NE(specs, nullptr);
        // Copied after creation, as a play scene does.
        bike->CopySpecs(*specs);
    }
    // Makes the body move along its heading at `kmh` this step.
    void Moving(float kmh) {
        bike->myRigidbody->velocity = bike->transform()->forward() * (kmh / 3.6f);
    }
    float FrontAngle() const { return bike->wheels[0].collider->steerAngle; }

    BikeControl* bike = nullptr;
    const Specs* specs = nullptr;
};

}  // namespace

TEST_P(ShippedBike, BrakesWith3000WhenNothingIsHeldOrTheRiderHasNoControl) {
    struct Case {
        const char* what;
        bool control;
        float fwd, back;
        bool handBrake;
        float front, rear;  // brake torque
    } cases[] = {
        {"throttle lifted", true, 0.f, 0.f, false, 3000.f, 3000.f},
        {"no control, everything held", false, 1.f, -1.f, true, 3000.f, 3000.f},
        {"a touch of throttle", true, 0.05f, 0.f, false, 0.f, 0.f},
        {"back pedal", true, 0.f, -1.f, false, 8000.f, 8000.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bike->activeControl = c.control;
        bike->accelFwd = c.fwd;
        bike->accelBack = c.back;
        bike->brake = c.handBrake;
        bike->currentGear = 3;
        Moving(50.f);
        Step();
        EXPECT_FLOAT_EQ(bike->wheels[0].collider->brakeTorque, c.front);
        EXPECT_FLOAT_EQ(bike->wheels[1].collider->brakeTorque, c.rear);
        if (!c.control) {
            EXPECT_FLOAT_EQ(bike->accel, 0.f);
            EXPECT_FALSE(bike->brake);
        }
    }
}

// The front's angle is the rider's steering times the lock over speed: full lock up to a speed of
// maxSteerAngle (the bike's units, 2.7 a metre per second), then the lock divided by how many
// times faster, whichever way the bike slides.
TEST_P(ShippedBike, SteersTheFrontByTheLockOverSpeedForEveryInput) {
    const float lock = bike->wheels[0].maxSteer;
    const float handling = static_cast<float>(specs->Handling);
    EXPECT_FLOAT_EQ(lock, 30.f) << "the template's lock, taken at creation";
    auto expected = [&](float steer, float speed) {
        return steer * lock / std::clamp(speed / handling, 1.f, handling);
    };
    for (float kmh : {10.f, 40.f, 90.f, 120.f})
        for (float input : {1.f, -1.f, 0.5f}) {
            SCOPED_TRACE(std::to_string(kmh) + " km/h, steering " + std::to_string(input));
            bike->steerAmount = input;
            for (int i = 0; i < 25; ++i) {
                Moving(kmh);
                Step();
            }
            EXPECT_FLOAT_EQ(bike->steer, input);
            EXPECT_NEAR(bike->speed, kmh / 3.6f * 2.7f, 0.03f * kmh);
            EXPECT_NEAR(FrontAngle(), expected(input, bike->speed), 1e-4f);
            EXPECT_FLOAT_EQ(bike->wheels[1].collider->steerAngle, 0.f);
        }
    // The figure a rider sees: full right at 90 km/h turns the front right by 30 / (67.5 / H).
    bike->steerAmount = 1.f;
    for (int i = 0; i < 5; ++i) {
        Moving(90.f);
        Step();
    }
    EXPECT_NEAR(FrontAngle(), 30.f * handling / 67.5f, 0.5f);
}

// Ridden, not placed: held at full lock at speed the bike turns hard enough for its tyres to
// slide, and the front keeps the rider's way and the lock's angle all along.
TEST_P(ShippedBike, FullLockAtSpeedNeverTurnsTheFrontAgainstTheRider) {
    const float handling = static_cast<float>(specs->Handling);
    bike->accelFwd = 1.f;
    for (int i = 0; i < 600 && bike->speed < 65.f; ++i) Step();
    ASSERT_GE(bike->speed, 65.f);
    for (float input : {1.f, -1.f}) {
        SCOPED_TRACE(input);
        bike->steerAmount = input;
        bool slid = false;
        for (int i = 0; i < 100; ++i) {
            Step();
            WheelHit hit;
            for (const auto& w : bike->wheels)
                if (w.collider->GetGroundHit(hit) && std::fabs(hit.sidewaysSlip) > 1.f) slid = true;
            const float want = bike->steer * bike->wheels[0].maxSteer /
                               std::clamp(bike->speed / handling, 1.f, handling);
            ASSERT_NEAR(FrontAngle(), want, 1e-4f) << "step " << i;
            // Once the steering has swung over (0.1 a step), the rider's way all along.
            if (i >= 20) {
                ASSERT_GT(FrontAngle() * input, 0.f) << "step " << i;
            }
        }
        EXPECT_TRUE(slid) << "full lock at speed is past the tyres' grip";
    }
}

// Both curves' stiffness read the bike's grip over its slip, front and rear, whatever moves the
// slip (a hand brake with throttle raises it towards slipBrake) or the grip (a boost pad). Each
// wheel reads the slip as it stands at its turn in the step, front first: the rear the step's
// last, the front one between the last step's and this one's.
TEST_P(ShippedBike, TyreStiffnessIsTheGripOverTheSlip) {
    auto step = [&](const char* what) {
        SCOPED_TRACE(what);
        const float before = bike->slip;
        Step();
        const float grip = bike->bikeSetting.stiffness;
        const WheelCollider& rear = *bike->wheels[1].collider;
        EXPECT_FLOAT_EQ(rear.forwardFriction.stiffness, grip / bike->slip);
        EXPECT_FLOAT_EQ(rear.sidewaysFriction.stiffness, grip / bike->slip);
        const WheelCollider& front = *bike->wheels[0].collider;
        const float lo = grip / std::max(before, bike->slip) - 1e-5f;
        const float hi = grip / std::min(before, bike->slip) + 1e-5f;
        EXPECT_FLOAT_EQ(front.sidewaysFriction.stiffness, front.forwardFriction.stiffness);
        EXPECT_GE(front.forwardFriction.stiffness, lo);
        EXPECT_LE(front.forwardFriction.stiffness, hi);
    };
    bike->accelFwd = 1.f;
    Seconds(1.f);
    EXPECT_FLOAT_EQ(bike->bikeSetting.stiffness, specs->RoadGrip);
    step("riding");
    bike->brake = true;
    Seconds(2.f);
    EXPECT_GT(bike->slip, 1.05f) << "throttle against the hand brake loosens the tyres";
    step("hand brake and throttle");
    bike->brake = false;
    bike->bikeSetting.stiffness = 2.5f;
    step("a boost pad's grip");
    // The curves keep their shape; only the stiffness follows the grip.
    const WheelFrictionCurve& side = bike->wheels[1].collider->sidewaysFriction;
    EXPECT_FLOAT_EQ(side.extremumSlip, 2.f);
    EXPECT_FLOAT_EQ(side.extremumValue, 6.f);
    const WheelFrictionCurve& fwd = bike->wheels[1].collider->forwardFriction;
    EXPECT_FLOAT_EQ(fwd.extremumValue, 2.f);
    EXPECT_FLOAT_EQ(fwd.asymptoteValue, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedBike, ::testing::Range(0, kCatalogueBikes));
