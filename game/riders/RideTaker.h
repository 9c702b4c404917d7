// Takes the ride of the player's bike, one sample per physics step, for `dirtbike record`: the
// bike is ridden as in play (by the player in a window, by the autopilot headless) and what it
// did becomes a ride file for a rival. Samples are taken while the bike rides (from the
// countdown's "Go"), so that a rival replaying them starts with the player; taking ends when
// the level is decided.
#pragma once

#include "engine/core/World.h"
#include "game/riders/RideFile.h"

class RideTaker : public engine::Behaviour {
    REFLECT_TYPE(RideTaker)
  public:
    // The ride taken by the last taker, kept when its world ends; whether the level has been
    // decided, and whether it was won.
    static inline Ride taken;
    static inline bool finished = false;
    static inline bool won = false;

    // Starts taking the ride of the player's bike. When the scene has a rival, the bike takes
    // the rival's start and the rival is put away, so that the ride starts where the rival will.
    // The scene's "Waypoints" chain (the autopilot's route) is moved `side` metres to the right,
    // so that a rival keeps its own lane beside the player's. False without a player's bike.
    static bool Begin(float side);

    void FixedUpdate() override;
    // A lost level stops the clock (the failure panel), so the decision is looked for each frame
    // too.
    void Update() override;

  private:
    static bool Decided();
};
