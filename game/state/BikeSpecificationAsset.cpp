/*
 * Exposes the handling records to reflection and looks one up by bike number.
 */
#include "game/state/BikeSpecificationAsset.h"

#include "engine/core/Reflection.h"

REGISTER_TYPE(Specs) {
    t.Field("VehicleName", &Specs::VehicleName);
    t.Field("Power", &Specs::Power);
    t.Field("NitrosPower", &Specs::NitrosPower);
    t.Field("Handling", &Specs::Handling);
    t.Field("RoadGrip", &Specs::RoadGrip);
    t.Field("maxTurn", &Specs::maxTurn);
    t.Field("forwardSpeedLimit", &Specs::forwardSpeedLimit);
    t.Field("backwardSpeedLimit", &Specs::backwardSpeedLimit);
    t.Field("Spring", &Specs::Spring);
    t.Field("Damper", &Specs::Damper);
    t.Field("PushDownForce", &Specs::PushDownForce);
}

// Indexes count from 0, so with 3 records bikes 0 to 2 are found, while -1 and 3 give null. The
// pointer refers into bikeSpecs and must not be kept across a change to that vector.
const Specs* BikeSpecificationAsset::Find(int bike) const {
    return bike >= 0 && bike < static_cast<int>(bikeSpecs.size())
               ? &bikeSpecs[static_cast<size_t>(bike)]
               : nullptr;
}

REGISTER_TYPE(BikeSpecificationAsset) {
    t.Base<engine::Asset>();
    t.Field("bikeSpecs", &BikeSpecificationAsset::bikeSpecs);
}
