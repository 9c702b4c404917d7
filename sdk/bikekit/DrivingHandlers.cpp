/*
 * Passes driving requests on to the setters of a KitBike. Boost alone keeps state between calls:
 * whether it is on, and the speed limit from before the press.
 */
#include "sdk/bikekit/DrivingHandlers.h"

#include <cmath>

namespace sdk {

void DrivingHandlers::AccelForward(KitBike& bike, float amount) {
    bike.KitSetAccelFwd(amount);
}

void DrivingHandlers::AccelBack(KitBike& bike, float amount) {
    bike.KitSetAccelBack(-std::fabs(amount));
}

void DrivingHandlers::Steer(KitBike& bike, float amount) {
    bike.KitSetSteerAmount(amount);
}

void DrivingHandlers::HandBrake(KitBike& bike, bool held) {
    bike.KitSetBrake(held);
}

void DrivingHandlers::Booster(KitBike& bike, bool on) {
    bike.KitBooster(on);
}

void DrivingHandlers::Jump(KitBike& bike) {
    bike.KitJump();
}

void DrivingHandlers::Boost(KitBike& bike, bool pressed, const engine::Asset* specs) {
    bike.KitSetShift(pressed);
    if (pressed) {
        // Without this check a repeated press would save the doubled limit and double it again:
        // 20, 40, then 80.
        if (!boosting_) {
            boosting_ = true;
            limitBeforeBoost_ = bike.KitForwardSpeedLimit();
            bike.KitSetForwardSpeedLimit(limitBeforeBoost_ * 2.f);
        }
        bike.KitSetAccelFwd(1.f);
        return;
    }
    float own = bike.KitSelectedForwardSpeedLimit(specs);
    if (own >= 0.f)
        bike.KitSetForwardSpeedLimit(own);
    else if (boosting_)
        bike.KitSetForwardSpeedLimit(limitBeforeBoost_);
    // A release with no press before it leaves the throttle alone, so it cannot lift a pedal the
    // player is holding.
    if (boosting_) bike.KitSetAccelFwd(0.f);
    boosting_ = false;
}

}  // namespace sdk
