// A jet booster mounted on the player's bike; its flame effect is shown while boosting.
#pragma once

#include "engine/core/Behaviour.h"

class Jet : public engine::Behaviour {
    REFLECT_TYPE(Jet)
  public:
    engine::Handle<engine::GameObject> NitrosEffect;

    // Shows the flame when `value` is true, hides it otherwise; nothing without an effect.
    void EnableDisableNitros(bool value);
};
