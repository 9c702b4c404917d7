/*
 * Keeps a static handle to the live instance, cleared on destruction only if it still points here,
 * so a newer instance keeps its place.
 */
#include "game/race/DanceAnimHandler.h"

#include "engine/core/Reflection.h"

void DanceAnimHandler::Awake() {
    Instance = this;
}

void DanceAnimHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

REGISTER_TYPE(DanceAnimHandler) {
    t.Base<engine::Behaviour>();
    t.Static("Instance", &DanceAnimHandler::Instance);
    t.Field("FadingScreen", &DanceAnimHandler::FadingScreen);
    t.Field("policeAnimator", &DanceAnimHandler::policeAnimator);
}
