// Worlds with a long flat road, the player's bike standing at the side and rivals from their
// prefab, for the riders' tests. A test may make one world after another (recording, then
// replaying), each from the same start.
#pragma once

#include <gtest/gtest.h>

#include "game/bike/BikeControl.h"
#include "game/riders/BikeControlAI.h"
#include "game/riders/PathRecorder.h"
#include "tests/support/GameTestWorld.h"

// Resets the game's shared state before each test.
class RiderTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

class RiderWorld : public GameTestWorld {
  public:
    RiderWorld();
    // Road 200 m wide, room for the rival and the player's bike side by side.
    void Road(float z0, float z1) { GameTestWorld::Road(z0, z1, 200.f); }
    BikeControl* SpawnPlayer(engine::Vector3 at = {8.f, 0.5f, 0.f});
    // A rival at `at` (its recorder on the same object).
    BikeControlAI* SpawnRival(engine::Vector3 at = {0.f, 0.5f, 0.f});
};
