/*
 * Waits inside a coroutine until a chase meter exists, then copies the waypoint container and
 * reference height into it and calls its Init.
 */
#include "game/riders/AssignWaypointsToChaiseMeter.h"

#include "engine/core/Reflection.h"
#include "game/riders/ChaiseMeter.h"

using namespace engine;

void AssignWaypointsToChaiseMeter::Awake() {
    instance = this;
}

void AssignWaypointsToChaiseMeter::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Routine AssignWaypointsToChaiseMeter::AssignWaypoints(Handle<Transform> yPos) {
    co_await Wait(2.f);
    // A meter on a panel that is not shown yet wakes when it is.
    while (!ChaiseMeter::Instance) co_await NextFrame();
    ChaiseMeter* meter = ChaiseMeter::Instance.get();
    // Both fields go in before Init, which reads the container at once and destroys the meter's
    // object when it is null.
    meter->WayPointsContainer = WaypointsContainer;
    meter->YPos = yPos;
    meter->Init();
}

REGISTER_TYPE(AssignWaypointsToChaiseMeter) {
    t.Base<Behaviour>();
    t.Static("instance", &AssignWaypointsToChaiseMeter::instance);
    t.Field("WaypointsContainer", &AssignWaypointsToChaiseMeter::WaypointsContainer);
}
