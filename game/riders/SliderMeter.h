// The holder on a chase-meter slider of its handle's picture.
#pragma once

#include "engine/core/World.h"
#include "engine/ui/Image.h"

class SliderMeter : public engine::Behaviour {
    REFLECT_TYPE(SliderMeter)
  public:
    engine::Handle<engine::Image> Handle;
};
