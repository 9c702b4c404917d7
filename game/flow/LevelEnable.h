// The level enabler of a play scene whose levels are the children of one parent: it switches on
// the stored level's child (kept within the levels there are), loads "BikePlay" beside the scene
// in the background, and when the player's bike is there stands it on that level's start pose
// with the level's health and the selected bike's handling figures.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "game/state/BikeSpecificationAsset.h"

class LevelEnable : public engine::Behaviour {
    REFLECT_TYPE(LevelEnable)
  public:
    static inline engine::Handle<LevelEnable> instance;
    bool isTestMode = false;
    int testLevel = 0;
    int bikeIndex = 0;
    std::shared_ptr<BikeSpecificationAsset> bikeDataAsset;
    engine::Handle<engine::Transform> LevelParentObj;
    std::vector<engine::Handle<engine::GameObject>> Levels;
    engine::Handle<engine::GameObject> Bike;
    int totalLevelCount = 0;
    int lvl = 0;

    // The child index for a stored "Level" value among `levelCount` level children: one back
    // from the stored number, three further back once past the end, and never outside the list
    // (`clamped` tells when that last rule had to step in).
    static int LevelIndex(int storedLevel, int levelCount, bool* clamped = nullptr);

    // Authoring aid: prefixes every child of this object with its 1-based position.
    void RearranceLevelNames();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine LoadScene();
    void PlaceBike();
};
