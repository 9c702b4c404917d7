// A legacy animation clip: a name, a length and how it wraps.
#pragma once

#include <string>

#include "engine/core/Reflection.h"

namespace engine {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
DIRTBIKE_ENUM(WrapMode, Default, Once, Loop, PingPong, ClampForever)

struct AnimationClip {
    DIRTBIKE_RECORD(AnimationClip)
    std::string name;
    float length = 1.f;
    WrapMode wrapMode = WrapMode::Default;
};

}  // namespace engine
