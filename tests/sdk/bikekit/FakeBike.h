// A bike for the kit's tests: it records what the controls write and, when asked, rolls along
// its heading like a simple kinematic vehicle (throttle speeds it up, steering turns it).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/World.h"
#include "sdk/bikekit/KitBike.h"

// A table of figures the fake bike understands: one top speed per bike index.
class FakeSpecs : public engine::Asset {
    REFLECT_TYPE(FakeSpecs)
  public:
    std::vector<float> topSpeeds;
    static inline int selected = 0;
};

class FakeBike : public engine::Behaviour, public sdk::KitBike {
    REFLECT_TYPE(FakeBike)
  public:
    float accelFwd = 0, accelBack = 0, steerAmount = 0, limit = 100;
    bool brake = false, shift = false, booster = false;
    int jumps = 0;
    bool drive = false;  // move in FixedUpdate
    float speed = 0;     // metres per second while driving
    bool crash = false;
    std::vector<engine::Handle<engine::Transform>> views;

    void KitSetAccelFwd(float v) override { accelFwd = v; }
    void KitSetAccelBack(float v) override { accelBack = v; }
    void KitSetSteerAmount(float v) override { steerAmount = v; }
    void KitSetBrake(bool v) override { brake = v; }
    void KitSetShift(bool v) override { shift = v; }
    float KitForwardSpeedLimit() const override { return limit; }
    void KitSetForwardSpeedLimit(float v) override { limit = v; }
    float KitSelectedForwardSpeedLimit(const engine::Asset* specs) const override;
    void KitBooster(bool on) override { booster = on; }
    void KitJump() override { ++jumps; }
    sdk::KitBikeState KitState() const override;
    engine::Transform* KitRider() const override { return nullptr; }
    std::vector<engine::Transform*> KitCameraViews() const override;
    engine::Transform* KitTransform() const override { return transform(); }

    void FixedUpdate() override;
};

// A world with one scene and the player's fake bike in it: an object "Bike" tagged "Player".
class PlayerBikeTest : public ::testing::Test {
  protected:
    void SetUp() override;

    engine::World world;
    FakeBike* bike = nullptr;
};
