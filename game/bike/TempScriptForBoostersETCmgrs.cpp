#include "game/bike/TempScriptForBoostersETCmgrs.h"

void TempScriptForBoostersETCmgrs::Awake() {
    instance = this;
}

void TempScriptForBoostersETCmgrs::OnDestroy() {
    if (instance == this) instance = nullptr;
}

DIRTBIKE_REGISTER(TempScriptForBoostersETCmgrs) {
    using C = TempScriptForBoostersETCmgrs;
    t.Base<engine::Behaviour>();
    t.Static("instance", &C::instance);
    t.Field("BD", &C::BD);
    t.Field("currentMaterial", &C::currentMaterial);
    t.Field("JetButton", &C::JetButton);
}
