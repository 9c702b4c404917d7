// A world with flat ground, the race manager and in-race controller seams, and helpers to place
// racing cars on a path, for the racing car's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/race/RacingCar.h"
#include "tests/support/GameTestWorld.h"

class RaceTest : public ::testing::Test, protected GameTestWorld {
  protected:
    RaceTest() : GameTestWorld("RaceTest") {}
    void SetUp() override;

    // A hazard box (a trigger) standing on the ground.
    engine::GameObject* Hazard(engine::Vector3 centre, engine::Vector3 size);
    // An object whose children are the given points, in order.
    engine::Transform* Path(const std::vector<engine::Vector3>& points);
    // A copy of a racing car prefab at `position` facing `yaw` degrees, settled on its wheels,
    // driving `path` (none: it stands) at `pace`.
    RacingCar* SpawnCar(engine::Vector3 position, float yaw, engine::Transform* path = nullptr,
                        float pace = 0.f, const std::string& prefab = "RacingCar");
    int carsDestroyed() const;
    int score() const;
};
