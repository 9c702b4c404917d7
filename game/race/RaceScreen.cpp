/*
 * Keeps one current screen: a later registration replaces it, and a replaced screen's
 * unregistering leaves the newer one.
 */
#include "game/race/RaceScreen.h"

#include "engine/core/Reflection.h"

RaceScreen* RaceScreen::Live() {
    return live_.get();
}

void RaceScreen::Register(RaceScreen* screen) {
    live_ = screen;
}

void RaceScreen::Unregister(RaceScreen* screen) {
    if (live_ == screen) live_ = nullptr;
}

REGISTER_TYPE(RaceScreen) {
    t.Base<engine::Behaviour>();
}
