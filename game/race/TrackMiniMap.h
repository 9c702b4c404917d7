// The minimap's track line: one point per child of its object (the track's waypoints, in order),
// flattened to a fixed height under the minimap camera, drawn by the line renderer beside it.
#pragma once

#include "engine/core/World.h"

class TrackMiniMap : public engine::Behaviour {
    REFLECT_TYPE(TrackMiniMap)
  public:
    float width = 7.f;

    void Start() override;
};
