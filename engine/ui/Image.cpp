#include "engine/ui/Image.h"

namespace engine {

DIRTBIKE_REGISTER(Image) {
    t.Base<Behaviour>();
    t.Field("sprite", &Image::sprite);
    t.Field("color", &Image::color);
    t.Field("type", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("preserveAspect", &Image::preserveAspect);
    t.Field("raycastTarget", &Image::raycastTarget);
    t.Op("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetFillAmount(float f) {
    fillAmount = Mathf::Clamp01(f);
}

void Image::Awake() {
    fillAmount = Mathf::Clamp01(fillAmount);
}

}  // namespace engine
