// The rival replaying a recorded ride: every step lands on the recorded sample, the recorded
// inputs drive the shared mechanics (engine, gearbox, wheels, lean) much as they did when
// recorded, the ride running out leaves the rival to physics, and one cursor serves the scene.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "RiderFixture.h"
#include "engine/platform/Input.h"

using namespace engine;

namespace {

struct Recorded {
    std::vector<Mechanics> samples;
    // The recording bike after each step, to hold the replay to.
    std::vector<Vector3> positionAfter;
    std::vector<float> rpmAfter, steerAfter, frontWheelRpmAfter;
    std::vector<int> gearAfter;
};

// Throttle on, a swerve left then right, throttle off: `steps` physics steps from the keyboard.
constexpr int kThrottleSteps = 220;
void Keys(int i) {
    Input::SetAxis("Vertical", i < kThrottleSteps ? 1.f : 0.f);
    Input::SetAxis("Horizontal", i > 80 && i < 95 ? -1.f : (i > 140 && i < 155 ? 1.f : 0.f));
}

Recorded Record(int steps) {
    Recorded out;
    auto w = std::make_unique<RiderWorld>();
    EXPECT_NE(w->SpawnPlayer(), nullptr);
    BikeControlAI* rival = w->SpawnRival();
    if (!rival) return out;
    rival->isRecordPath = true;
    for (int i = 0; i < steps; ++i) {
        Keys(i);
        w->Step();
        out.positionAfter.push_back(rival->myRigidbody->position());
        out.rpmAfter.push_back(rival->motorRPM);
        out.steerAfter.push_back(rival->steer);
        out.gearAfter.push_back(rival->currentGear);
        out.frontWheelRpmAfter.push_back(rival->wheels[0].collider->rpm);
    }
    Input::Reset();
    out.samples = PathRecorder::instance->mechanics;
    return out;
}

}  // namespace

// The body is placed, not solved, so the tyres do not slip: the engine and wheels follow the
// recorded motion rather than the recording's wheel solve. The front wheel rolled freely when
// recorded, so its spin is the measure; the engine's revs, fed by the slipping rear wheel when
// recorded, come within a quarter of their peak.
TEST_F(RiderTest, ReplayFollowsTheRecordingWithin1e4PerSampleAndDrivesTheMechanics) {
    const int steps = 400;
    Recorded rec = Record(steps);
    ASSERT_EQ(rec.samples.size(), static_cast<size_t>(steps)) << "one sample per physics step";
    EXPECT_GT((rec.samples.back().position - rec.samples.front().position).magnitude(), 30.f)
        << "the recorded ride went somewhere";
    float maxX = 0.f;
    for (const Mechanics& m : rec.samples) maxX = std::max(maxX, std::fabs(m.position.x));
    EXPECT_GT(maxX, 0.5f) << "the recorded ride swerved";

    auto w = std::make_unique<RiderWorld>();
    ASSERT_NE(w->SpawnPlayer(), nullptr);
    // Made 3 m off the recorded start: the first sample puts it where the recording began.
    BikeControlAI* rival = w->SpawnRival({3.f, 0.5f, 0.f});
    ASSERT_NE(rival, nullptr);
    PathRecorder::instance->mechanics = rec.samples;
    const float peakRpm = *std::max_element(rec.rpmAfter.begin(), rec.rpmAfter.end());
    float worst = 0.f, worstRpm = 0.f, worstWheel = 0.f;
    int worstAt = -1, topGear = 0, recordedTopGear = 0;
    for (int i = 0; i < steps; ++i) {
        w->Step();
        ASSERT_EQ(PathRecorder::instance->index, i + 1) << "one sample per step, in order";
        if (i + 1 < steps) {
            // Moved during step i onto where the recording bike began step i + 1.
            float d = (rival->myRigidbody->position() - rec.samples[i + 1].position).magnitude();
            if (d > worst) worst = d, worstAt = i;
        }
        EXPECT_NEAR(rival->steer, rec.steerAfter[i], 1e-5f) << "step " << i;
        // Under way and under power: the launch, where the recording's rear wheel spun up in
        // place, is left out, and so is the coast once the throttle closes, where the coasting
        // brake may lock the recording's wheels (a placed wheel rolls with the motion).
        if (i >= 100 && i < kThrottleSteps) {
            worstRpm = std::max(worstRpm, std::fabs(rival->motorRPM - rec.rpmAfter[i]));
            const float wheelRpm = rival->wheels[0].collider->rpm;
            worstWheel =
                std::max(worstWheel, std::fabs(wheelRpm / rec.frontWheelRpmAfter[i] - 1.f));
        }
        topGear = std::max(topGear, rival->currentGear);
        recordedTopGear = std::max(recordedTopGear, rec.gearAfter[i]);
    }
    EXPECT_LE(worst, 1e-4f) << "worst at step " << worstAt;
    EXPECT_LE(worstWheel, 0.1f) << "the front wheel rolls as it rolled when recorded";
    EXPECT_GT(peakRpm, 3000.f) << "the recording revved up";
    EXPECT_LE(worstRpm, 0.25f * peakRpm) << "the engine runs much as it ran when recorded";
    EXPECT_EQ(topGear, recordedTopGear) << "the gearbox went as high";
    EXPECT_EQ(rival->currentGear, rec.gearAfter.back()) << "and came back down";
}

TEST_F(RiderTest, TheRideRunningOutLeavesTheRivalToPhysicsWithItsLastInputs) {
    auto w = std::make_unique<RiderWorld>();
    ASSERT_NE(w->SpawnPlayer(), nullptr);
    BikeControlAI* rival = w->SpawnRival();
    ASSERT_NE(rival, nullptr);
    // A short ride: standing, throttle open, ten samples along the road.
    std::vector<Mechanics> ride(10);
    for (int i = 0; i < 10; ++i) {
        ride[i].accel = 0.8f;
        ride[i].steer = 0.f;
        ride[i].position = {0.f, 0.f, 0.5f * static_cast<float>(i)};
        ride[i].LimitForwardSpeedRecorded = 77.f;
        ride[i].bikeStiffnessRecorded = 1.1f;
    }
    PathRecorder::instance->mechanics = ride;
    w->Step(10);
    EXPECT_EQ(PathRecorder::instance->index, 10);
    EXPECT_FLOAT_EQ(rival->bikeSetting.LimitForwardSpeed, 77.f) << "settings come from the ride";
    EXPECT_FLOAT_EQ(rival->bikeSetting.stiffness, 1.1f);
    w->Step(100);
    EXPECT_EQ(PathRecorder::instance->index, 10) << "no sample past the end of the ride";
    EXPECT_FLOAT_EQ(rival->accel, 0.8f) << "the last throttle stays";
    EXPECT_GT(rival->myRigidbody->position().z, ride.back().position.z + 5.f)
        << "it rode on from the last sample under its own power";
}

TEST_F(RiderTest, AnEmptyRideOrNoPlayerLeavesTheRivalWithoutInput) {
    auto w = std::make_unique<RiderWorld>();
    BikeControlAI* rival = w->SpawnRival();
    ASSERT_NE(rival, nullptr);
    Mechanics open;
    open.accel = 1.f;
    PathRecorder::instance->mechanics.assign(5, open);
    w->Step(20);
    EXPECT_EQ(PathRecorder::instance->index, 0) << "without the player's bike the rival waits";
    ASSERT_NE(w->SpawnPlayer(), nullptr);
    PathRecorder::instance->mechanics.clear();
    w->Step(20);
    EXPECT_EQ(rival->accel, 0.f);
    EXPECT_EQ(PathRecorder::instance->index, 0);
}

// One rival per scene: a second one shares the scene's single cursor, so each takes every other
// sample.
TEST_F(RiderTest, TwoRivalsShareTheOneCursor) {
    auto w = std::make_unique<RiderWorld>();
    ASSERT_NE(w->SpawnPlayer(), nullptr);
    BikeControlAI* first = w->SpawnRival({0.f, 0.5f, 0.f});
    BikeControlAI* second = w->SpawnRival({-8.f, 0.5f, 0.f});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(BikeControlAI::instance.get(), first);
    std::vector<Mechanics> ride(40);
    for (int i = 0; i < 40; ++i) ride[i].position = {0.f, 0.f, static_cast<float>(i)};
    PathRecorder::instance->mechanics = ride;
    w->Step(10);
    EXPECT_EQ(PathRecorder::instance->index, 20) << "two samples used per step";
    // The last samples each took were 18 (first) and 19 (second); each moved onto the next.
    EXPECT_NEAR(first->myRigidbody->position().z, 19.f, 1e-3f);
    EXPECT_NEAR(second->myRigidbody->position().z, 20.f, 1e-3f);
}

// The recorder's camera watches only a recording; a recording starts from an empty list.
TEST_F(RiderTest, TheRecordersCameraAndListFollowTheMode) {
    for (bool recording : {true, false}) {
        auto w = std::make_unique<RiderWorld>();
        ASSERT_NE(w->SpawnPlayer(), nullptr);
        BikeControlAI* rival = w->SpawnRival();
        ASSERT_NE(rival, nullptr);
        PathRecorder* recorder = PathRecorder::instance.get();
        GameObject* cam = GameObject::Create("RecordingCamera");
        recorder->cam = cam;
        rival->isRecordPath = recording;
        recorder->mechanics.assign(3, Mechanics{});
        w->Step(1);
        EXPECT_EQ(cam->activeSelf(), recording) << (recording ? "recording" : "replaying");
        if (recording)
            EXPECT_EQ(recorder->mechanics.size(), 1u) << "the old list cleared, this step added";
        else
            EXPECT_EQ(recorder->index, 1) << "replaying the list";
        PathRecorder::instance = nullptr;
        BikeControlAI::instance = nullptr;
        BikeControl::instance = nullptr;
    }
}
