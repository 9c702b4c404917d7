#include "game/riders/AssignWaypointsToChaiseMeter.h"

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
    ChaiseMeter* meter = ChaiseMeter::Instance.get();
    if (!meter) co_return;
    meter->WayPointsContainer = WaypointsContainer;
    meter->YPos = yPos;
    meter->Init();
}

DIRTBIKE_REGISTER(AssignWaypointsToChaiseMeter) {
    t.Base<Behaviour>();
    t.Static("instance", &AssignWaypointsToChaiseMeter::instance);
    t.Field("WaypointsContainer", &AssignWaypointsToChaiseMeter::WaypointsContainer);
}
