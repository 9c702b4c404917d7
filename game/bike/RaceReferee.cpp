/*
 * Keeps the one live referee as a Behaviour handle, cast back to RaceReferee on request, and posts
 * won points as world labels.
 */
#include "game/bike/RaceReferee.h"

#include <string>

#include "engine/render/WorldLabels.h"

RaceReferee* RaceReferee::Live() {
    return dynamic_cast<RaceReferee*>(live_.get());
}

void RaceReferee::Register(engine::Behaviour* referee) {
    live_ = referee;
}

void RaceReferee::Unregister(engine::Behaviour* referee) {
    // An old referee that unregisters after its successor has registered leaves the successor in
    // place.
    if (live_ == referee) live_ = nullptr;
}

void RaceReferee::MakeReady() {
    engine::World::Current().Service<engine::WorldLabels>();
}

void RaceReferee::ShowPoints(engine::Vector3 where, int points) {
    if (points <= 0) return;
    const engine::Color gold{1.f, 0.85f, 0.25f, 1.f};
    engine::World::Current().Service<engine::WorldLabels>().Add("+" + std::to_string(points), where,
                                                                gold);
}
