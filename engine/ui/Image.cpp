/*
 * Exposes the picture's settings to scene files and scripts, and clamps fillAmount to 0..1 in
 * Awake as well as in the setter.
 */
#include "engine/ui/Image.h"

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(Image) {
    t.Base<Behaviour>();
    FIELDS(sprite, color);
    t.Field("imageType", &Image::type);
    FIELDS(fillMethod, fillAmount, fillClockwise, fillOrigin, preserveAspect, raycastTarget);
    t.Op("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetFillAmount(float f) {
    fillAmount = Mathf::Clamp01(f);
}

void Image::Awake() {
    fillAmount = Mathf::Clamp01(fillAmount);
}

}  // namespace engine
