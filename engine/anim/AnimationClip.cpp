#include "engine/anim/AnimationClip.h"

namespace engine {

DIRTBIKE_REGISTER(AnimationClip) {
    FIELDS(name, length, wrapMode);
}

}  // namespace engine
