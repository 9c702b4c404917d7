// Projects a material onto what lies in its view volume (blob shadows, headlight pools).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Projector : public Behaviour {
    REFLECT_TYPE(Projector)
  public:
    std::string material;
    // The tint the projected material is drawn with.
    Color materialColor = Color::white();
    float fieldOfView = 60.f;
    float aspectRatio = 1.f;
    bool orthographic = false;
    float orthographicSize = 10.f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.f;
    int ignoreLayers = 0;
};

}  // namespace engine
