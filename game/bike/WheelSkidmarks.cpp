/*
 * Finds the BikeControl above the wheel and hands its object to the shared feeder, which reads the
 * body velocity from it.
 */
#include "game/bike/WheelSkidmarks.h"

#include "engine/core/Reflection.h"
#include "game/bike/BikeControl.h"

void WheelSkidmarks::BindBike() {
    bike = GetComponentInParent<BikeControl>();
    if (bike) skidCaller = bike->gameObject();
}

REGISTER_TYPE(WheelSkidmarks) {
    t.Base<SkidmarkFeeder>();
    FIELDS(bike);
}
