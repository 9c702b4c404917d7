/*
 * Switches off the waypoint's own renderer on start, if it has one.
 */
#include "game/riders/Waypoint.h"

#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"

void Waypoint::Start() {
    if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

REGISTER_TYPE(Waypoint) {
    t.Base<engine::Behaviour>();
}
