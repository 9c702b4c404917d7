// The bike mechanics driven by something other than the player's controls: a component that
// replays recorded inputs, as the rival bike does, on the same core and the same fields.
#include <gtest/gtest.h>

#include <vector>

#include "BikeFixture.h"
#include "engine/core/Reflection.h"
#include "game/bike/BikeMechanics.h"
#include "game/bike/BikeStateFields.h"

using namespace engine;

namespace {

// Runs the bike mechanics from a list of timed inputs instead of a player, and checks that they
// ride, brake, reverse and steer, and that their state fields match the player's bike. Awake
// builds the mechanics from the rig; then each physics step calls BeginStep, sets accel and steer
// from the current entry and calls StepMechanics, while Update handles the visuals. The rig
// therefore has to be complete before its object is activated.
class ReplayBike : public Behaviour, public BikeMechanics {
    REFLECT_TYPE(ReplayBike)
  public:
    struct Input {
        int steps;
        float accel, steer;
    };
    std::vector<Input> ride;

    void Awake() override { CreateMechanics(*this); }
    void Update() override { FrameVisuals(Time::deltaTime); }
    void FixedUpdate() override {
        if (!myRigidbody) return;
        BeginStep();
        // A loop rather than a single test, so entries of zero steps are passed over. With 150
        // steps in the first entry, the 151st step finds done_ at 150 and moves on.
        while (at_ < ride.size() && ride[at_].steps <= done_) {
            done_ = 0;
            ++at_;
        }
        // Past the end of the ride both inputs fall to zero.
        accel = at_ < ride.size() ? ride[at_].accel : 0.f;
        steer = at_ < ride.size() ? ride[at_].steer : 0.f;
        ++done_;
        StepMechanics(Time::fixedDeltaTime);
    }

  private:
    size_t at_ = 0;
    int done_ = 0;
};

// A bike rig as a template would give it: body, box, two axles with their wheels.
ReplayBike* MakeReplayBike(std::vector<ReplayBike::Input> ride) {
    GameObject* go = GameObject::Create("Rival");
    // Kept inactive while it is put together, so that Awake finds the wheels and settings in place
    // at SetActive(true).
    go->SetActive(false);
    go->transform()->SetPosition({0.f, 0.3f, 0.f});
    go->AddComponent<Rigidbody>()->mass = 1000.f;
    auto* box = go->AddComponent<BoxCollider>();
    box->center = {0.f, 0.65f, 0.f};
    box->size = {0.35f, 0.8f, 1.1f};
    auto* bike = go->AddComponent<ReplayBike>();
    auto axle = [&](const char* name, float z) {
        GameObject* a = GameObject::Create(std::string("Axle") + name);
        a->transform()->SetParent(go->transform(), false);
        a->transform()->SetLocalPosition({0.f, 0.3f, z});
        GameObject* w = GameObject::Create(std::string("Wheel") + name);
        w->transform()->SetParent(a->transform(), false);
        return std::pair{a->transform(), w->transform()};
    };
    auto [af, wf] = axle("Front", 0.7f);
    auto [ab, wb] = axle("Back", -0.7f);
    // The order matters: front wheel, back wheel, front axle, back axle.
    bike->bikeWheels.wheels = {wf, wb, af, ab};
    bike->bikeWheels.setting.Weight = 20.f;
    bike->bikeSetting.bikePower = 36.f;
    bike->ride = std::move(ride);
    go->SetActive(true);
    return bike;
}

}  // namespace

REGISTER_TYPE(ReplayBike) {
    t.Base<Behaviour>();
    // The replay's own ride is not registered: the field comparison below looks up each registered
    // field in BikeControl and would fail on it.
    RegisterBikeStateFields(t);
}

TEST_F(BikeTest, AnotherOwnerDrivesTheSameMechanicsFromARecordedRide) {
    Road(-50.f, 400.f);
    // 150 + 50 + 300 steps fill the 500 of the loop: full throttle, a gentle turn, then back
    // throttle from i = 200.
    ReplayBike* bike = MakeReplayBike({{150, 1.f, 0.f}, {50, 0.4f, 0.5f}, {300, -1.f, 0.f}});
    ASSERT_TRUE(bike->myRigidbody);
    int topGear = 0;
    float topSpeed = 0.f;
    bool turnedBack = false;
    float slowest = 1e9f;
    for (int i = 0; i < 500; ++i) {
        Step();
        // Only the part with back throttle counts, or the standing start would pass for braking.
        if (i > 200) slowest = std::min(slowest, bike->speed);
        topGear = std::max(topGear, bike->currentGear);
        topSpeed = std::max(topSpeed, bike->speed);
        // Catches a wheel spinning backwards while the bike moves forwards; the margins ignore
        // small values around standstill.
        float forward = Vector3::Dot(bike->myRigidbody->velocity, bike->transform()->forward());
        for (const auto& w : bike->wheels)
            if (forward > 0.5f && w.collider->rpm < -1.f) turnedBack = true;
    }
    EXPECT_GE(topGear, 2) << "the gearbox works for it";
    EXPECT_GT(topSpeed, 40.f);
    EXPECT_GT(bike->transform()->position().z, 30.f);
    EXPECT_LT(slowest, 1.f) << "its brakes stop it";
    EXPECT_EQ(bike->currentGear, 0) << "and held back, it backs off in reverse";
    EXPECT_LT(Vector3::Dot(bike->myRigidbody->velocity, bike->transform()->forward()), -1.f);
    EXPECT_FALSE(turnedBack);
    EXPECT_GT(std::fabs(bike->transform()->eulerAngles().y), 2.f) << "it steered";
}

TEST(BikeState, EveryOwnerHasTheSameFieldsOfTheSameKinds) {
    const TypeInfo& replay = TypeOf<ReplayBike>();
    const TypeInfo& player = TypeOf<BikeControl>();
    int shared = 0;
    for (const FieldInfo& f : replay.fields) {
        const FieldInfo* p = player.FindField(f.name);
        ASSERT_NE(p, nullptr) << f.name;
        EXPECT_EQ(p->type, f.type) << f.name;
        ++shared;
    }
    // Keeps the comparison from passing on an empty or shrunken field list.
    EXPECT_GE(shared, 40);
    // And a new owner starts from the same defaults as the player's bike.
    BikeState fresh;
    EXPECT_FLOAT_EQ(fresh.bikeSetting.bikePower, 120.f);
    EXPECT_EQ(fresh.bikeSetting.gears.size(), 6u);
    EXPECT_EQ(fresh.efficiencyTable.size(), 22u);
}
