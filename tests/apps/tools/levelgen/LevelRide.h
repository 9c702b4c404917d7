// A generated play scene loaded into a world, one level of it switched on and ridden: the player's
// bike from its prefab on the level's start, the bike autopilot on the level's waypoints.
#pragma once

#include <memory>
#include <string>

#include "engine/core/World.h"

namespace levelgen {

struct RideResult {
    bool loaded = false;
    bool reached = false;  // the bike got to the end point
    bool crashed = false;
    float seconds = 0;   // game time from the start to the end point (or the time-out)
    float furthest = 0;  // how far along the route the bike got, in waypoints
};

class LevelRide {
  public:
    // `sceneText`: a play scene's JSON. Loads it, switches level `level` (1-based) on, places the
    // bike and engages the autopilot.
    LevelRide(const std::string& sceneText, int level);
    ~LevelRide();
    bool loaded() const { return loaded_; }
    engine::World& world() { return *world_; }
    engine::GameObject* levelObject() const { return level_; }
    // Rides until the bike's origin passes the end point's plane or `timeout` seconds pass.
    RideResult Ride(float timeout);

  private:
    std::unique_ptr<engine::World> world_;
    engine::GameObject* level_ = nullptr;
    engine::GameObject* bike_ = nullptr;
    bool loaded_ = false;
};

}  // namespace levelgen
