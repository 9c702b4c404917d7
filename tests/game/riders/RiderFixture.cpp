/*
 * Clears the shared game state and the static instance pointers before each test, resets input
 * after it, and places bikes from their prefabs, handing back null when nothing could be placed.
 */
#include "RiderFixture.h"

#include "engine/platform/Input.h"

using namespace engine;

void RiderTest::SetUp() {
    ResetGameState();
    BikeControl::instance = nullptr;
    BikeControlAI::instance = nullptr;
    PathRecorder::instance = nullptr;
}

void RiderTest::TearDown() {
    Input::Reset();
}

RiderWorld::RiderWorld() : GameTestWorld("RiderTest") {
    Road(-100.f, 1500.f);
}

BikeControl* RiderWorld::SpawnPlayer(Vector3 at) {
    GameObject* go = Place("Bike", at);
    return go ? go->GetComponent<BikeControl>() : nullptr;
}

BikeControlAI* RiderWorld::SpawnRival(Vector3 at) {
    GameObject* go = Place("RivalBike", at);
    return go ? go->GetComponent<BikeControlAI>() : nullptr;
}
