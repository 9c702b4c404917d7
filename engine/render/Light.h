// A light: directional (sun), point or spot, with colour, intensity and reach.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Behaviour {
    REFLECT_TYPE(Light)
  public:
    enum class Type { Directional, Point, Spot };
    enum class Shadows { None, Hard, Soft };

    Type type = Type::Directional;  // "lightType" in scene files
    Color color = Color::white();
    float intensity = 1.f;
    float range = 10.f;      // point and spot
    float spotAngle = 30.f;  // full cone angle in degrees, spot only
    Shadows shadows = Shadows::None;
    float shadowStrength = 1.f;
    std::string flare;  // flare texture name; empty for none
    int cullingMask = -1;
};
REFLECT_ENUM(Light::Type, Directional, Point, Spot)
REFLECT_ENUM(Light::Shadows, None, Hard, Soft)

}  // namespace engine
