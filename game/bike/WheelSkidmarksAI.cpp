/*
 * Climbs from the wheel's object to the nearest one with a BikeState component and binds that for
 * the shared feeder.
 */
#include "game/bike/WheelSkidmarksAI.h"

#include "engine/core/Reflection.h"
#include "game/bike/BikeState.h"

using namespace engine;

void WheelSkidmarksAI::BindBike() {
    // The break below leaves only the inner loop; the test on `bike` is what ends the climb. A
    // `bike` set beforehand skips the search.
    for (Transform* t = transform(); t && !bike; t = t->parent())
        for (Behaviour* b : t->gameObject()->GetComponents<Behaviour>())
            if (dynamic_cast<BikeState*>(b)) {
                bike = b;
                break;
            }
    if (bike) skidCaller = bike->gameObject();
}

REGISTER_TYPE(WheelSkidmarksAI) {
    t.Base<SkidmarkFeeder>();
    FIELDS(bike);
}
