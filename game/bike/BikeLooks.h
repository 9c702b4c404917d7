// How each catalogue bike looks, one look per bike in garage order: the showroom builds its five
// bikes from these and the race builds the selected one, so the bike bought is the bike ridden.
#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "game/bike/BikeModel.h"

class BikeLooks : public engine::Asset {
    REFLECT_TYPE(BikeLooks)
  public:
    std::vector<BikeModel::BikeLook> looks;

    // Bike b's look, or null when there is none.
    const BikeModel::BikeLook* Find(int bike) const;
};
