/*
 * Passes Quit on to the application and registers it by name for the scene.
 */
#include "game/flow/ProfileInUse.h"

#include "engine/core/Reflection.h"
#include "engine/platform/Application.h"

void ProfileInUse::Quit() {
    engine::Application::Quit();
}

REGISTER_TYPE(ProfileInUse) {
    t.Base<engine::Behaviour>();
    t.Op("Quit", &ProfileInUse::Quit);
}
