#include "game/race_ui/CompletePopUpsoundMgr.h"

#include "engine/core/Reflection.h"

void CompletePopUpsoundMgr::OnEnable() {
    if (!source) return;
    source->time = 14.5f;
    source->Play();
}

DIRTBIKE_REGISTER(CompletePopUpsoundMgr) {
    t.Base<engine::Behaviour>();
    t.Field("source", &CompletePopUpsoundMgr::source);
}
