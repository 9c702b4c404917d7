// A named animator parameter and its value, declared in scene files or made by the first Set.
#pragma once

#include <string>

#include "engine/core/TypeDecl.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
REFLECT_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger)

struct AnimatorParameter {
    REFLECT_RECORD(AnimatorParameter)
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float floatValue = 0.f;
    int intValue = 0;
    bool boolValue = false;  // bools and triggers
};

}  // namespace engine
