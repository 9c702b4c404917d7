#include "engine/anim/AnimatorParameter.h"

namespace engine {

DIRTBIKE_REGISTER(AnimatorParameter) {
    t.Field("name", &AnimatorParameter::name);
    t.Field("type", &AnimatorParameter::type);
    t.Field("floatValue", &AnimatorParameter::floatValue);
    t.Field("intValue", &AnimatorParameter::intValue);
    t.Field("boolValue", &AnimatorParameter::boolValue);
}

}  // namespace engine
