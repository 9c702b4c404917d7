#include "engine/anim/AnimatorParameter.h"

namespace engine {

REGISTER_TYPE(AnimatorParameter) {
    FIELDS(name, type, floatValue, intValue, boolValue);
}

}  // namespace engine
