#include "game/riders/SliderMeter.h"

REGISTER_TYPE(SliderMeter) {
    t.Base<engine::Behaviour>();
    t.Field("Handle", &SliderMeter::Handle);
}
