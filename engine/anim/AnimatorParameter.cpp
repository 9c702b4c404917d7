/*
 * Lists the record's name, kind and three value fields for reflection.
 */
#include "engine/anim/AnimatorParameter.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(AnimatorParameter) {
    FIELDS(name, type, floatValue, intValue, boolValue);
}

}  // namespace engine
