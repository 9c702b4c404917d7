// What both play-scene loaders do to the player's bike once it is placed: copy the selected bike's
// handling figures into it and turn the follow camera onto it.
#pragma once

#include <memory>

#include "game/state/BikeSpecificationAsset.h"

class BikeControl;

namespace PlayerBikeSetup {

// Copies record `bikeSpecs[currentVehicle]` into the bike's settings; the boost power only when
// `withNitros`. A missing asset or record is reported and leaves the bike as it is.
void CopyFigures(BikeControl& bike, const std::shared_ptr<BikeSpecificationAsset>& asset,
                 bool withNitros);

// The live follow camera, when there is one, follows the bike and its rider from now on.
void AimCamera(BikeControl& bike);

}  // namespace PlayerBikeSetup
