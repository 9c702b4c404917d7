#include "BikeFixture.h"

#include "game/state/BikeUpdateStop.h"

using namespace engine;

void BikeTest::TearDown() {
    BikeUpdateStop::isStopBikeUpdate = false;
}

BikeControl* BikeTest::SpawnBike(Vector3 position, float yaw, bool settle) {
    GameObject* go = Place("Bike", position, yaw);
    if (!go) return nullptr;
    auto* bike = go->GetComponent<BikeControl>();
    if (settle) {
        // Let it come to rest on its suspension with no input.
        Step(50);
    }
    return bike;
}
