#include "game/state/BikeUpdateStop.h"

REGISTER_TYPE(BikeUpdateStop) {
    t.Static("isStopBikeUpdate", &BikeUpdateStop::isStopBikeUpdate);
}
