// Darkened screen corners.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Vignette : public Behaviour {
    REFLECT_TYPE(Vignette)
  public:
    float intensity = 0.375f;  // 0 none .. 1 black corners
    float smoothness = 0.2f;
    Color color = Color::black();
};

}  // namespace engine
