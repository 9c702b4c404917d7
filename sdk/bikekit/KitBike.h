// What the bike kit needs from the bike it drives. The game's bike controller implements it, so
// the kit's camera handlers, touch controls, rider animation and autopilot work on any bike
// without the kit knowing the game.
#pragma once

#include <vector>

namespace engine {
class Asset;
class Transform;
}  // namespace engine

namespace sdk {

// The riding state that the camera and the rider animation read.
struct KitBikeState {
    bool crash = false;
    float speed = 0.f;
    float steer = 0.f;
    bool grounded = true;
    int currentGear = 0;
    bool Backward = false;
    // The bike's logic is stopped (a scripted launch); the rider holds still with it.
    bool frozen = false;
};

class KitBike {
  public:
    virtual ~KitBike() = default;

    // Written by the on-screen driving controls.
    virtual void KitSetAccelFwd(float v) = 0;
    virtual void KitSetAccelBack(float v) = 0;
    virtual void KitSetSteerAmount(float v) = 0;
    virtual void KitSetBrake(bool v) = 0;
    virtual void KitSetShift(bool v) = 0;
    // The forward speed limit in force now, which the boost button doubles while held.
    virtual float KitForwardSpeedLimit() const = 0;
    virtual void KitSetForwardSpeedLimit(float v) = 0;
    // The selected bike's own top speed, read from the BikeSpecificationAsset that the kit's
    // camera is given (the game knows its type); negative when it has no figure for the bike.
    virtual float KitSelectedForwardSpeedLimit(const engine::Asset* specs) const = 0;
    virtual void KitBooster(bool on) = 0;
    virtual void KitJump() = 0;

    virtual KitBikeState KitState() const = 0;
    // The rider root and the extra camera views the bike offers; may be null / empty.
    virtual engine::Transform* KitRider() const = 0;
    virtual std::vector<engine::Transform*> KitCameraViews() const = 0;
    virtual engine::Transform* KitTransform() const = 0;
};

}  // namespace sdk
