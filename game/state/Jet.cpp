/*
 * Switches the booster's flame object on or off, and registers both the object and the switch with
 * reflection.
 */
#include "game/state/Jet.h"

#include "engine/core/Reflection.h"

void Jet::EnableDisableNitros(bool value) {
    if (engine::GameObject* fx = NitrosEffect.get()) fx->SetActive(value);
}

REGISTER_TYPE(Jet) {
    t.Base<engine::Behaviour>();
    t.Field("NitrosEffect", &Jet::NitrosEffect);
    t.Op("EnableDisableNitros", &Jet::EnableDisableNitros);
}
