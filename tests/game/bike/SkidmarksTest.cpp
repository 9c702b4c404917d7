// The skid-mark feeders: a mark only above the slide threshold and only while the wheel is on the
// ground, strips that break and continue, and the player's bike laying them when it slides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BikeFixture.h"
#include "engine/render/SkidMarks.h"
#include "game/bike/WheelSkidmarks.h"
#include "game/bike/WheelSkidmarksAI.h"

using namespace engine;

namespace {

SkidMarks* Strip() {
    return GameObject::Create("Skidmarks")->AddComponent<SkidMarks>();
}

WheelHit HitWithSlip(float slip, Vector3 point = {0, 0, 0}) {
    WheelHit hit;
    hit.point = point;
    hit.normal = Vector3::up();
    hit.sidewaysSlip = slip;
    return hit;
}

}  // namespace

TEST_F(BikeTest, AMarkIsLaidOnlyAboveTheSlideThreshold) {
    struct Case {
        float slip;
        bool laid;
        float intensity;
    } cases[] = {
        {0.f, false, 0.f},   {0.39f, false, 0.f}, {0.4f, false, 0.f},
        {-0.4f, false, 0.f}, {0.5f, true, 0.25f}, {-0.6f, true, 0.3f},
        {1.6f, true, 0.8f},  {3.f, true, 1.f},  // capped at full opacity by the strip
    };
    SkidMarks* strip = Strip();
    auto* feeder = GameObject::Create("Wheel")->AddComponent<WheelSkidmarks>();
    feeder->skidmarks = strip;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slip);
        strip->Clear();
        feeder->lastSkidmark = -1;
        WheelHit hit = HitWithSlip(c.slip);
        int index = feeder->Feed(&hit, Vector3::zero(), 0.02f);
        EXPECT_EQ(index >= 0, c.laid);
        EXPECT_EQ(strip->markCount(), c.laid ? 1 : 0);
        if (c.laid) {
            EXPECT_NEAR(strip->marks()[static_cast<size_t>(index)].intensity, c.intensity, 1e-5f);
        }
    }
}

TEST_F(BikeTest, AMarkIsLaidAheadByTwiceTheBodysTravelInAStepAndContinuesTheStrip) {
    SkidMarks* strip = Strip();
    strip->groundOffset = 0.f;
    auto* feeder = GameObject::Create("Wheel")->AddComponent<WheelSkidmarksAI>();
    feeder->skidmarks = strip;
    WheelHit hit = HitWithSlip(1.f, {1.f, 0.f, 2.f});
    int first = feeder->lastSkidmark = feeder->Feed(&hit, {0.f, 0.f, 10.f}, 0.02f);
    ASSERT_GE(first, 0);
    EXPECT_NEAR(
        Vector3::Distance(strip->marks()[static_cast<size_t>(first)].position, {1.f, 0.f, 2.4f}),
        0.f, 1e-5f);
    hit.point = {1.f, 0.f, 3.f};
    int second = feeder->lastSkidmark = feeder->Feed(&hit, {0.f, 0.f, 10.f}, 0.02f);
    EXPECT_EQ(strip->marks()[static_cast<size_t>(second)].lastIndex, first) << "joined";
    EXPECT_EQ(feeder->Feed(nullptr, {0.f, 0.f, 10.f}, 0.02f), -1) << "no ground hit: no slip";
}

TEST_F(BikeTest, AFeederWithoutAWheelColliderLaysNothing) {
    SkidMarks* strip = Strip();
    auto* feeder = GameObject::Create("Wheel")->AddComponent<WheelSkidmarks>();
    feeder->skidmarks = strip;
    Step(5);
    EXPECT_FALSE(feeder->wheel_col);
    EXPECT_EQ(strip->markCount(), 0);
}

// Hand brake and full lock at speed: the rear slides and marks the road; lifted into the air the
// bike switches its feeders off, which keep their last index and lay nothing.
TEST_F(BikeTest, TheSlidingBikeMarksTheGroundAndNotTheAir) {
    Road(-50.f, 400.f);
    SkidMarks* strip = Strip();
    BikeControl* bike = SpawnBike();
    bike->accelFwd = 1.f;
    Seconds(3.f);
    EXPECT_EQ(strip->markCount(), 0) << "riding straight leaves no marks";
    ASSERT_GT(bike->speed, 40.f);
    bike->brake = true;
    bike->steerAmount = 1.f;
    bike->accelFwd = 0.f;
    Seconds(1.f);
    const int onGround = strip->markCount();
    EXPECT_GT(onGround, 5) << "a hand-brake slide leaves a strip";
    for (const SkidMark& m : strip->marks())
        if (m.used) {
            EXPECT_LT(std::fabs(m.position.y), 0.2f) << "on the road";
        }

    auto feeders = bike->GetComponentsInChildren<WheelSkidmarks>();
    ASSERT_EQ(feeders.size(), 2u) << "one per wheel";
    for (WheelSkidmarks* f : feeders) EXPECT_EQ(f->bike.get(), bike);

    bike->myRigidbody->isKinematic = true;
    bike->transform()->SetPosition(bike->transform()->position() + Vector3(0.f, 20.f, 0.f));
    Step(3);
    for (WheelSkidmarks* f : feeders) EXPECT_FALSE(f->enabled()) << "off in the air";
    const int inAir = strip->markCount();
    int sliding = -1;
    for (WheelSkidmarks* f : feeders) sliding = std::max(sliding, f->lastSkidmark);
    ASSERT_GE(sliding, 0) << "switched off mid-slide";
    Step(20);
    EXPECT_EQ(strip->markCount(), inAir) << "nothing laid while airborne";
    int kept = -1;
    for (WheelSkidmarks* f : feeders) kept = std::max(kept, f->lastSkidmark);
    EXPECT_EQ(kept, sliding) << "the strip's end is kept for the landing";
}

// The strip may come with a scene loaded after the bike: the feeders find it a moment later.
TEST_F(BikeTest, AStripThatArrivesLaterIsFoundAndMarked) {
    Road(-50.f, 400.f);
    BikeControl* bike = SpawnBike();
    bike->accelFwd = 1.f;
    Seconds(3.f);
    SkidMarks* strip = Strip();
    bike->brake = true;
    bike->steerAmount = 1.f;
    bike->accelFwd = 0.f;
    Seconds(1.5f);
    EXPECT_GT(strip->markCount(), 0);
    for (WheelSkidmarks* f : bike->GetComponentsInChildren<WheelSkidmarks>())
        EXPECT_EQ(f->skidmarks.get(), strip);
}
