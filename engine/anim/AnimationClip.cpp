/*
 * Registers the clip's name, length and wrap mode for reflection.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(AnimationClip) {
    FIELDS(name, length, wrapMode);
}

}  // namespace engine
