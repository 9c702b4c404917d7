// The race record of one level of a play scene; the race manager holds one per level, in level
// order, and arms entry levelToReport - 1.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeDecl.h"

struct LevelsData {
    REFLECT_RECORD(LevelsData)
    // The level's rival racing cars: inactive until the race starts; destroying all earns a star.
    std::vector<engine::Handle<engine::GameObject>> RaacingCars;
    int TotalCarsToEliminate = 0;                   // cars the player must hit
    std::string Objective;                          // for designers
    engine::Handle<engine::Transform> CarPosition;  // start pose of the player's bike
    float TwoStarTime = 10.f;    // seconds: at or under this the time star is earned
    float ThreeStarTime = 10.f;  // not read by the game
};
