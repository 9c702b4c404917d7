// One level of a region's play scene raced headless the way a player races it: the scene loaded
// by name with the level chosen, the race manager's start button pressed (twice on the
// announcement levels), and at "Go" the bike autopilot rides the level's waypoints.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace sdk {
class BikeAutopilot;
}

namespace levelgen {

struct RaceOutcome {
    bool started = false;  // the countdown reached "Go" with a bike on the start
    bool reached = false;  // the bike entered the end point
    bool failed = false;   // the race manager failed the level
    bool won = false;      // it decided the race and did not fail it
    std::string failText;
    float raceTime = 0;  // the race clock when the race was decided (or at the time-out)
    int escaped = 0;
    int destroyed = 0;
    float bikeHealth = 0;  // the bike's total health when the race started
    float lastEscape =
        0;               // seconds from "Go" to the last escape so far (the clock may have stopped)
    float rideTime = 0;  // seconds from "Go" to the end of the ride (the race clock may not run)
    int crashes = 0;     // times the bike crashed during the race
    int revives = 0;     // times it rode on after a crash
};

class LevelRide {
  public:
    // Loads "Gameplay_Region_R" (R = `region`) from the content with `level` chosen (1-based),
    // ridden on the catalogue bike `bike` (the garage's selection, 0-based).
    explicit LevelRide(int level, int bike = 0, int region = 1);
    ~LevelRide();
    engine::World& world() { return *world_; }
    // Presses start, waits for "Go" and, unless `ride` is false, lets the autopilot ride with
    // the bike's top speed scaled by `speedShare`; then runs until the race is decided or
    // `timeout` seconds of race time pass.
    RaceOutcome Race(float timeout, bool ride = true, float speedShare = 1.f);
    // Waits for the bike, presses start (twice on the announcement levels) and runs to "Go";
    // false when the race does not get there.
    bool StartRace();
    // Called with the autopilot once it is engaged, before the first step it drives (to try
    // other settings).
    std::function<void(sdk::BikeAutopilot&)> tune;

  private:
    std::unique_ptr<engine::World> world_;
};

}  // namespace levelgen
