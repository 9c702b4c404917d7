// Riding the bike: flat out, turning, over a ramp, and on the test track with the autopilot.
#include <cmath>
#include <vector>

#include "BikeFixture.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneLoader.h"
#include "sdk/bikekit/BikeAutopilot.h"

using namespace engine;

namespace {

// A box ramp `length` long rising at `degrees`, starting at `start` on the ground and running
// along `yaw`.
GameObject* Ramp(Vector3 start, float yaw, float degrees, float length, float width = 6.f) {
    // The pitch is negated because a positive turn about x points forward down; Euler(-12, yaw, 0)
    // lifts the far end by 12 degrees.
    Quaternion rot = Quaternion::Euler(-degrees, yaw, 0.f);
    Vector3 fwd = rot * Vector3::forward(), up = rot * Vector3::up();
    // Puts the low edge of the top face exactly at `start`: half the length up the slope, then
    // half the 1 m thickness down along the box's own up. Without the second shift the bike would
    // meet a step. A 10 m ramp at 12 degrees ends 9.8 m ahead and 2.1 m high.
    Vector3 centre = start + fwd * (length * 0.5f) - up * 0.5f;
    GameObject* r = GameObject::Create("Ramp");
    r->tag = "dirt";
    r->transform()->SetPositionAndRotation(centre, rot);
    r->AddComponent<BoxCollider>()->size = {width, 1.f, length};
    return r;
}

// Degrees the nose points above the horizon, negative when it points down, whatever the heading.
// The clamp keeps a rounding error just past 1 from turning asin into NaN.
float Pitch(const BikeControl* b) {
    Vector3 f = b->transform()->forward();
    return std::asin(Mathf::Clamp(f.y, -1.f, 1.f)) * Mathf::Rad2Deg;
}
// Measured from the right axis, so heading and pitch do not show in it. Positive means the right
// side is raised; callers take the absolute value when the side does not matter.
float Roll(const BikeControl* b) {
    Vector3 r = b->transform()->right();
    return std::asin(Mathf::Clamp(r.y, -1.f, 1.f)) * Mathf::Rad2Deg;
}

}  // namespace

TEST_F(BikeTest, FullThrottleOnFlatGroundReachesTopGearsAndTheSpeedLimit) {
    Road(-100.f, 900.f);
    BikeControl* bike = SpawnBike();
    ASSERT_NE(bike, nullptr);
    const float limit = bike->bikeSetting.LimitForwardSpeed;
    bike->accelFwd = 1.f;
    float gear4At = -1.f, nearLimitAt = -1.f, topRpm = 0.f;
    // 600 steps of 0.02 s are 12 s. Counting from 1 makes `t` the time at the end of the step just
    // taken.
    for (int i = 1; i <= 600; ++i) {
        Step();
        float t = i * 0.02f;
        if (i == 1) {
            EXPECT_EQ(bike->currentGear, 1) << "into first on the first step";
        }
        // Keeps the first time only. If gear 4 is not reached the value stays -1, which would pass
        // the upper bound below, so the check for more than 0 has to stand beside it.
        if (gear4At < 0 && bike->currentGear >= 4) gear4At = t;
        if (nearLimitAt < 0 && bike->speed >= 0.9f * limit) nearLimitAt = t;
        topRpm = std::max(topRpm, bike->motorRPM);
    }
    RecordProperty("gear4_seconds", std::to_string(gear4At));
    RecordProperty("ninety_percent_of_limit_seconds", std::to_string(nearLimitAt));
    EXPECT_GT(gear4At, 0.f);
    EXPECT_LT(gear4At, 5.f) << "gear 4 within 5 s";
    EXPECT_GT(nearLimitAt, 0.f);
    EXPECT_LT(nearLimitAt, 9.f) << "90 % of the limit within 9 s";
    EXPECT_LE(topRpm, 5500.f);
    EXPECT_NEAR(bike->speed, limit, 0.1f * limit) << "holds near the limit";
    EXPECT_LT(std::fabs(bike->transform()->position().x), 3.f) << "straight on";
}

TEST_F(BikeTest, SteeringTurnsTheBikeBothWays) {
    for (float dir : {1.f, -1.f}) {
        SCOPED_TRACE(dir);
        Ground({0, 0, 0}, {400, 1, 400});
        BikeControl* bike = SpawnBike();
        bike->accelFwd = 1.f;
        Seconds(2.f);
        bike->steerAmount = dir;
        bike->accelFwd = 0.6f;
        float turned = 0.f, heading = bike->transform()->eulerAngles().y, worstRoll = 0.f;
        // The front turns the rider's way all along, never against a slide.
        float wrongWay = 0.f;
        for (int i = 0; i < 50; ++i) {
            Step();
            // Grows only when the front points against the rider: steering left (dir -1) with the
            // front at +3 degrees gives 3, while -3 degrees gives -3 and leaves it at 0.
            wrongWay = std::max(wrongWay, -dir * bike->wheels[0].collider->steerAngle);
            float now = bike->transform()->eulerAngles().y;
            // Summing the change of each step carries the turn across the 360 degree wrap: from
            // 359 to 1 counts as +2, not -358.
            turned += Mathf::DeltaAngle(heading, now);
            heading = now;
            worstRoll = std::max(worstRoll, std::fabs(Roll(bike)));
        }
        RecordProperty(dir > 0 ? "right_turn_degrees_per_second" : "left_turn_degrees_per_second",
                       std::to_string(std::fabs(turned)));
        // The 50 steps last one second, so the degrees turned are also the recorded rate.
        // Multiplying by `dir` asks for the right side as well as the amount.
        EXPECT_GT(turned * dir, 20.f) << "turned " << turned << " degrees in 1 s";
        EXPECT_LE(wrongWay, 0.f) << "positive steers right";
        EXPECT_LT(worstRoll, 2.f) << "the body stays upright; the lean is visual";
        Destroy(bike->gameObject());
        // Both directions ride in the fixture's one world, so the old ground must go before the
        // next pass lays its own.
        for (auto* g : FindObjectsOfType<BoxCollider>()) Destroy(g->gameObject());
        Step();
        BikeControl::instance = nullptr;
    }
}

TEST_F(BikeTest, ARampJumpLandsOnItsWheels) {
    Ground({0, 0, 200}, {80, 1, 600});
    Ramp({0, 0, 60}, 0.f, 12.f, 10.f);
    BikeControl* bike = SpawnBike();
    bike->accelFwd = 1.f;
    bool flew = false, landed = false;
    float airborne = 0.f, worstRoll = 0.f;
    for (int i = 0; i < 600 && !landed; ++i) {
        Step();
        bool touching =
            bike->wheels[0].collider->isGrounded() || bike->wheels[1].collider->isGrounded();
        // Past z 62 the bike is on the ramp, which starts at 60, so a hop on the way there does
        // not count as flight.
        if (bike->transform()->position().z > 62.f && !touching) {
            flew = true;
            airborne += 0.02f;
        }
        // The lip is near z 69.8; asking for 75 keeps a bounce on the ramp itself from passing as
        // the landing.
        if (flew && touching && bike->transform()->position().z > 75.f) landed = true;
        worstRoll = std::max(worstRoll, std::fabs(Roll(bike)));
    }
    ASSERT_TRUE(flew);
    ASSERT_TRUE(landed);
    RecordProperty("airtime_seconds", std::to_string(airborne));
    EXPECT_GT(airborne, 0.4f);
    // Upright through the landing, and settled on both wheels within two seconds.
    float lowestUp = 1.f;
    // The first second after touchdown is for settling: only uprightness is watched. Wheel contact
    // is counted in the second one, where 35 of 50 steps leaves room for small bounces.
    for (int i = 0; i < 50; ++i) {
        Step();
        lowestUp = std::min(lowestUp, Vector3::Dot(bike->transform()->up(), Vector3::up()));
    }
    int front = 0, rear = 0;
    for (int i = 0; i < 50; ++i) {
        Step();
        front += bike->wheels[0].collider->isGrounded() ? 1 : 0;
        rear += bike->wheels[1].collider->isGrounded() ? 1 : 0;
        lowestUp = std::min(lowestUp, Vector3::Dot(bike->transform()->up(), Vector3::up()));
    }
    RecordProperty("front_grounded_steps_of_50", std::to_string(front));
    RecordProperty("rear_grounded_steps_of_50", std::to_string(rear));
    EXPECT_FALSE(bike->crash);
    EXPECT_GE(front, 35);
    EXPECT_GE(rear, 35);
    // This is the cosine of the tilt from vertical in any direction; 0.95 allows about 18 degrees.
    EXPECT_GT(lowestUp, 0.95f);
    EXPECT_LT(worstRoll, 2.f);
    EXPECT_GT(bike->speed, 30.f) << "rides on after the landing";
}

TEST_F(BikeTest, RollIsHeldAboutTheBikesOwnAxisWhicheverWayItHeads) {
    // At yaw 0 the bike's forward axis is the world's z, so a roll hold tied to the world axis
    // would pass there; yaw 90 tells the two apart.
    for (float yaw : {0.f, 90.f}) {
        SCOPED_TRACE(yaw);
        Quaternion heading = Quaternion::Euler(0, yaw, 0);
        Ground({0, 0, 0}, {400, 1, 400});
        // Turning the offset with the heading keeps the ramp straight ahead: at yaw 90, (0, 0, 40)
        // becomes (40, 0, 0).
        Ramp(heading * Vector3(0, 0, 40), yaw, 10.f, 12.f);
        BikeControl* bike = SpawnBike({0, 0.3f, 0}, yaw);
        // A shove about the bike's own forward axis: it must not tip over.
        bike->myRigidbody->angularVelocity = bike->transform()->forward() * 4.f;
        Step();
        // Left alone, 4 rad/s over one 0.02 s step would roll the bike about 4.6 degrees.
        EXPECT_LT(std::fabs(Roll(bike)), 1.f);
        bike->accelFwd = 1.f;
        float maxPitch = 0.f, maxRoll = 0.f;
        for (int i = 0; i < 300; ++i) {
            Step();
            maxPitch = std::max(maxPitch, Pitch(bike));
            maxRoll = std::max(maxRoll, std::fabs(Roll(bike)));
        }
        EXPECT_GT(maxPitch, 6.f) << "climbs the ramp nose up";
        EXPECT_LT(maxRoll, 2.f) << "never rolls";
        Vector3 travelled = bike->transform()->position();
        EXPECT_GT(Vector3::Dot(travelled, heading * Vector3::forward()), 50.f);
        Destroy(bike->gameObject());
        for (auto* g : FindObjectsOfType<BoxCollider>()) Destroy(g->gameObject());
        Step();
        BikeControl::instance = nullptr;
    }
}

namespace {

// Positions of the bike every step for a ride with steering and a jump, in a world of its own.
std::vector<Vector3> RideInAFreshWorld(int steps) {
    // The world is local and ends with the function, so a second call shares no bodies or contacts
    // with the first.
    World w;
    w.CreateScene("Ride", 0);
    GameObject* g = GameObject::Create("Ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->size = {400, 1, 400};
    Ramp({0, 0, 50}, 0.f, 10.f, 8.f, 40.f);
    GameObject* go = Prefabs::Instantiate("Bike");
    go->transform()->SetPosition({0, 0.3f, 0});
    auto* bike = go->GetComponent<BikeControl>();
    std::vector<Vector3> out;
    for (int i = 0; i < steps; ++i) {
        bike->accelFwd = i < 200 ? 1.f : 0.5f;
        // Swaps sides every 50 steps, one second: 0.4 for steps 0 to 49, -0.4 for 50 to 99, and so
        // on.
        bike->steerAmount = (i / 50) % 2 == 0 ? 0.4f : -0.4f;
        if (i == 150) bike->Jump();
        w.Frame(0.02f);
        out.push_back(bike->transform()->position());
    }
    return out;
}

}  // namespace

TEST_F(BikeTest, TheSameInputsGiveTheSamePositionsStepForStep) {
    std::vector<Vector3> first = RideInAFreshWorld(400);
    // The static pointer outlives the first ride's world, so it is cleared before the second bike
    // is created.
    BikeControl::instance = nullptr;
    std::vector<Vector3> second = RideInAFreshWorld(400);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "step " << i;
    // Two bikes that stood still would match as well; this proves there was motion to compare.
    EXPECT_GT(Vector3::Distance(first.front(), first.back()), 25.f) << "it did ride";
}

TEST_F(BikeTest, TheAutopilotRidesTheTestTrackPastTheRamp) {
    auto loaded = SceneLoader::LoadScene("TestTrack", *world.activeScene());
    ASSERT_TRUE(loaded.ok);
    BikeControl* bike = BikeControl::instance.get();
    ASSERT_NE(bike, nullptr);
    ASSERT_EQ(sdk::BikeAutopilot::Engage(true), "");
    GameObject* ramp = GameObject::Find("Ramp");
    ASSERT_NE(ramp, nullptr);
    float slowest = 1e9f;  // km/h
    for (int i = 0; i < 20 * 50; ++i) {
        Step();
        // The first ten seconds are left out as run-up. Bike speed is 2.7 units per m/s, so 60
        // units is 22.2 m/s, or 80 km/h.
        if (i > 10 * 50) slowest = std::min(slowest, bike->speed / 2.7f * 3.6f);
    }
    RecordProperty("z_after_20_seconds", std::to_string(bike->transform()->position().z));
    EXPECT_GT(bike->transform()->position().z, ramp->transform()->position().z + 10.f);
    EXPECT_GT(Vector3::Dot(bike->transform()->up(), Vector3::up()), 0.95f) << "upright";
    EXPECT_GE(bike->currentGear, 3);
    EXPECT_GT(slowest, 80.f) << "kept up speed through the second half";
    EXPECT_FALSE(bike->crash);
}

TEST_F(BikeTest, LandingSlightlySidewaysStraightensOut) {
    // Dropped from a metre up at speed, drifting sideways as after a crooked jump: the tyres must
    // take the drift out and let the bike ride on along its heading, not kick it into a spin.
    for (float drift : {2.f, -4.f, 6.f}) {
        SCOPED_TRACE(drift);
        Road(-50.f, 400.f);
        BikeControl* bike = SpawnBike({0, 1.5f, 0}, 0.f, false);
        auto* rb = bike->GetComponent<Rigidbody>();
        ASSERT_NE(rb, nullptr);
        // In first, as after the ride up to the jump (the gearbox leaves gear 0 only below
        // speed 5, and its reverse drive would brake a bike dropped in at speed).
        bike->currentGear = 1;
        // Nose up, so the rear wheel lands alone first and carries the whole drift.
        bike->transform()->SetRotation(Quaternion::Euler(-12.f, 0.f, 0.f));
        Step();
        // Set after the step above, so the fall starts with exactly this velocity. The bike heads
        // along z, which makes x the sideways drift; 15 m/s forward is 40.5 in the bike's units.
        rb->velocity = {drift, -3.f, 15.f};
        bike->accelFwd = 0.5f;
        bool landed = false;
        for (int i = 0; i < 100; ++i) {
            Step();
            // Latches on the first touch, but the loop runs its full two seconds, so the checks
            // below see the bike after the landing has played out.
            landed = landed || bike->wheels[0].collider->isGrounded() ||
                     bike->wheels[1].collider->isGrounded();
        }
        ASSERT_TRUE(landed);
        // Taken along the bike's own right, because after a turn the world's x would include part
        // of its forward speed.
        float sideways = Vector3::Dot(rb->velocity, bike->transform()->right());
        // Brings the 0 to 360 angle into a signed one: 358 reads as -2, which the sign check below
        // needs.
        float heading = Mathf::DeltaAngle(0.f, bike->transform()->eulerAngles().y);
        // Direction of the initial motion against the heading: a drift of 2 gives 7.6 degrees, -4
        // gives -14.9 and 6 gives 21.8.
        float travel = std::atan2(drift, 15.f) * Mathf::Rad2Deg;
        RecordProperty("heading_after_landing", std::to_string(heading));
        EXPECT_LT(std::fabs(sideways), 0.5f) << "the drift is gone after 2 s";
        // Turned towards where it was going at most, never past it.
        EXPECT_GE(heading * travel, 0.f) << "heading " << heading;
        EXPECT_LE(std::fabs(heading), std::fabs(travel) + 2.f) << "heading " << heading;
        EXPECT_LT(std::fabs(Vector3::Dot(rb->angularVelocity, bike->transform()->up())), 0.2f)
            << "not spinning";
        EXPECT_FALSE(bike->crash);
        EXPECT_GT(Vector3::Dot(bike->transform()->up(), Vector3::up()), 0.95f);
        EXPECT_GT(bike->speed, 15.f) << "rides on";
        Destroy(bike->gameObject());
        for (auto* g : FindObjectsOfType<BoxCollider>()) Destroy(g->gameObject());
        Step();
        BikeControl::instance = nullptr;
    }
}
