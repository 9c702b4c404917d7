// A world with ground and the player's bike from its prefab, for the bike's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeControl.h"

class BikeTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A static box whose top face is at `topY`, `size` wide and long, centred on `centre`.
    engine::GameObject* Ground(engine::Vector3 centre, engine::Vector3 size, float topY = 0.f,
                               const std::string& tag = "street");
    // Flat ground from z0 to z1, `width` wide, laid in boxes of at most 200 m (ray casts against
    // one very long box lose precision).
    void Road(float z0, float z1, float width = 80.f, const std::string& tag = "street");
    // The bike prefab at `position` facing `yaw` degrees, already settled on its wheels.
    BikeControl* SpawnBike(engine::Vector3 position = {0, 0.5f, 0}, float yaw = 0.f,
                           bool settle = true);
    // One physics step of game time (0.02 s, one fixed step).
    void Step(int steps = 1);
    void Seconds(float s) { Step(static_cast<int>(s / 0.02f + 0.5f)); }

    engine::World world;
};
