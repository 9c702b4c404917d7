#include "engine/anim/AnimationClip.h"

namespace engine {

DIRTBIKE_REGISTER(AnimationClip) {
    t.Field("name", &AnimationClip::name);
    t.Field("length", &AnimationClip::length);
    t.Field("wrapMode", &AnimationClip::wrapMode);
}

}  // namespace engine
