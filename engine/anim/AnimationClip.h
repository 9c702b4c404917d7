// A legacy animation clip: a name, a length and how it wraps.
#pragma once

#include <string>

#include "engine/core/TypeDecl.h"

namespace engine {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
REFLECT_ENUM(WrapMode, Default, Once, Loop, PingPong, ClampForever)

struct AnimationClip {
    REFLECT_RECORD(AnimationClip)
    std::string name;
    float length = 1.f;
    WrapMode wrapMode = WrapMode::Default;
};

}  // namespace engine
