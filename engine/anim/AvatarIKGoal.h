// The four limbs an animator can pull towards a target, in the order the engine players know.
#pragma once

#include "engine/core/TypeDecl.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
REFLECT_ENUM(AvatarIKGoal, LeftFoot, RightFoot, LeftHand, RightHand)

}  // namespace engine
