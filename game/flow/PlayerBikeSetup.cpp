/*
 * Looks up the figures record of the current vehicle for the bike and ties the shared camera
 * instance to that bike. Either step leaves things as they are when its record or camera is
 * absent; only the missing record is logged.
 */
#include "game/flow/PlayerBikeSetup.h"

#include "engine/platform/Debug.h"
#include "game/bike/BikeControl.h"
#include "game/state/GameConstants.h"
#include "sdk/bikekit/BikeCamera.h"

using namespace engine;

namespace PlayerBikeSetup {

void CopyFigures(BikeControl& bike, const std::shared_ptr<BikeSpecificationAsset>& asset,
                 bool withNitros) {
    const Specs* s = asset ? asset->Find(GameConstants::currentVehicle) : nullptr;
    if (!s) {
        Debug::LogError(
            "no bike figures for bike " + std::to_string(GameConstants::currentVehicle) +
            (asset ? "" : " (no BikeSpecificationAsset set)") + "; the bike keeps its own");
        return;
    }
    bike.CopySpecs(*s, withNitros);
}

void AimCamera(BikeControl& bike) {
    sdk::BikeCamera* camera = sdk::BikeCamera::instance.get();
    if (!camera) return;
    camera->target = bike.transform();
    camera->rider = bike.bikeSetting.bikerMan;
    // Comes after both assignments, so that the snap works from this bike and not from an earlier
    // target.
    camera->SnapToTarget();
}

}  // namespace PlayerBikeSetup
