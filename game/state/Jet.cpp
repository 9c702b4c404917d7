#include "game/state/Jet.h"

void Jet::EnableDisableNitros(bool value) {
    if (engine::GameObject* fx = NitrosEffect.get()) fx->SetActive(value);
}

DIRTBIKE_REGISTER(Jet) {
    t.Base<engine::Behaviour>();
    t.Field("NitrosEffect", &Jet::NitrosEffect);
    t.Op("EnableDisableNitros", &Jet::EnableDisableNitros);
}
