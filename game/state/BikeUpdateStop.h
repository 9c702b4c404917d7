// The global stop flag of the scripted launch zones. While it is set, the player's bike, the rival
// bikes, their rider animation and the ground raycasters skip their updates. It lives here, below
// the bike layer, so that GameConstants::Reset() can clear it when a play scene starts; the launch
// zone component (BikeDynamicSettings) exposes this same flag under its own type name.
#pragma once

#include "engine/core/TypeDecl.h"

class BikeUpdateStop {
    REFLECT_CLASS(BikeUpdateStop)

  public:
    static inline bool isStopBikeUpdate = false;
};
