/*
 * Seeks and plays on every enabling, so a reopened pop-up starts from the same place.
 */
#include "game/race_ui/CompletePopUpsoundMgr.h"

#include "engine/core/Reflection.h"

void CompletePopUpsoundMgr::OnEnable() {
    if (!source) return;
    source->time = 14.5f;
    source->Play();
}

REGISTER_TYPE(CompletePopUpsoundMgr) {
    t.Base<engine::Behaviour>();
    t.Field("source", &CompletePopUpsoundMgr::source);
}
