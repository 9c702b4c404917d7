// The race manager's revive offer runs out: a bar empties over five seconds of real time (the
// offer stops the game's time), then the offer ends as if refused, through the LevelFailRevive on
// the same panel. While the player's revive video plays the countdown holds.
#pragma once

#include "engine/core/World.h"
#include "engine/ui/Image.h"

class ReviveCountdown : public engine::Behaviour {
    REFLECT_TYPE(ReviveCountdown)
  public:
    engine::Handle<engine::Image> bar;  // optional
    float seconds = 5.f;

    void OnEnable() override;
    void Update() override;

  private:
    float elapsed_ = 0.f;
};
