#include "RiderFixture.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/scene/Content.h"
#include "engine/scene/Prefabs.h"
#include "engine/store/Prefs.h"
#include "game/state/BikeUpdateStop.h"
#include "game/state/GameConstants.h"

using namespace engine;

void RiderTest::SetUp() {
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    Application::Reset();
    Input::Reset();
    Prefs::Reset();
    Time::timeScale = 1.f;
    GameConstants::islevelCompleted = false;
    GameConstants::isLevelFailed = false;
    BikeUpdateStop::isStopBikeUpdate = false;
    BikeControl::instance = nullptr;
    BikeControlAI::instance = nullptr;
    PathRecorder::instance = nullptr;
}

RiderWorld::RiderWorld() {
    world.CreateScene("RiderTest", 0);
    world.MarkLevelLoaded();
    Road(-100.f, 1500.f);
}

void RiderTest::TearDown() {
    Input::Reset();
}

void RiderWorld::Road(float z0, float z1) {
    for (float z = z0; z < z1; z += 200.f) {
        float end = std::min(z + 200.f, z1);
        GameObject* g = GameObject::Create("Ground");
        g->tag = "street";
        g->transform()->SetPosition({0.f, -0.5f, (z + end) * 0.5f});
        g->AddComponent<BoxCollider>()->size = {200.f, 1.f, end - z};
    }
}

BikeControl* RiderWorld::SpawnPlayer(Vector3 at) {
    GameObject* go = Prefabs::Instantiate("Bike");
    EXPECT_NE(go, nullptr) << "the Bike prefab loads";
    if (!go) return nullptr;
    go->transform()->SetPosition(at);
    return go->GetComponent<BikeControl>();
}

BikeControlAI* RiderWorld::SpawnRival(Vector3 at) {
    GameObject* go = Prefabs::Instantiate("RivalBike");
    EXPECT_NE(go, nullptr) << "the RivalBike prefab loads";
    if (!go) return nullptr;
    go->transform()->SetPosition(at);
    return go->GetComponent<BikeControlAI>();
}

void RiderWorld::Step(int steps) {
    for (int i = 0; i < steps; ++i) world.Frame(0.02f);
}
