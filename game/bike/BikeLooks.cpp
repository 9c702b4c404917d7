/*
 * Bounds-checked lookup into a list of looks that is registered for reflection.
 */
#include "game/bike/BikeLooks.h"

#include "engine/core/Reflection.h"

const BikeModel::BikeLook* BikeLooks::Find(int bike) const {
    if (bike < 0 || bike >= static_cast<int>(looks.size())) return nullptr;
    // Points into the vector, so resizing looks can invalidate it.
    return &looks[static_cast<size_t>(bike)];
}

REGISTER_TYPE(BikeLooks) {
    t.Base<engine::Asset>();
    t.Field("looks", &BikeLooks::looks);
}
