/*
 * Puts process-wide game state back to its starting values and builds a one-scene world for tests
 * to fill. Ground boxes and prefab copies are placed first, then the world is advanced in equal
 * frames. The state reset here is static and outlives a GameTestWorld, so values set by one test
 * last until the next reset.
 */
#include "tests/support/GameTestWorld.h"

#include <gtest/gtest.h>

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

void ResetGameState() {
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    Application::Reset();
    Input::Reset();
    Prefs::Reset();
    Time::timeScale = 1.f;
    GameConstants::islevelCompleted = false;
    GameConstants::isLevelFailed = false;
    GameConstants::isGamePaused = false;
    GameConstants::alreadyRevived = false;
    GameConstants::isBoosting = false;
    GameConstants::currentJetId = 0;
    BikeUpdateStop::isStopBikeUpdate = false;
}

GameTestWorld::GameTestWorld(const std::string& scene) {
    world.CreateScene(scene, 0);
    world.MarkLevelLoaded();
}

GameObject* GameTestWorld::Ground(Vector3 centre, Vector3 size, float topY,
                                  const std::string& tag) {
    GameObject* g = GameObject::Create("Ground");
    g->tag = tag;
    // The box hangs half its height below topY, so centre.y is ignored: topY 0 with size.y 1 puts
    // the middle at -0.5.
    g->transform()->SetPosition({centre.x, topY - size.y * 0.5f, centre.z});
    g->AddComponent<BoxCollider>()->size = size;
    return g;
}

void GameTestWorld::Road(float z0, float z1, float width, const std::string& tag) {
    // From 0 to 450 this lays 0-200, 200-400 and 400-450, the last centred at 425; z1 at or below
    // z0 lays nothing.
    for (float z = z0; z < z1; z += 200.f) {
        float end = std::min(z + 200.f, z1);
        Ground({0, 0, (z + end) * 0.5f}, {width, 1, end - z}, 0.f, tag);
    }
}

namespace {

GameObject* Copy(const std::string& prefab) {
    GameObject* go = Prefabs::Instantiate(prefab);
    // EXPECT records the failure but carries on, so null reaches both Place overloads, which check
    // before touching the transform.
    EXPECT_NE(go, nullptr) << "the " << prefab << " prefab loads";
    return go;
}

}  // namespace

GameObject* GameTestWorld::Place(const std::string& prefab, Vector3 position) {
    GameObject* go = Copy(prefab);
    if (go) go->transform()->SetPosition(position);
    return go;
}

GameObject* GameTestWorld::Place(const std::string& prefab, Vector3 position, float yaw) {
    GameObject* go = Copy(prefab);
    if (go) go->transform()->SetPositionAndRotation(position, Quaternion::Euler(0.f, yaw, 0.f));
    return go;
}

void GameTestWorld::Step(int steps) {
    for (int i = 0; i < steps; ++i) world.Frame(kStep);
}
