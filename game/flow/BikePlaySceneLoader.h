// Joins the bike scene to a region's play scene: it loads "BikePlay" beside it, stands the
// player's bike on the level's start pose, hands it to the race manager and the follow camera,
// copies the selected bike's handling figures into it, and keeps it from being ridden until the
// countdown reads "Go".
#pragma once

#include <memory>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/race/GameManager.h"
#include "game/state/BikeSpecificationAsset.h"

class BikePlaySceneLoader : public engine::Behaviour {
    REFLECT_TYPE(BikePlaySceneLoader)
  public:
    engine::Handle<GameManager> gameManager;
    engine::Handle<engine::Text> CountDownTxt;
    std::shared_ptr<BikeSpecificationAsset> bikeDataAsset;
    // May the player's bike controller run? False until the countdown shows "Go". (Registered
    // as "enabled"; the component's own switch is the behaviour's.)
    bool bikeEnabled = false;
    engine::Handle<engine::GameObject> Bike;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Routine Join();
    void HoldOnJoin();
    void StopHoldingOnJoin();
    engine::Routine SetData();
    static void HandToMinimap(GameManager& race, engine::Transform* bike);
    engine::SceneManager::HandlerId holdOnJoin_ = -1;
};
