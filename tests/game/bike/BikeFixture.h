// A world with ground and the player's bike from its prefab, for the bike's tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/bike/BikeControl.h"
#include "tests/support/GameTestWorld.h"

class BikeTest : public ::testing::Test, protected GameTestWorld {
  protected:
    BikeTest() : GameTestWorld("BikeTest") {}
    void SetUp() override { ResetGameState(); }
    void TearDown() override;

    // The bike prefab at `position` facing `yaw` degrees, already settled on its wheels.
    BikeControl* SpawnBike(engine::Vector3 position = {0, 0.5f, 0}, float yaw = 0.f,
                           bool settle = true);
};
