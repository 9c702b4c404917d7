#include "RaceFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/scene/Content.h"
#include "engine/scene/Prefabs.h"
#include "engine/store/Prefs.h"
#include "game/bike/CollisionPoint.h"
#include "game/race/GameManager.h"
#include "game/race_ui/UINController.h"
#include "game/state/BikeUpdateStop.h"
#include "game/state/GameConstants.h"

using namespace engine;

void RaceTest::SetUp() {
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    Application::Reset();
    Input::Reset();
    Prefs::Reset();
    Time::timeScale = 1.f;
    GameConstants::islevelCompleted = false;
    GameConstants::isLevelFailed = false;
    BikeUpdateStop::isStopBikeUpdate = false;
    world.CreateScene("RaceTest", 0);
    world.MarkLevelLoaded();
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject::Create("UINController")->AddComponent<UINController>();
}

GameObject* RaceTest::Ground(Vector3 centre, Vector3 size, const std::string& tag) {
    GameObject* g = GameObject::Create("Ground");
    g->tag = tag;
    g->transform()->SetPosition({centre.x, -size.y * 0.5f, centre.z});
    g->AddComponent<BoxCollider>()->size = size;
    return g;
}

GameObject* RaceTest::Hazard(Vector3 centre, Vector3 size) {
    GameObject* h = GameObject::Create("Hazard");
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
        w->transform()->localPosition = p;
    }
    return route->transform();
}

RacingCar* RaceTest::SpawnCar(Vector3 position, float yaw, Transform* path, float pace,
                              const std::string& prefab) {
    GameObject* go = Prefabs::Instantiate(prefab);
    EXPECT_NE(go, nullptr) << prefab << " loads";
    if (!go) return nullptr;
    go->transform()->SetPositionAndRotation(position, Quaternion::Euler(0.f, yaw, 0.f));
    auto* car = go->GetComponent<RacingCar>();
    car->path = path;
    car->pace = pace;
    Step(25);
    return car;
}

void RaceTest::Step(int steps) {
    for (int i = 0; i < steps; ++i) world.Frame(0.02f);
}

int RaceTest::carsDestroyed() const {
    return GameManager::instance ? GameManager::instance->_carsDistroyed : -1;
}

int RaceTest::score() const {
    return UINController::instance ? UINController::instance->currentScoreValue : -1;
}
