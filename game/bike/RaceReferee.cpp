/*
 * Holds the current referee as a Behaviour handle and casts it to RaceReferee on request.
 */
#include "game/bike/RaceReferee.h"

RaceReferee* RaceReferee::Live() {
    return dynamic_cast<RaceReferee*>(live_.get());
}

void RaceReferee::Register(engine::Behaviour* referee) {
    live_ = referee;
}

void RaceReferee::Unregister(engine::Behaviour* referee) {
    // A referee that was already replaced cannot clear its successor.
    if (live_ == referee) live_ = nullptr;
}
