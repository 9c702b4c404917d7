// An instruction panel that freezes the race until it is tapped. While the race is paused over it,
// the panel steps aside for the pause panel.
#pragma once

#include "engine/core/World.h"
#include "game/race/PanelBehindPause.h"

class Tutorial : public engine::Behaviour {
    REFLECT_TYPE(Tutorial)
  public:
    engine::Handle<engine::GameObject> InstructionPanel;

    void OnInstructionClicked();
    void OnEnable() override;
    void Update() override;

  private:
    PanelBehindPause behindPause_;
};
