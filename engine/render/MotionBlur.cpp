/*
 * Registers the blur settings and limits the amount on reading: a blurAmount of 1 yields 0.92, but
 * the field keeps 1.
 */
#include "engine/render/MotionBlur.h"

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(MotionBlur) {
    t.Base<Behaviour>();
    FIELDS(blurAmount, extraBlur);
    t.Op("frameBlending", &MotionBlur::frameBlending);
}

float MotionBlur::frameBlending() const {
    return Mathf::Clamp(blurAmount, 0.f, kMaxBlur);
}

}  // namespace engine
