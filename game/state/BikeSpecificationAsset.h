// Handling figures of every bike, in garage order, copied into the player's bike when a play
// scene places it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"

struct Specs {
    REFLECT_RECORD(Specs)
    std::string VehicleName = "Vehicle Name";  // for designers
    int Power = 100;                           // bikePower
    int NitrosPower = 100;                     // shiftPower
    int Handling = 35;                         // maxSteerAngle
    float RoadGrip = 1.f;                      // stiffness
    float maxTurn = 1.f;                       // maxTurn
    int forwardSpeedLimit = 80;                // LimitForwardSpeed
    int backwardSpeedLimit = 10;               // LimitBackwardSpeed
    int Spring = 35000;                        // springs
    int Damper = 4000;                         // dampers
    int PushDownForce = 10000;                 // pushDownForce
};

class BikeSpecificationAsset : public engine::Asset {
    REFLECT_TYPE(BikeSpecificationAsset)
  public:
    std::vector<Specs> bikeSpecs;

    // The figures of bike b, or null when there is no record for it.
    const Specs* Find(int bike) const;
};
