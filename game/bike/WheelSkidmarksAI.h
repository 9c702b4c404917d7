// The skid-mark feeder on each wheel collider of the rival's bike: bound to the nearest
// component among its parents that carries the bike's state (the rival's controller).
#pragma once

#include "game/bike/SkidmarkFeeder.h"

class WheelSkidmarksAI : public SkidmarkFeeder {
    REFLECT_TYPE(WheelSkidmarksAI)
  public:
    engine::Handle<engine::Behaviour> bike;

  protected:
    void BindBike() override;
};
