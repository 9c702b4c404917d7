#include "engine/anim/AnimationClip.h"

namespace engine {

REGISTER_TYPE(AnimationClip) {
    FIELDS(name, length, wrapMode);
}

}  // namespace engine
