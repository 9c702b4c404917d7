// The chase meter of the in-race screen: one slider per rider (the player first, then every
// rival), each showing how much of the level's waypoint chain that rider has covered (0 at the
// first waypoint, 1 at the last). It only shows; the finish decides. Started once per scene by
// AssignWaypointsToChaiseMeter; the riders are fixed when it starts.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Slider.h"

class ChaiseMeter : public engine::Behaviour {
    REFLECT_TYPE(ChaiseMeter)
  public:
    static inline engine::Handle<ChaiseMeter> Instance;
    bool Enabled = true;
    engine::Handle<engine::Transform> WayPointsContainer;
    engine::Handle<engine::Transform> YPos;
    float Smoothness = 3.f;
    std::string PlayerTag = "Player";
    std::string TargetTag = "Enemy";
    std::string PlayerPointer, EnemyPointer;  // sprite names; empty: tinted instead
    engine::Handle<engine::Transform> SlidersContainer;
    engine::Handle<engine::GameObject> Slider;
    std::vector<engine::Handle<engine::Transform>> Targets;
    std::vector<engine::Handle<engine::Transform>> WayPoints;
    std::vector<float> TargetDistance;
    std::vector<engine::Handle<engine::Slider>> TargetSlider;
    float TotalDistance = 0.f;
    engine::Handle<engine::Transform> playerTransform;
    bool Initiated = false;

    void Init();

    // The chain's length: element 0 (the container) is not part of it.
    static float ChainLength(const std::vector<engine::Vector3>& points);
    // What is left of the chain for a rider at `at`, distances to the next waypoint taken at
    // height `y`.
    static float Remaining(const std::vector<engine::Vector3>& points, engine::Vector3 at, float y);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void AddSlider(engine::GameObject* object, const std::string& sprite, engine::Color tint);
    std::vector<engine::Vector3> points_;
};
