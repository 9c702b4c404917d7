// Lets a button binding play the standard click sound.
#pragma once

#include "engine/core/World.h"

class MySoundPlayer : public engine::Behaviour {
    REFLECT_TYPE(MySoundPlayer)
  public:
    void ButtonClick();
};
