#include "game/state/BikeUpdateStop.h"

DIRTBIKE_REGISTER(BikeUpdateStop) {
    t.Static("isStopBikeUpdate", &BikeUpdateStop::isStopBikeUpdate);
}
