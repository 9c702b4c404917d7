// A picture: a sprite by name, tinted, optionally filled part way (progress bars, timers).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Image : public Behaviour {
    REFLECT_TYPE(Image)
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;  // empty: a plain rectangle of `color`
    Color color = Color::white();
    // Files and scripts write it as "imageType": in a scene file a component's "type" key names
    // the component itself.
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // 0..1; drawn only for Filled images.
    float fillAmount = 1.f;
    bool fillClockwise = true;
    int fillOrigin = 0;
    bool preserveAspect = false;
    bool raycastTarget = true;

    void SetFillAmount(float f);
    void Awake() override;
};
REFLECT_ENUM(Image::Type, Simple, Sliced, Tiled, Filled)
REFLECT_ENUM(Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

}  // namespace engine
