#include "BikeFixture.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/scene/Content.h"
#include "engine/scene/Prefabs.h"
#include "engine/store/Prefs.h"
#include "game/state/BikeUpdateStop.h"
#include "game/state/GameConstants.h"

using namespace engine;

void BikeTest::SetUp() {
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    Application::Reset();
    Input::Reset();
    Prefs::Reset();
    Time::timeScale = 1.f;
    GameConstants::islevelCompleted = false;
    GameConstants::alreadyRevived = false;
    GameConstants::isBoosting = false;
    GameConstants::currentJetId = 0;
    BikeUpdateStop::isStopBikeUpdate = false;
    world.CreateScene("BikeTest", 0);
    world.MarkLevelLoaded();
}

void BikeTest::TearDown() {
    BikeUpdateStop::isStopBikeUpdate = false;
}

GameObject* BikeTest::Ground(Vector3 centre, Vector3 size, float topY, const std::string& tag) {
    GameObject* g = GameObject::Create("Ground");
    g->tag = tag;
    g->transform()->SetPosition({centre.x, topY - size.y * 0.5f, centre.z});
    auto* box = g->AddComponent<BoxCollider>();
    box->size = size;
    return g;
}

void BikeTest::Road(float z0, float z1, float width, const std::string& tag) {
    for (float z = z0; z < z1; z += 200.f) {
        float end = std::min(z + 200.f, z1);
        Ground({0, 0, (z + end) * 0.5f}, {width, 1, end - z}, 0.f, tag);
    }
}

BikeControl* BikeTest::SpawnBike(Vector3 position, float yaw, bool settle) {
    GameObject* go = Prefabs::Instantiate("Bike");
    EXPECT_NE(go, nullptr) << "the Bike prefab loads";
    if (!go) return nullptr;
    go->transform()->SetPositionAndRotation(position, Quaternion::Euler(0.f, yaw, 0.f));
    auto* bike = go->GetComponent<BikeControl>();
    if (settle) {
        // Let it come to rest on its suspension with no input.
        Step(50);
    }
    return bike;
}

void BikeTest::Step(int steps) {
    for (int i = 0; i < steps; ++i) world.Frame(0.02f);
}
