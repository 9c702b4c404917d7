// What the game's tests of bikes, rivals and racing cars share: the game's process-wide state put
// back to a fresh start, and a world with one level scene to lay ground in, prefab copies placed
// on it and the game stepped one fixed physics step at a time.
#pragma once

#include <string>

#include "engine/core/World.h"

// Content from the game's content folder, no quit asked for, no key held, an empty store, time
// at normal speed, no level won or lost, no revive used, no boost, no jet, bikes free to move.
void ResetGameState();

class GameTestWorld {
  public:
    // One fixed physics step of game time.
    static constexpr float kStep = 0.02f;

    // A world whose one scene, `scene`, is the loaded level.
    explicit GameTestWorld(const std::string& scene);

    // A static box whose top face is at `topY`, `size` wide and long, centred on `centre`.
    engine::GameObject* Ground(engine::Vector3 centre, engine::Vector3 size, float topY = 0.f,
                               const std::string& tag = "street");
    // Flat ground from z0 to z1, `width` wide, laid in boxes of at most 200 m (ray casts against
    // one very long box lose precision).
    void Road(float z0, float z1, float width = 80.f, const std::string& tag = "street");
    // A copy of `prefab` at `position`, keeping the prefab's rotation, or turned to face `yaw`
    // degrees about the up axis; null (and a failed check) when the prefab does not load.
    engine::GameObject* Place(const std::string& prefab, engine::Vector3 position);
    engine::GameObject* Place(const std::string& prefab, engine::Vector3 position, float yaw);
    void Step(int steps = 1);
    void Seconds(float s) { Step(static_cast<int>(s / kStep + 0.5f)); }

    engine::World world;
};
