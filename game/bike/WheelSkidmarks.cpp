#include "game/bike/WheelSkidmarks.h"

#include "game/bike/BikeControl.h"

void WheelSkidmarks::BindBike() {
    bike = GetComponentInParent<BikeControl>();
    if (bike) skidCaller = bike->gameObject();
}

DIRTBIKE_REGISTER(WheelSkidmarks) {
    t.Base<SkidmarkFeeder>();
    FIELDS(bike);
}
