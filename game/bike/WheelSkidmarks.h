// The skid-mark feeder on each wheel collider of the player's bike, bound to its BikeControl.
// Without a wheel collider on its object it does nothing.
#pragma once

#include "game/bike/SkidmarkFeeder.h"

class BikeControl;

class WheelSkidmarks : public SkidmarkFeeder {
    REFLECT_TYPE(WheelSkidmarks)
  public:
    engine::Handle<BikeControl> bike;

  protected:
    void BindBike() override;
};
