// The bike catalogue: one record per bike, in garage order (bike b is cars[b]).
#pragma once

#include <vector>

#include "engine/core/Asset.h"

struct Car {
    REFLECT_RECORD(Car)
    // The three statistics bars of the garage, 0-100.
    int Acceleration = 0;
    int Speed = 0;
    int Handling = 0;
    int price = 0;  // cash; 0 makes the bike owned from the start
    int coin = 0;   // not read by the game
    // What the bike does, as the ride lab measures it (`dirtbike ride-test --bike N`): shown in the
    // garage's statistics box; 0 when not measured. A retune of the bike that moves them fails
    // the ride lab's test until they are written here again.
    float topSpeedKmh = 0;
    float zeroTo100 = 0;  // seconds from a standstill to 100 km/h

    bool IsFree() const { return price == 0; }
};

class CarsData : public engine::Asset {
    REFLECT_TYPE(CarsData)
  public:
    std::vector<Car> cars;

    // Bike b, or null when the catalogue has no such bike.
    const Car* Find(int bike) const;
    int Count() const { return static_cast<int>(cars.size()); }
};
