// On a region's level 4, where the jet is lent: the race freezes on an explanation of the boost,
// and 3.5 s after play resumes the jet icon plays its attention animation.
#pragma once

#include "engine/core/World.h"

class BoostTutorial : public engine::Behaviour {
    REFLECT_TYPE(BoostTutorial)
  public:
    void PlayGame();

    void Start() override;
    void OnDisable() override;

  private:
    engine::Routine BoostButton();
};
