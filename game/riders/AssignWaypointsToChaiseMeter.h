// Hands the chase meter the level's waypoint chain and starts it, 2 s after the start (or once
// the meter wakes, when its panel shows later). The race
// manager starts it (its chase-meter entry points) and gives the reference height: its level
// record's start pose.
#pragma once

#include "engine/core/World.h"

class AssignWaypointsToChaiseMeter : public engine::Behaviour {
    REFLECT_TYPE(AssignWaypointsToChaiseMeter)
  public:
    static inline engine::Handle<AssignWaypointsToChaiseMeter> instance;
    engine::Handle<engine::Transform> WaypointsContainer;

    engine::Routine AssignWaypoints(engine::Handle<engine::Transform> yPos);

    void Awake() override;
    void OnDestroy() override;
};
