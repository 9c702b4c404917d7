#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FakeBike.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "sdk/bikekit/BikeAutopilot.h"

using namespace engine;
using sdk::BikeAutopilot;

namespace {

class Autopilot : public PlayerBikeTest {
  protected:
    // The base SetUp has to run first, since the bike is used right after it.
    void SetUp() override {
        PlayerBikeTest::SetUp();
        bike->drive = true;
    }
    // Child order is riding order, so points must be given in the order they are to be reached.
    // The parent's name matters too: Engage finds the route by it.
    Transform* Route(std::initializer_list<Vector3> points) {
        GameObject* route = GameObject::Create("Waypoints");
        for (Vector3 p : points) {
            GameObject* w = GameObject::Create("Waypoint");
            w->transform()->SetParent(route->transform());
            w->transform()->SetPosition(p);
        }
        return route->transform();
    }
};

}  // namespace

TEST_F(Autopilot, FollowsTheWaypointsInOrderAndStopsAtTheEnd) {
    Transform* route = Route({{0, 0, 40}, {40, 0, 60}, {40, 0, 120}});
    auto* pilot = bike->gameObject()->AddComponent<BikeAutopilot>();
    pilot->waypoints = route;

    // Starts far above any real distance, so the first frame replaces it. The loop then keeps the
    // nearest approach to each waypoint over 1800 frames, or 30 seconds.
    float closest[3] = {1e9f, 1e9f, 1e9f};
    for (int i = 0; i < 60 * 30; ++i) {
        world.Frame(1.f / 60.f);
        for (int k = 0; k < 3; ++k)
            closest[k] = std::min(closest[k], Vector3::Distance(bike->transform()->position(),
                                                                route->GetChild(k)->position()));
    }
    for (int k = 0; k < 3; ++k) EXPECT_LT(closest[k], 8.f) << "waypoint " << k;
    // An index equal to the number of waypoints means the route is finished.
    EXPECT_EQ(pilot->nextWaypoint, 3);
    EXPECT_FLOAT_EQ(bike->accelFwd, 0.f);
    EXPECT_NEAR(bike->speed, 0.f, 0.5f) << "brought to a stop past the last waypoint";
}

TEST_F(Autopilot, EngageFindsTheBikeAndTheRouteAndLetsGoWhenSwitchedOff) {
    EXPECT_NE(BikeAutopilot::Engage(true), "") << "no Waypoints object yet";
    Route({{0, 0, 100}});
    EXPECT_EQ(BikeAutopilot::Engage(true), "");
    auto* pilot = bike->GetComponent<BikeAutopilot>();
    ASSERT_NE(pilot, nullptr);
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(bike->accelFwd, 1.f);
    EXPECT_EQ(BikeAutopilot::Engage(false), "");
    // Switching off disables the component rather than removing it, and releases the throttle at
    // once, without another frame.
    EXPECT_FALSE(pilot->enabled());
    EXPECT_FLOAT_EQ(bike->accelFwd, 0.f);

    // The destroyed bike is gone after the next frame. Letting go with no bike left is not an
    // error, unlike engaging without one.
    Destroy(bike->gameObject());
    world.Frame(0.02f);
    EXPECT_EQ(BikeAutopilot::Engage(false), "");
}

TEST_F(Autopilot, EngageWithoutABikeIsAnError) {
    Destroy(bike->gameObject());
    world.Frame(0.02f);
    Route({{0, 0, 100}});
    EXPECT_NE(BikeAutopilot::Engage(true), "");
}

// A tight turn at the end of a long straight: flat out on the straight, slowed before the turn
// to a speed it can take at the pilot's cornering grip.
TEST_F(Autopilot, SlowsBeforeATightTurnAndGoesFlatOutWhereItCan) {
    std::vector<Vector3> points{{0, 0, 150}};
    const float radius = 8.f;
    // Fifteen points on a quarter circle centred at (8, 0, 150), about 0.84 m apart. It leaves the
    // straight without a kink and ends at (8, 0, 158).
    for (int deg = 6; deg <= 90; deg += 6) {
        float a = deg * Mathf::Deg2Rad;
        points.push_back({radius * (1.f - std::cos(a)), 0.f, 150.f + radius * std::sin(a)});
    }
    GameObject* route = GameObject::Create("Waypoints");
    for (Vector3 p : points) {
        GameObject* w = GameObject::Create("Waypoint");
        w->transform()->SetParent(route->transform());
        w->transform()->SetPosition(p);
    }
    auto* pilot = bike->gameObject()->AddComponent<BikeAutopilot>();
    pilot->waypoints = route->transform();

    float fastest = 0.f, atTurn = -1.f;
    for (int i = 0; i < 60 * 20 && atTurn < 0.f; ++i) {
        world.Frame(1.f / 60.f);
        fastest = std::max(fastest, bike->speed);
        // The negative start value means not there yet; the first frame at or past z = 150 records
        // the speed and ends the loop.
        if (bike->transform()->position().z >= 150.f) atTurn = bike->speed;
    }
    // Cornering at speed v needs an acceleration of v squared over radius. Setting that equal to
    // grip times gravity gives this speed.
    const float canTake = std::sqrt(pilot->cornerGrip * Physics::gravity.magnitude() * radius);
    EXPECT_GT(fastest, 19.f) << "flat out on the straight (the fake bike tops out at 20 m/s)";
    ASSERT_GE(atTurn, 0.f) << "reached the turn";
    // It plans to meet the turn's next waypoint (a reach away) at the turn's speed, and brakes
    // once 3 m/s over that: well under the straight's 20 m/s, not down to the turn's own speed.
    EXPECT_LT(atTurn, 15.f) << "slowed for the turn";
    EXPECT_GT(atTurn, 0.5f * canTake) << "but not to a crawl";
}

// A ramp across a straight road (rising 10 degrees from z 103): seen in time, the pilot is
// down to its jump speed on its face (braking once 3 m/s over it), and takes it flat out when
// told to.
TEST_F(Autopilot, SlowsForARampAheadToItsJumpSpeed) {
    struct Case {
        float jumpSpeed, lowest, highest;
    } cases[] = {{10.f, 0.f, 13.f}, {0.f, 19.f, 20.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("jump speed " + std::to_string(c.jumpSpeed));
        bike->transform()->SetPosition({0.f, 0.f, 0.f});
        bike->transform()->SetRotation(Quaternion::identity());
        bike->speed = 0.f;
        GameObject* road = GameObject::Create("Road");
        road->transform()->SetPosition({0.f, -0.8f, 150.f});
        road->AddComponent<BoxCollider>()->size = {40.f, 1.f, 400.f};
        GameObject* ramp = GameObject::Create("Ramp");
        ramp->transform()->SetPosition({0.f, -0.3f, 105.f});
        ramp->transform()->SetRotation(Quaternion::Euler(-10.f, 0.f, 0.f));
        ramp->AddComponent<BoxCollider>()->size = {6.f, 1.f, 10.f};
        Transform* route = Route({{0, 0, 300}});
        auto* pilot = bike->gameObject()->AddComponent<BikeAutopilot>();
        pilot->waypoints = route;
        pilot->jumpSpeed = c.jumpSpeed;
        pilot->jumpLookAhead = 2.f;  // time enough to slow the fake bike's 20 m/s to 10

        float fastest = 0.f, atRamp = -1.f;
        for (int i = 0; i < 60 * 20 && atRamp < 0.f; ++i) {
            world.Frame(1.f / 60.f);
            fastest = std::max(fastest, bike->speed);
            if (bike->transform()->position().z >= 106.f) atRamp = bike->speed;
        }
        EXPECT_GT(fastest, 15.f) << "flat out on the way";
        ASSERT_GE(atRamp, 0.f) << "reached the ramp";
        EXPECT_GE(atRamp, c.lowest);
        EXPECT_LE(atRamp, c.highest);
        Destroy(pilot);
        for (GameObject* g : {road, ramp, route->gameObject()}) Destroy(g);
        world.Frame(1.f / 60.f);
    }
}
