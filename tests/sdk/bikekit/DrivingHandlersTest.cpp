/*
 * Checks the rules that turn pedals, steering and boost into bike inputs, and that touch controls,
 * named scripted inputs and whole input records follow the same rules. Boost carries state between
 * calls: a press doubles the speed limit and drives forward, and the release has to undo both
 * without dropping a pedal that is still held. Tests therefore press and release through the same
 * object. The last test covers how the camera finds its bike again after a change of target or a
 * destroyed bike.
 */
#include <gtest/gtest.h>

#include "FakeBike.h"
#include "engine/platform/Debug.h"
#include "sdk/bikekit/BikeAutopilot.h"
#include "sdk/bikekit/BikeCamera.h"
#include "sdk/bikekit/BikeTouchControls.h"

using namespace engine;
using sdk::BikeCamera;
using sdk::DrivingHandlers;

namespace {

class Handlers : public PlayerBikeTest {
  protected:
    void SetUp() override {
        PlayerBikeTest::SetUp();
        // The selected index is static and one test sets it to 1, so it goes back to 0 before each
        // test here.
        FakeSpecs::selected = 0;
    }
};

}  // namespace

TEST_F(Handlers, BoostDoublesTheLimitOnceAndDrivesAsTheForwardPedal) {
    DrivingHandlers h;
    bike->limit = 80.f;
    h.Boost(*bike, true, nullptr);
    EXPECT_FLOAT_EQ(bike->limit, 160.f);
    EXPECT_FLOAT_EQ(bike->accelFwd, 1.f);
    EXPECT_TRUE(bike->shift);
    // The handler remembers that boost is held; without that, a repeated press would take the
    // limit from 160 to 320.
    h.Boost(*bike, true, nullptr);
    EXPECT_FLOAT_EQ(bike->limit, 160.f) << "a second press while held doubles nothing";
}

TEST_F(Handlers, BoostReleaseRestoresTheSelectedBikesTopSpeed) {
    auto specs = std::make_shared<FakeSpecs>();
    specs->topSpeeds = {90.f, 130.f};
    // Selects the second entry, so the release must restore 130 and not the first bike's 90.
    FakeSpecs::selected = 1;
    DrivingHandlers h;
    // With a figure from the specs, the limit from before the press is ignored: the release gives
    // 130, not 500.
    bike->limit = 500.f;  // a boost pad raised it meanwhile
    h.Boost(*bike, true, specs.get());
    h.Boost(*bike, false, specs.get());
    EXPECT_FLOAT_EQ(bike->limit, 130.f);
    EXPECT_FLOAT_EQ(bike->accelFwd, 0.f);
    EXPECT_FALSE(bike->shift);
}

TEST_F(Handlers, BoostReleaseWithoutAFigureGoesBackToTheLimitBeforeThePress) {
    DrivingHandlers h;
    bike->limit = 70.f;
    h.Boost(*bike, true, nullptr);
    // Without specs the limit goes from 70 to 140 and back to the remembered 70.
    h.Boost(*bike, false, nullptr);
    EXPECT_FLOAT_EQ(bike->limit, 70.f);
}

TEST_F(Handlers, BackPedalAlwaysReadsAsBackThrottle) {
    // The sign of the press is dropped, so 1 and -1 both give -1, and 0.5 gives -0.5.
    for (float press : {1.f, -1.f, 0.5f}) {
        DrivingHandlers::AccelBack(*bike, press);
        EXPECT_FLOAT_EQ(bike->accelBack, -std::fabs(press)) << press;
    }
    DrivingHandlers::AccelBack(*bike, 0.f);
    EXPECT_FLOAT_EQ(bike->accelBack, 0.f);
}

TEST_F(Handlers, TouchControlsCombineSteeringAndKeepAHeldPedalThroughABoost) {
    GameObject* cam = GameObject::Create("Camera");
    auto* camera = cam->AddComponent<BikeCamera>();
    camera->target = bike->transform();
    auto* controls = GameObject::Create("Controls")->AddComponent<sdk::BikeTouchControls>();

    controls->PointerDown("left");
    EXPECT_FLOAT_EQ(bike->steerAmount, -1.f);
    controls->PointerDown("right");
    // Left counts as -1 and right as 1, and the held sides are added up. Releasing left then
    // leaves 1, not 0.
    EXPECT_FLOAT_EQ(bike->steerAmount, 0.f) << "both held cancel out";
    controls->PointerUp("left");
    EXPECT_FLOAT_EQ(bike->steerAmount, 1.f);

    controls->PointerDown("forward");
    controls->PointerDown("boost");
    // A boost release by itself sets the throttle to 0, so the controls have to apply the held
    // forward pedal again afterwards.
    controls->PointerUp("boost");
    EXPECT_FLOAT_EQ(bike->accelFwd, 1.f) << "the forward pedal is still held";

    controls->PointerDown("back");
    EXPECT_FLOAT_EQ(bike->accelBack, -1.f);
    controls->PointerDown("brake");
    EXPECT_TRUE(bike->brake);
    controls->PointerDown("booster");
    EXPECT_TRUE(bike->booster);
    controls->PointerDown("jump");
    controls->PointerUp("jump");
    EXPECT_EQ(bike->jumps, 1);

    // Hiding the controls lets go of everything.
    controls->SetEnabled(false);
    EXPECT_FLOAT_EQ(bike->accelFwd, 0.f);
    EXPECT_FLOAT_EQ(bike->accelBack, 0.f);
    EXPECT_FLOAT_EQ(bike->steerAmount, 0.f);
    EXPECT_FALSE(bike->brake);
    EXPECT_FALSE(bike->booster);

    Debug::Clear();
    controls->PointerDown("horn");
    // An unknown control name is logged, with the name in the message.
    EXPECT_TRUE(Debug::Contains("horn"));
}

TEST_F(Handlers, ScenarioInputGoesThroughTheHandlers) {
    EXPECT_EQ(sdk::SetDrivingInput("accelFwd", 0.5f), "");
    EXPECT_FLOAT_EQ(bike->accelFwd, 0.5f);
    // A positive value still arrives as back throttle of -1, since scripted input follows the same
    // pedal rule.
    EXPECT_EQ(sdk::SetDrivingInput("accelBack", 1.f), "");
    EXPECT_FLOAT_EQ(bike->accelBack, -1.f);
    EXPECT_EQ(sdk::SetDrivingInput("steerAmount", -0.25f), "");
    EXPECT_FLOAT_EQ(bike->steerAmount, -0.25f);
    EXPECT_EQ(sdk::SetDrivingInput("brake", 1.f), "");
    EXPECT_TRUE(bike->brake);
    bike->limit = 50.f;
    EXPECT_EQ(sdk::SetDrivingInput("shift", 1.f), "");
    EXPECT_FLOAT_EQ(bike->limit, 100.f);
    // The boost state has to last between separate calls for 0 to bring back 50.
    EXPECT_EQ(sdk::SetDrivingInput("shift", 0.f), "");
    EXPECT_FLOAT_EQ(bike->limit, 50.f);
    EXPECT_NE(sdk::SetDrivingInput("horn", 1.f), "");

    Destroy(bike->gameObject());
    world.Frame(0.02f);
    // Returns an error text instead of touching a bike that is gone.
    EXPECT_NE(sdk::SetDrivingInput("accelFwd", 1.f), "") << "no bike to drive";
}

TEST_F(Handlers, OneDrivingRecordAppliedTheSameWayByEveryDriver) {
    // A held record applied again and again (the window does so every frame) boosts once; the
    // boost's release gives the forward pedal back to a pedal still held.
    sdk::DriveApplier applier;
    bike->limit = 80.f;
    // The steps run in order on one applier, so each starts from the state the last one left. Step
    // 1 doubles 80 to 160 and lets go of the brake, which its record leaves out. Step 4 drops the
    // boost, so the limit returns to 80 while the pedal keeps the throttle at 1. The empty record
    // at the end releases everything.
    struct Step {
        sdk::DriveInput in;
        float accelFwd, limit;
        bool brake;
    } steps[] = {
        {{.accelFwd = 0.5f, .steerAmount = -1, .brake = true}, 0.5f, 80.f, true},
        {{.shift = true}, 1.f, 160.f, false},
        {{.shift = true}, 1.f, 160.f, false},
        {{.accelFwd = 1, .shift = true}, 1.f, 160.f, false},
        {{.accelFwd = 1}, 1.f, 80.f, false},
        {{}, 0.f, 80.f, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        applier.Apply(*bike, steps[i].in);
        EXPECT_FLOAT_EQ(bike->accelFwd, steps[i].accelFwd) << "step " << i;
        EXPECT_FLOAT_EQ(bike->limit, steps[i].limit) << "step " << i;
        EXPECT_EQ(bike->brake, steps[i].brake) << "step " << i;
        // Steering passes straight through, so the expected value is the input itself.
        EXPECT_FLOAT_EQ(bike->steerAmount, steps[i].in.steerAmount) << "step " << i;
    }

    // Scripts name the record's fields, and an unknown name lists them.
    EXPECT_EQ(sdk::SetDrivingInput("horn", 1.f),
              "unknown driving input \"horn\" (accelFwd accelBack steerAmount brake shift)");
    EXPECT_EQ(sdk::SetDrivingInput("steerAmount", 0.5f), "");
    EXPECT_EQ(sdk::SetDrivingInput("accelFwd", 1.f), "");
    EXPECT_FLOAT_EQ(bike->steerAmount, 0.5f) << "the held record keeps earlier inputs";
}

TEST_F(Handlers, KeptBikesAreDroppedWhenTheyGoOrTheTargetChanges) {
    auto* cam = GameObject::Create("Camera")->AddComponent<BikeCamera>();
    cam->target = bike->transform();
    EXPECT_EQ(cam->Bike(), bike);
    EXPECT_EQ(cam->Bike(), bike) << "kept";

    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<FakeBike>();
    cam->target = other->transform();
    EXPECT_EQ(cam->Bike(), second) << "a new target finds its own bike";

    // Removes just the component; its object is still the target, so the lookup finds no bike
    // there and falls back to the player's.
    Destroy(second);
    // The removal takes effect by the end of a frame, so the lookup is tested after one.
    world.Frame(0.02f);
    EXPECT_EQ(cam->Bike(), bike) << "a destroyed bike is not kept: the player's bike serves";
}
