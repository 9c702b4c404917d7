/*
 * Registers the race record's fields for reflection, each under a text that repeats its member's
 * spelling exactly, the odd "RaacingCars" included.
 */
#include "game/state/LevelsData.h"

#include "engine/core/Reflection.h"

REGISTER_TYPE(LevelsData) {
    t.Field("RaacingCars", &LevelsData::RaacingCars);
    t.Field("TotalCarsToEliminate", &LevelsData::TotalCarsToEliminate);
    t.Field("Objective", &LevelsData::Objective);
    t.Field("CarPosition", &LevelsData::CarPosition);
    t.Field("TwoStarTime", &LevelsData::TwoStarTime);
    t.Field("ThreeStarTime", &LevelsData::ThreeStarTime);
}
