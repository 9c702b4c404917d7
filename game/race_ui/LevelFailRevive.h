// Ends the race manager's revive offer when it is left without a revive: the level fails with the
// crash as its reason, unless the player asked for the video or the success pop-up already opened
// its own offer.
#pragma once

#include "engine/core/World.h"

class LevelFailRevive : public engine::Behaviour {
    REFLECT_TYPE(LevelFailRevive)
  public:
    void failCall();
};
