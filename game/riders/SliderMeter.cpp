#include "game/riders/SliderMeter.h"

DIRTBIKE_REGISTER(SliderMeter) {
    t.Base<engine::Behaviour>();
    t.Field("Handle", &SliderMeter::Handle);
}
