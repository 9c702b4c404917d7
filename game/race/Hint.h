// A general track trigger: it shows a hint when something enters, and on a trigger named or
// tagged "LevelComplete" or "GameOver" it decides a chase level for the player's bike, stores the
// outcome under "levelState" and stages the end (or offers the revive on "GameOver").
#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

class FinishStage;

class Hint : public engine::Behaviour {
    REFLECT_TYPE(Hint)
  public:
    float levelCompleteDelay = 3.f;
    engine::Handle<engine::Text> _text;
    std::string _textString;
    engine::Handle<engine::GameObject> blocker;
    int counter = 0;
    engine::Handle<FinishStage> finishPoint;
    engine::Handle<engine::MeshRenderer> thisRenderer;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    bool Is(std::string_view what) const;
    void PlayerWon();
    void RivalWon();
    bool StageRival(engine::Transform* levelRoot);
    void GameOver(engine::GameObject* bike);
    engine::Routine DelayedEnd(float delay);
    void StageEnd(engine::GameObject* bike);
};
