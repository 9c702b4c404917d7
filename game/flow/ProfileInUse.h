// The screen of a second instance of the game on a profile another one plays (the store is
// locked): it says so, and its one button quits. Nothing here reads or writes the profile.
#pragma once

#include "engine/core/World.h"

class ProfileInUse : public engine::Behaviour {
    REFLECT_TYPE(ProfileInUse)
  public:
    void Quit();
};
