// Holds what the end of a race stages: the fading screen shown as the end sequence starts, and
// the animator controller with the riders' end animations (integer parameters "Dance" and "Aim").
#pragma once

#include <string>

#include "engine/core/World.h"

class DanceAnimHandler : public engine::Behaviour {
    REFLECT_TYPE(DanceAnimHandler)
  public:
    static inline engine::Handle<DanceAnimHandler> Instance;
    engine::Handle<engine::GameObject> FadingScreen;
    // The controller's name, as an animator takes it.
    std::string policeAnimator;

    void Awake() override;
    void OnDestroy() override;
};
