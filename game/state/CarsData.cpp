/*
 * Finds bike records by garage index and registers the catalogue's fields for reflection.
 */
#include "game/state/CarsData.h"

#include "engine/core/Reflection.h"

REGISTER_TYPE(Car) {
    t.Field("Acceleration", &Car::Acceleration);
    t.Field("Speed", &Car::Speed);
    t.Field("Handling", &Car::Handling);
    t.Field("topSpeedKmh", &Car::topSpeedKmh);
    t.Field("zeroTo100", &Car::zeroTo100);
    t.Field("price", &Car::price);
    t.Field("coin", &Car::coin);
}

const Car* CarsData::Find(int bike) const {
    // With three records, 0 to 2 give a pointer into cars; -1 and 3 give null.
    return bike >= 0 && bike < Count() ? &cars[static_cast<size_t>(bike)] : nullptr;
}

REGISTER_TYPE(CarsData) {
    t.Base<engine::Asset>();
    t.Field("cars", &CarsData::cars);
}
