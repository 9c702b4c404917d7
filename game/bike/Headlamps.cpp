/*
 * Start gathers the head lamps and reads once whether they shine; Update drives them by that
 * answer.
 */
#include "game/bike/Headlamps.h"

#include "engine/core/Reflection.h"
#include "engine/render/Atmosphere.h"

using namespace engine;

void Headlamps::Start() {
    lit = Atmosphere::LampsLitNow();
    lamps_.clear();
    for (CarLight* lamp : GetComponentsInChildren<CarLight>(true))
        if (lamp->lightType == CarLight::LightType::HeadLight ||
            lamp->lightType == CarLight::LightType::HighBeamHeadLight)
            lamps_.emplace_back(lamp);
}

void Headlamps::Update() {
    // Unlit lamps are still eased, towards 0, so clearing `lit` fades them out.
    for (const Handle<CarLight>& lamp : lamps_)
        if (CarLight* l = lamp.get()) l->Lighting(lit ? brightness : 0.f);
}

REGISTER_TYPE(Headlamps) {
    t.Base<Behaviour>();
    FIELDS(brightness, lit);
}
