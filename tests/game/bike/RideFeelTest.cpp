// The ride-feel goals, for every bike of the catalogue, measured by the ride lab (the same
// manoeuvres `dirtbike ride-test` prints).
#include <gtest/gtest.h>

#include "apps/tools/ridelab/RideLab.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Content.h"
#include "engine/store/Prefs.h"
#include "game/state/CarsData.h"

using namespace engine;

namespace {

class RideFeelTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        Content::SetRoot(DIRTBIKE_CONTENT_DIR);
        Prefs::Reset();
    }
};

}  // namespace

TEST(RideLab, TheCatalogueHasBikesToRide) {
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    EXPECT_EQ(RideLab::CatalogueSize(), 5);
}

TEST_P(RideFeelTest, PullsWithoutWheelspinAndTheEngineRevsInEveryGear) {
    RideLab lab(GetParam());
    SCOPED_TRACE(lab.name());
    RideFeel f;
    lab.Accelerate(f);
    EXPECT_GE(f.zeroTo100, 3.5f);
    EXPECT_LE(f.zeroTo100, 5.0f);
    EXPECT_GT(f.maxRearSlipAfter1s, 0.02f) << "a driven tyre slips a little";
    EXPECT_LT(f.maxRearSlipAfter1s, 0.25f);
    EXPECT_LT(f.longestFlatEngine, 0.5f) << "the engine speed rises between shifts";
    // Up through the gears on the way: at least first to third.
    int highest = 0;
    for (const RideFeel::Sample& s : f.run) highest = std::max(highest, s.gear);
    EXPECT_GE(highest, 3);
}

// The garage shows each bike's top speed and 0-100 km/h time from the catalogue: they are what the
// bike rides, to the figure shown. A retune that moves them fails here with the new figures.
TEST_P(RideFeelTest, TheCatalogueShowsTheFiguresTheBikeRides) {
    RideLab lab(GetParam());
    SCOPED_TRACE(lab.name());
    auto cars = Assets::Load<CarsData>("CarsData.json");
    ASSERT_TRUE(cars);
    const Car* car = cars->Find(GetParam());
    ASSERT_NE(car, nullptr);
    RideFeel f;
    lab.Accelerate(f);
    EXPECT_NEAR(car->topSpeedKmh, f.topKmh, 0.5f)
        << "write the top speed as the ride lab measures it";
    EXPECT_NEAR(car->zeroTo100, f.zeroTo100, 0.05f)
        << "write 0-100 km/h as the ride lab measures it";
}

// Full lock at speed asks more than the tyres hold: the front lets go first and the bike runs
// wide at its limit instead of spinning out, and grips again once straightened.
TEST_P(RideFeelTest, CornersAtOneToOneAndAHalfGRunningWideAndGripsAgain) {
    RideLab lab(GetParam());
    SCOPED_TRACE(lab.name());
    for (float kmh : {50.f, 100.f}) {
        SCOPED_TRACE(kmh);
        RideFeel::Corner c = lab.Corner(kmh);
        EXPECT_GE(c.lateralG, 0.9f);
        EXPECT_LE(c.lateralG, 1.5f);
        EXPECT_TRUE(c.frontSlid) << "full lock is past the tyres' limit";
        EXPECT_EQ(c.firstSlid, "front") << "past the limit the front runs wide, the rear holds";
        EXPECT_LT(c.bodySlip, 10.f) << "pointing where it goes: no spin";
        EXPECT_TRUE(c.regripped);
        EXPECT_TRUE(c.upright);
    }
}

// Keys steer all or nothing: a swerve one way and back at speed, then straight, must not
// build into a weave.
TEST_P(RideFeelTest, KeyboardSteeringSettlesWithoutAWeave) {
    RideLab lab(GetParam());
    SCOPED_TRACE(lab.name());
    RideFeel::Swerve w = lab.Swerve(100.f);
    EXPECT_GT(w.peakYawRate, 0.3f) << "the swerve turned the bike";
    EXPECT_GE(w.settleTime, 0.f) << "the yaw rate calmed down";
    EXPECT_LE(w.settleTime, 1.f);
    EXPECT_LE(w.yawSwings, 2);
    EXPECT_TRUE(w.upright);
}

TEST_P(RideFeelTest, StopsFlysAndClimbs) {
    RideLab lab(GetParam());
    SCOPED_TRACE(lab.name());
    RideFeel f;
    lab.Accelerate(f);
    RideFeel::Stop back = lab.Brake(f.topKmh, true, false);
    EXPECT_GE(back.decelG, 0.8f);
    EXPECT_LE(back.decelG, 1.1f);
    // Lifting the throttle brakes too, clearly, but never harder than the back pedal does.
    RideFeel::Stop coast = lab.Brake(f.topKmh, false, false);
    EXPECT_GT(coast.decelG, 0.5f);
    EXPECT_LE(coast.decelG, back.decelG + 0.03f);
    lab.Ramp(f);
    EXPECT_GT(f.rampKmh, 0.9f * f.topKmh) << "at top speed onto the ramp";
    EXPECT_GE(f.airtime, 1.0f);
    EXPECT_TRUE(f.landedUpright);
    EXPECT_GT(lab.Climb(20.f), 20.f) << "metres up a 20 degree slope from a standstill";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, RideFeelTest, ::testing::Range(0, 5));

// Braking slows the wheels towards a stop and never turns them backwards while the bike still
// rolls forwards; the gearbox shifts down on the way.
TEST(RideLab, BrakingNeverTurnsAWheelBackwards) {
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    struct Case {
        const char* how;
        bool backPedal, handBrake;
    } cases[] = {
        {"back pedal", true, false}, {"hand brake", false, true}, {"coasting", false, false}};
    RideLab lab(2);
    for (const Case& c : cases)
        for (float kmh : {30.f, 70.f, 125.f}) {
            SCOPED_TRACE(std::string(c.how) + " from " + std::to_string(kmh));
            RideFeel::Stop s = lab.Brake(kmh, c.backPedal, c.handBrake);
            EXPECT_NEAR(s.fromKmh, kmh, 2.f);
            EXPECT_FALSE(s.wheelTurnedBack);
            EXPECT_GT(s.distance, 0.5f);
            if (kmh > 60.f) {
                EXPECT_GE(s.downShifts, 1) << "shifts down while slowing";
            }
        }
}
