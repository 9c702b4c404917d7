// Gives the bike model on this object the look of one catalogue bike and builds it: a fixed bike
// (the showroom's five), or the selected one (the race's bike). A bike the table does not have
// keeps the model's own look, with one line in the log.
#pragma once

#include <memory>

#include "engine/core/World.h"
#include "game/bike/BikeLooks.h"

class CatalogueBikeLook : public engine::Behaviour {
    REFLECT_TYPE(CatalogueBikeLook)
  public:
    std::shared_ptr<BikeLooks> looks;
    // The catalogue bike; -1 for the selected one (GameConstants::currentVehicle).
    int bike = -1;

    void Awake() override;
    // The bike whose look is shown.
    int ShownBike() const;
};
