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
            (asset ? "" : " (no bike specification asset)") + "; the bike keeps its own");
        return;
    }
    BikeControl::BikeSetting& b = bike.bikeSetting;
    b.bikePower = static_cast<float>(s->Power);
    if (withNitros) b.shiftPower = static_cast<float>(s->NitrosPower);
    b.maxSteerAngle = static_cast<float>(s->Handling);
    b.stiffness = s->RoadGrip;
    bike.pushDownForce = static_cast<float>(s->PushDownForce);
    b.maxTurn = s->maxTurn;
    b.LimitForwardSpeed = static_cast<float>(s->forwardSpeedLimit);
    b.LimitBackwardSpeed = static_cast<float>(s->backwardSpeedLimit);
    b.springs = static_cast<float>(s->Spring);
    b.dampers = static_cast<float>(s->Damper);
}

void AimCamera(BikeControl& bike) {
    sdk::BikeCamera* camera = sdk::BikeCamera::instance.get();
    if (!camera) return;
    camera->target = bike.transform();
    camera->rider = bike.bikeSetting.bikerMan;
    camera->SnapToTarget();
}

}  // namespace PlayerBikeSetup
