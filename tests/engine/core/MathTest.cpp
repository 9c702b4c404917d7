/*
 * Checks the scalar, smoothing, rotation and random helpers against values worked out by hand.
 * Rotations are compared by what they do to a vector or by the angle between them, not by their
 * components, because a quaternion and its negative describe the same turn. Fixed seeds make the
 * random cases repeat from run to run.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {
// The tolerance holds for each axis separately, not for the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, ScalarHelpers) {
    // From 350 to 10 degrees the short way is +20, so halfway is 360: LerpAngle does not wrap its
    // result back to 0.
    struct Case {
        const char* what;
        float got, want;
    } cases[] = {
        {"lerp clamps above", Mathf::Lerp(0, 10, 2), 10},
        {"lerp clamps below", Mathf::Lerp(0, 10, -1), 0},
        {"lerp angle goes the short way", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"delta angle wraps", Mathf::DeltaAngle(350, 10), 20},
        {"delta angle negative", Mathf::DeltaAngle(10, 350), -20},
        {"move towards stops at target", Mathf::MoveTowards(0, 1, 5), 1},
        {"move towards steps", Mathf::MoveTowards(0, 10, 3), 3},
        {"repeat wraps negatives", Mathf::Repeat(-1, 5), 4},
        {"repeat wraps", Mathf::Repeat(7.5f, 5), 2.5f},
        {"inverse lerp", Mathf::InverseLerp(2, 4, 3), 0.5f},
        {"sign of zero is one", Mathf::Sign(0), 1},
    };
    for (auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;
}

TEST(Math, SmoothDampReachesTargetWithoutOvershoot) {
    float v = 0, x = 0;
    float maxSeen = 0;
    // 300 steps of 1/60 s are 5 s, many times the smoothing time of 0.3 s. The speed in v is
    // carried from call to call and must not be reset in between.
    for (int i = 0; i < 300; ++i) {
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.f / 60.f);
        maxSeen = std::max(maxSeen, x);
    }
    EXPECT_NEAR(x, 10, 1e-3f);
    EXPECT_LE(maxSeen, 10.f);
}

TEST(Math, EulerAppliesZThenXThenY) {
    // Yaw 90 turns forward to the right; pitch 90 turns forward down.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // Order: roll first, then pitch, then yaw.
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts on a vector first, so roll is written last.
    Quaternion manual = Quaternion::AngleAxis(40, Vector3::up()) *
                        Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(50, Vector3::forward());
    EXPECT_LT(Quaternion::Angle(q, manual), 1e-2f);
}

TEST(Math, EulerAnglesRoundTrip) {
    Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        // Pitch stays short of 90 degrees either way, where yaw and roll would turn about the same
        // axis and could not be told apart.
        Vector3 e{Random::Range(-89.f, 89.f), Random::Range(0.f, 360.f), Random::Range(0.f, 360.f)};
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Math, LookRotationAndFromTo) {
    Vector3 dir = Vector3(1, 2, 3).normalized();
    ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
    Quaternion ft = Quaternion::FromToRotation(Vector3::up(), dir);
    ExpectNear(ft * Vector3::up(), dir);
    // Opposite vectors have a zero cross product and so give no axis; any perpendicular one will
    // do, hence only the result is checked.
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(),
               Vector3::down());
}

TEST(Math, RandomIsSeeded) {
    Random::InitState(42);
    float a = Random::value();
    int b = Random::Range(0, 10);
    Random::InitState(42);
    EXPECT_EQ(a, Random::value());
    EXPECT_EQ(b, Random::Range(0, 10));
    for (int i = 0; i < 1000; ++i) {
        // The upper bound of the integer range is exclusive: 3, 4 or 5.
        int r = Random::Range(3, 6);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 6);
    }
}
