/*
 * Registers the shared stop flag with reflection as a static.
 */
#include "game/state/BikeUpdateStop.h"

#include "engine/core/Reflection.h"

REGISTER_TYPE(BikeUpdateStop) {
    t.Static("isStopBikeUpdate", &BikeUpdateStop::isStopBikeUpdate);
}
