// A flare drawn where its object shows on screen (headlights, the sun).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class LensFlare : public Behaviour {
    REFLECT_TYPE(LensFlare)
  public:
    std::string flare;  // flare texture name
    float brightness = 1.f;
    Color color = Color::white();
    // How fast it fades in and out as it comes into and out of view, per second.
    float fadeSpeed = 3.f;
};

}  // namespace engine
