/*
 * Registers the type and exposes its Handle field to reflection.
 */
#include "game/riders/SliderMeter.h"

#include "engine/core/Reflection.h"

REGISTER_TYPE(SliderMeter) {
    t.Base<engine::Behaviour>();
    t.Field("Handle", &SliderMeter::Handle);
}
