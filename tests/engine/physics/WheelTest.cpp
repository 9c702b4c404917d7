#include <cmath>
#include <string>

#include "PhysicsFixture.h"

using namespace engine;

namespace {
// The order matters, because the tests pick wheels by index: 0 and 1 sit at positive z, the front,
// and 2 and 3 at negative z, the rear. In both layouts the last entry is a rear wheel, which the
// drive test relies on when it takes wheels.back().
const std::vector<Vector3> kFourWheels = {
    {-0.6f, -0.3f, 0.8f}, {0.6f, -0.3f, 0.8f}, {-0.6f, -0.3f, -0.8f}, {0.6f, -0.3f, -0.8f}};
const std::vector<Vector3> kTwoWheels = {{0.f, -0.3f, 0.7f}, {0.f, -0.3f, -0.7f}};
}  // namespace

// Standing still on flat ground: no creep, no bounce, no sinking, at the height the target
// position promises (wheel centre one radius up, suspension half way).
TEST_F(PhysicsTest, WheeledBodiesStandStillAtTheirRestHeight) {
    struct Case {
        const char* what;
        const std::vector<Vector3>* wheels;
        float mass;
        float wheelMass;
    } cases[] = {
        {"four wheels, 250 kg", &kFourWheels, 250.f, 20.f},
        {"two wheels, 150 kg", &kTwoWheels, 150.f, 10.f},
        {"two wheels, 200 kg", &kTwoWheels, 200.f, 15.f},
    };
    for (const Case& c : cases) {
        // A new World per case keeps the ground and vehicle of one case from touching the next.
        World w;
        w.CreateScene("S");
        Ground(50.f, 0.f);
        Vehicle v = MakeVehicle({0.f, 1.2f, 0.f}, c.mass, *c.wheels, c.wheelMass);
        // Two wheels in line give no support against tipping sideways, so roll about z is frozen.
        // Without that the upright check would depend on balance and not on the suspension.
        if (c.wheels->size() == 2) v.body->constraints = RigidbodyConstraints::FreezeRotationZ;
        // With the brakes explicitly off, standing still has to come from the tyres and the solver
        // and not from brake torque.
        for (auto* wc : v.wheels) wc->brakeTorque = 0.f;
        // 100 frames of 0.02 s give the body 2 s to drop from 1.2 and settle before anything is
        // measured.
        for (int i = 0; i < 100; ++i) w.Frame(0.02f);
        Vector3 start = v.body->transform()->position();
        // Wheel radius 0.35, plus half of the 0.25 suspension travel, plus 0.3 because the wheels
        // are mounted that far below the body's origin: 0.775 above the ground.
        const float rest = 0.35f + 0.25f * 0.5f + 0.3f;
        float lo = start.y, hi = start.y;
        // Another 5 s are watched frame by frame. The lowest and highest y expose an oscillation
        // that comparing only the start and end positions could miss.
        for (int i = 0; i < 250; ++i) {
            w.Frame(0.02f);
            float y = v.body->transform()->position().y;
            lo = std::min(lo, y), hi = std::max(hi, y);
        }
        Vector3 end = v.body->transform()->position();
        EXPECT_LT(Vector3::Distance(start, end), 0.01f) << c.what;
        EXPECT_LT(hi - lo, 0.01f) << c.what << ": bounce";
        EXPECT_NEAR(end.y, rest, 0.03f) << c.what;
        EXPECT_LT(Vector3::Angle(v.body->transform()->up(), Vector3::up()), 0.5f) << c.what;
        for (auto* wc : v.wheels) {
            EXPECT_TRUE(wc->isGrounded()) << c.what;
            // The load is shared equally: 250 kg on four wheels is 62.5 kg each, 150 kg on two is
            // 75 kg, and 200 kg on two is 100 kg. Wheel mass is not part of it.
            EXPECT_NEAR(wc->sprungMass(), c.mass / static_cast<float>(c.wheels->size()), 1.f);
            WheelHit hit;
            ASSERT_TRUE(wc->GetGroundHit(hit));
            // At rest the contact force carries the sprung weight, for example 62.5 * 9.81 = 613 N
            // per wheel in the first case, give or take 20 N.
            EXPECT_NEAR(hit.force, wc->sprungMass() * 9.81f, 20.f) << c.what;
            EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
            Vector3 pos;
            Quaternion rot;
            wc->GetWorldPose(pos, rot);
            EXPECT_NEAR(pos.y, 0.35f, 0.03f) << c.what << ": wheel centre one radius up";
        }
    }
}

TEST_F(PhysicsTest, MotorTorqueDrivesForwardAndBrakesHoldTheBodyStill) {
    for (bool bike : {false, true}) {
        World w;
        w.CreateScene("S");
        Ground(200.f, 0.f);
        Vehicle v = MakeVehicle({0.f, 1.2f, 0.f}, 200.f, bike ? kTwoWheels : kFourWheels, 15.f);
        if (bike) v.body->constraints = RigidbodyConstraints::FreezeRotationZ;
        for (int i = 0; i < 50; ++i) w.Frame(0.02f);
        Vector3 start = v.body->transform()->position();
        // Rear wheel in either layout. On four wheels the other rear wheel is driven too, as
        // torque on one side only would push the body off its straight line.
        WheelCollider* rear = v.wheels.back();
        for (int i = 0; i < 100; ++i) {
            rear->motorTorque = 250.f;
            // Four wheels therefore get 500 in total and the bike 250, so the distance and speed
            // limits below are set low enough for both.
            if (!bike) v.wheels[2]->motorTorque = 250.f;
            w.Frame(0.02f);
        }
        Vector3 moved = v.body->transform()->position() - start;
        EXPECT_GT(moved.z, 2.f) << "bike " << bike;
        EXPECT_NEAR(moved.x, 0.f, 0.05f) << "bike " << bike << ": straight ahead";
        EXPECT_GT(v.body->velocity.z, 1.5f);
        // Rolling, the wheels turn with the ground.
        float groundRpm = v.body->velocity.z / 0.35f * 60.f / (2.f * Mathf::PI);
        // The front wheel has no motor torque, so only contact with the ground can spin it. Speed
        // over radius gives rad/s, and 60 / 2 pi turns that into rpm: at 1.5 m/s, 4.29 rad/s or
        // about 41 rpm. The 5 percent margin allows for a little slip.
        EXPECT_NEAR(v.wheels.front()->rpm, groundRpm, groundRpm * 0.05f) << "bike " << bike;
        WheelHit hit;
        ASSERT_TRUE(rear->GetGroundHit(hit));
        EXPECT_NEAR(hit.forwardDir.z, 1.f, 1e-3f);
        EXPECT_NEAR(hit.sidewaysDir.x, 1.f, 1e-3f);
        // Motor torque is cleared together with braking, so the stop is not a contest between the
        // two.
        for (auto* wc : v.wheels) {
            wc->motorTorque = 0.f;
            wc->brakeTorque = 3000.f;
        }
        for (int i = 0; i < 150; ++i) w.Frame(0.02f);
        EXPECT_LT(v.body->velocity.magnitude(), 0.02f) << "bike " << bike;
        // Taken after 3 s of braking. The next 2 s look for slow creep, which a check on velocity
        // alone could let through.
        Vector3 stopped = v.body->transform()->position();
        for (int i = 0; i < 100; ++i) w.Frame(0.02f);
        EXPECT_LT(Vector3::Distance(stopped, v.body->transform()->position()), 0.005f)
            << "bike " << bike << ": held still";
        EXPECT_NEAR(rear->rpm, 0.f, 0.5f);
    }
}

TEST_F(PhysicsTest, SteeredWheelsTurnTheBodyAndSpinInTheAir) {
    Ground(200.f, 0.f);
    Vehicle v = MakeVehicle({0.f, 1.2f, 0.f}, 200.f, kFourWheels, 15.f);
    Seconds(1.f);
    for (int i = 0; i < 150; ++i) {
        // Rear wheels drive and front wheels steer, both set again before every step.
        v.wheels[2]->motorTorque = v.wheels[3]->motorTorque = 200.f;
        v.wheels[0]->steerAngle = v.wheels[1]->steerAngle = 20.f;
        Step();
    }
    EXPECT_GT(v.body->transform()->eulerAngles().y, 20.f) << "positive steer turns right";
    // The upper limit separates right from left: a left turn reported as, say, 340 degrees would
    // pass the first check but not this one.
    EXPECT_LT(v.body->transform()->eulerAngles().y, 180.f);
    // Lifted clear of the ground, a driven wheel spins up against its own inertia only.
    for (auto* wc : v.wheels) wc->motorTorque = 0.f;
    // A kinematic body is not pulled down by gravity, so it stays at height 20 and the wheels
    // remain clear of the ground for the steps that follow.
    v.body->isKinematic = true;
    v.body->transform()->SetPosition({0.f, 20.f, 0.f});
    Step();
    WheelCollider* driven = v.wheels[2];
    // Brake and damping would both take speed away, and leftover spin would add some. With all
    // three at zero the result depends only on torque, inertia and step length.
    driven->brakeTorque = 0.f;
    driven->wheelDampingRate = 0.f;
    driven->rpm = 0.f;
    Step();
    EXPECT_FALSE(driven->isGrounded());
    driven->motorTorque = 10.f;
    Step();
    // The wheel counts as a solid disc, half of mass times radius squared: 0.5 * 15 * 0.1225 =
    // 0.919. A torque of 10 then gives 10.88 rad/s², which over one 0.02 s step is 0.218 rad/s or
    // about 2.08 rpm. A different fixture step length would need the 0.02 changed here.
    float inertia = 0.5f * 15.f * 0.35f * 0.35f;
    float expectedRpm = 10.f / inertia * 0.02f * 60.f / (2.f * Mathf::PI);
    EXPECT_NEAR(driven->rpm, expectedRpm, expectedRpm * 1e-3f);
}

TEST_F(PhysicsTest, BrakesHoldOnASlope) {
    for (bool bike : {false, true}) {
        World w;
        w.CreateScene("S");
        GameObject* hill = Ground(50.f, 0.f);
        hill->transform()->SetRotation(Quaternion::Euler(-10.f, 0.f, 0.f));
        Vehicle v = MakeVehicle({0.f, 1.2f, 0.f}, 200.f, bike ? kTwoWheels : kFourWheels, 15.f);
        // The body gets the same tilt as the hill, so all wheels meet the surface together and the
        // settling phase starts without a pitch.
        v.body->transform()->SetRotation(Quaternion::Euler(-10.f, 0.f, 0.f));
        if (bike) v.body->constraints = RigidbodyConstraints::FreezeRotationZ;
        // The brakes are on from the start, so the body is held while it lands and has no rolling
        // speed to lose first.
        for (auto* wc : v.wheels) wc->brakeTorque = 3000.f;
        for (int i = 0; i < 100; ++i) w.Frame(0.02f);
        Vector3 start = v.body->transform()->position();
        for (int i = 0; i < 150; ++i) w.Frame(0.02f);
        EXPECT_LT(Vector3::Distance(start, v.body->transform()->position()), 0.005f)
            << "bike " << bike;
        // Brakes off: it rolls down the hill (towards -z).
        for (auto* wc : v.wheels) wc->brakeTorque = 0.f;
        for (int i = 0; i < 50; ++i) w.Frame(0.02f);
        // Gravity along a 10 degree slope is about 1.7 m/s², so one second of free rolling leaves
        // a wide margin over the required 0.5 m/s.
        EXPECT_LT(v.body->velocity.z, -0.5f) << "bike " << bike;
    }
}

TEST_F(PhysicsTest, ASlidingTyreGripsAgainOnceTheSlideSlows) {
    // A curve shaped like a bike's: full grip up to 2 m/s of sideways slip, here 0.4 of the load
    // (too little to tip the body over), from the curve alone or from a curve ten times as
    // strong on a tyre scaled to a tenth. Shoved sideways far harder than the tyres can hold in
    // one step, they slide first; the slide must then die out at about 0.4 g, neither lingering
    // nor stopping short.
    struct Case {
        float shove;   // m/s sideways
        float within;  // seconds to be nearly straight again (0.4 g takes shove / 3.9)
        float curveValue, tyreScale;
    } cases[] = {{3.f, 1.2f, 0.4f, 1.f}, {8.f, 2.6f, 0.4f, 1.f}, {8.f, 2.6f, 4.f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shove) + " m/s, curve " + std::to_string(c.curveValue));
        Ground(300.f, 0.f);
        Vehicle v = MakeVehicle({0.f, 1.2f, 0.f}, 200.f, kFourWheels, 15.f);
        for (auto* wc : v.wheels) {
            WheelFrictionCurve side{2.f, c.curveValue, 2.f, c.curveValue, 1.f};
            wc->sidewaysFriction = side;
            wc->sidewaysGripScale = c.tyreScale;
            wc->wheelDampingRate = 0.f;  // no braking, so no load moves to the front
        }
        Seconds(1.f);
        v.body->angularDrag = 0.f;
        // Rolling straight at 10 m/s first, so the wheels spin at the ground's speed.
        v.body->velocity = v.body->velocity + Vector3{0.f, 0.f, 10.f};
        Seconds(0.5f);
        v.body->velocity = v.body->velocity + v.body->transform()->right() * c.shove;
        Step();
        WheelHit hit;
        ASSERT_TRUE(v.wheels[0]->GetGroundHit(hit));
        EXPECT_GT(hit.sidewaysSlip, 0.5f) << "slides right, in m/s";
        // Half way through the time 0.4 g needs, the slide is still well under way.
        const float half = 0.5f * c.shove / (0.4f * 9.81f);
        Seconds(half);
        EXPECT_GT(Vector3::Dot(v.body->velocity, v.body->transform()->right()), 0.3f * c.shove);
        Seconds(c.within - half);
        float sideways = Vector3::Dot(v.body->velocity, v.body->transform()->right());
        EXPECT_LT(std::fabs(sideways), 0.1f);
        ASSERT_TRUE(v.wheels[0]->GetGroundHit(hit));
        EXPECT_LT(std::fabs(hit.sidewaysSlip), 0.1f);
        EXPECT_LT(std::fabs(Vector3::Dot(v.body->angularVelocity, Vector3::up())), 0.2f)
            << "no spin";
        Destroy(v.body->gameObject());
        for (auto* g : FindObjectsOfType<BoxCollider>()) Destroy(g->gameObject());
        Step();
    }
}

// A braked tyre on a curve that peaks at twice the load and slides at once the load. Read as
// it stands, the curve holds a brake that asks 1.5 times the load and stops at 1.5 g; capped
// at the sliding value (brakedGripScale 0.5), the same brake locks the wheels and they stop at
// their sliding grip, as does one that asks 2.04 times the load on a tyre a little either side
// of the curve's peak. A light brake, well inside the cap, slows the wheels without locking.
TEST_F(PhysicsTest, ABrakedTyreHoldsNoMoreThanItsCap) {
    // Long, its mass nearly on the ground: braking moves little load from the rear to the front.
    const std::vector<Vector3> wheels = {
        {-0.6f, -0.3f, 2.f}, {0.6f, -0.3f, 2.f}, {-0.6f, -0.3f, -2.f}, {0.6f, -0.3f, -2.f}};
    const float load = 100.f * 9.81f;  // each wheel's share of 400 kg
    struct Case {
        float stiffness, brakedScale, demand;  // demand: the brake's pull per unit of load
        float lowG, highG;
        bool locks;
    } cases[] = {
        {1.04f, 1.f, 1.5f, 1.4f, 1.6f, false},    {1.04f, 0.5f, 1.5f, 0.95f, 1.15f, true},
        {1.04f, 0.5f, 2.04f, 0.95f, 1.15f, true}, {0.96f, 0.5f, 2.04f, 0.85f, 1.05f, true},
        {1.04f, 0.5f, 0.5f, 0.45f, 0.55f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stiffness " + std::to_string(c.stiffness) + ", braked scale " +
                     std::to_string(c.brakedScale) + ", demand " + std::to_string(c.demand));
        Ground(400.f, 0.f);
        Vehicle v = MakeVehicle({0.f, 1.2f, 0.f}, 400.f, wheels, 15.f);
        v.body->centerOfMass = {0.f, -0.7f, 0.f};
        for (auto* wc : v.wheels) {
            wc->forwardFriction.stiffness = c.stiffness;
            wc->brakedGripScale = c.brakedScale;
            wc->wheelDampingRate = 0.f;
        }
        Seconds(1.f);
        // Rolling at 15 m/s, the wheels turning with the ground.
        v.body->velocity = v.body->velocity + Vector3{0.f, 0.f, 15.f};
        for (auto* wc : v.wheels) wc->rpm = 15.f / wc->radius * 60.f / (2.f * Mathf::PI);
        Seconds(0.2f);
        for (auto* wc : v.wheels) wc->brakeTorque = c.demand * load * wc->radius;
        Seconds(0.2f);
        const float before = v.body->velocity.z;
        Seconds(0.4f);
        const float g = (before - v.body->velocity.z) / 0.4f / 9.81f;
        EXPECT_GE(g, c.lowG);
        EXPECT_LE(g, c.highG);
        ASSERT_GT(v.body->velocity.z, 1.f) << "still rolling";
        for (auto* wc : v.wheels) EXPECT_EQ(std::fabs(wc->rpm) < 1.f, c.locks) << wc->rpm;
        Destroy(v.body->gameObject());
        for (auto* g2 : FindObjectsOfType<BoxCollider>()) Destroy(g2->gameObject());
        Step();
    }
}
