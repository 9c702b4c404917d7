// One level object of a play scene: the bike's start pose and health, the rival bikes, and the
// poses and camera of the level-complete end sequence.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

class Level : public engine::Behaviour {
    REFLECT_TYPE(Level)
  public:
    // The level component created last.
    static inline engine::Handle<Level> Instance;

    engine::Handle<engine::Transform> LevelPosition;  // start pose of the player's bike
    float health = 10.f;                              // health of the player's bike here
    std::vector<engine::Handle<engine::GameObject>> aiBikes;
    engine::Handle<engine::Transform> BikeEndPos;
    engine::Handle<engine::Transform> PlayerEndPos;
    engine::Handle<engine::Transform> EnemyBikeEndPos;
    engine::Handle<engine::Transform> EnemyEndPos;
    // Camera of the end sequence; without one the sequence is skipped.
    engine::Handle<engine::Camera> endCamera;

    void Awake() override;
    void Start() override;
};
