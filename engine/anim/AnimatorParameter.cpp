#include "engine/anim/AnimatorParameter.h"

namespace engine {

DIRTBIKE_REGISTER(AnimatorParameter) {
    FIELDS(name, type, floatValue, intValue, boolValue);
}

}  // namespace engine
