// On a region's level 4, where the jet is lent: the race freezes on an explanation of the boost,
// and 3.5 s after play resumes the jet icon plays its attention animation. The explanation is
// the canvas below it; while the race is paused over it, it steps aside for the pause panel.
#pragma once

#include "engine/core/World.h"
#include "game/race/PanelBehindPause.h"

class BoostTutorial : public engine::Behaviour {
    REFLECT_TYPE(BoostTutorial)
  public:
    void PlayGame();

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    engine::Routine BoostButton();
    engine::Handle<engine::GameObject> panel_;  // the explanation's canvas
    PanelBehindPause behindPause_;
};
