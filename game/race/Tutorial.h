// An instruction panel that freezes the race until it is tapped.
#pragma once

#include "engine/core/World.h"

class Tutorial : public engine::Behaviour {
    REFLECT_TYPE(Tutorial)
  public:
    engine::Handle<engine::GameObject> InstructionPanel;

    void OnInstructionClicked();
    void OnEnable() override;
};
