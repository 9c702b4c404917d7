/*
 * Builds the small world the race tests run in and reads back its results. SetUp clears the game
 * state before it creates the two controllers, whose static instances the counters later read. A
 * test usually lays out a route with Path, hands it to SpawnCar and then steps the world.
 */
#include "RaceFixture.h"

#include "engine/physics/BoxCollider.h"
#include "game/bike/CollisionPoint.h"
#include "game/race/GameManager.h"
#include "game/race_ui/UINController.h"

using namespace engine;

void RaceTest::SetUp() {
    ResetGameState();
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject::Create("UINController")->AddComponent<UINController>();
}

GameObject* RaceTest::Hazard(Vector3 centre, Vector3 size) {
    GameObject* h = GameObject::Create("Hazard");
    // The box is raised by half its height so that its base rests at centre.y: at ground 0 and
    // height 2 its middle sits at 1.
    h->transform()->SetPosition({centre.x, centre.y + size.y * 0.5f, centre.z});
    auto* box = h->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    h->AddComponent<CollisionPoint>();
    return h;
}

Transform* RaceTest::Path(const std::vector<Vector3>& points) {
    GameObject* route = GameObject::Create("CarPath");
    for (Vector3 p : points) {
        GameObject* w = GameObject::Create("Waypoint");
        w->transform()->SetParent(route->transform(), false);
        w->transform()->SetLocalPosition(p);
    }
    return route->transform();
}

RacingCar* RaceTest::SpawnCar(Vector3 position, float yaw, Transform* path, float pace,
                              const std::string& prefab) {
    GameObject* go = Place(prefab, position, yaw);
    if (!go) return nullptr;
    auto* car = go->GetComponent<RacingCar>();
    // Route and pace are set before the 25 steps, so a car with a path may already have moved when
    // it is returned.
    car->path = path;
    car->pace = pace;
    Step(25);
    return car;
}

int RaceTest::carsDestroyed() const {
    // -1 tells a missing manager apart from a count of zero.
    return GameManager::instance ? GameManager::instance->_carsDistroyed : -1;
}

int RaceTest::score() const {
    return UINController::instance ? UINController::instance->currentScoreValue : -1;
}
