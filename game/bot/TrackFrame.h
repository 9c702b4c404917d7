// A level's road as the bot reads it: the route of the level's waypoints turned into track
// coordinates, metres along the route from its first point and metres to the right of it (left
// negative), so that the bike, a racing car, a hazard and the end point can be compared by where
// they stand on the road rather than by where they stand in the world.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

struct TrackPlace {
    float along = 0.f;
    float side = 0.f;
};

class TrackFrame {
  public:
    // The route's points are read once, flat (their heights ignored): the children of `route`.
    explicit TrackFrame(const engine::Transform* route = nullptr);
    bool empty() const { return points_.size() < 2; }
    float length() const { return along_.empty() ? 0.f : along_.back(); }

    // Where a world point stands: on the nearest stretch of the route, or, given `near` (an along
    // it stood at lately), on the nearest stretch from 60 m before it to 120 m past it, so that a
    // road that doubles back past itself is not mistaken for its other leg.
    TrackPlace Place(engine::Vector3 world, float near = -1.f) const;
    // The world point (at height 0) of a track place; beyond either end the route runs straight.
    engine::Vector3 Point(float along, float side) const;
    // The route's direction (flat, unit) at `along`.
    engine::Vector3 Direction(float along) const;
    // The sharpest turn (degrees of heading change over 20 m) between `from` and `to`.
    float SharpestTurn(float from, float to) const;

  private:
    int Segment(float along) const;
    std::vector<engine::Vector3> points_;
    std::vector<float> along_;  // at each point
};
