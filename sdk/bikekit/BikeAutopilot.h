// A driver for the player's bike: it rides along the track's waypoints (the children of
// `waypoints`, in order) through the on-screen driving handlers, as a player would. Tests,
// scenarios and attract modes use it.
#pragma once

#include <string>

#include "engine/core/World.h"
#include "sdk/bikekit/DriveInput.h"
#include "sdk/bikekit/KitBike.h"
#include "sdk/bikekit/KitBikeCache.h"

namespace sdk {

class BikeAutopilot : public engine::Behaviour {
    REFLECT_TYPE(BikeAutopilot)
  public:
    engine::Handle<engine::Transform> waypoints;
    // The bike's object; the object tagged "Player" when not set.
    engine::Handle<engine::GameObject> bike;
    // A waypoint counts as reached inside this horizontal distance (metres), or once passed.
    float reachRadius = 6.f;
    // The point aimed at lies this far ahead along the route (metres), and further at speed:
    // lookAhead + lookAheadPerSpeed * speed.
    float lookAhead = 8.f;
    float lookAheadPerSpeed = 0.25f;
    // Error (degrees, between the way the bike goes and its aim) that gives full steering, and
    // how much a turning rate (degrees per second) counts against it, so the bike does not
    // swing past its line.
    float fullSteerAngle = 25.f;
    float yawDamping = 0.35f;
    // Above this speed, an error of half liftAngle lifts the throttle and a full one brakes.
    float liftAngle = 45.f;
    float liftSpeed = 60.f;
    // Above this speed (the bike's own units) the steering stays within fastSteer while the
    // aim lies within fullSteerAngle: turns at speed need little, more only breaks the tyres
    // loose, and a bike that leaves the ground steered spins in the air.
    float fastSpeed = 60.f;
    float fastSteer = 0.6f;
    // Turns ahead are taken at no more than this sideways pull (g), and the speed for them is
    // shed at this deceleration (g) from as far as `turnHorizon` metres before; a cornerGrip of
    // 0 rides every turn flat out.
    float cornerGrip = 0.8f;
    float brakeGrip = 0.5f;
    float turnHorizon = 120.f;
    // Jumps are taken at no more than jumpSpeed (m/s; 0 takes them flat out): a bike flies
    // straight from a ramp's lip whatever the track does beyond, and the further it flies the
    // further off its line it lands where a turn follows. A ramp counts where the ground
    // jumpLookAhead seconds ahead rises more than jumpRise metres above the ground it is on, on
    // a face tilted at least jumpFace degrees to it
    // (a car just ahead reads as one too: the bike slows behind it); the speed is held down
    // from there until just past it.
    float jumpSpeed = 27.f;
    float jumpLookAhead = 1.f;
    float jumpRise = 0.6f;
    float jumpFace = 6.f;
    // The waypoint being aimed at; past the last one the bike is brought to a stop.
    int nextWaypoint = 0;

    void FixedUpdate() override;
    void OnDisable() override;

    // Switches the autopilot of the active scene on or off: the scene's own autopilot when it has
    // one, else one added to the player's bike that follows the object named "Waypoints".
    // Empty on success, else why not.
    static std::string Engage(bool on);

  private:
    KitBike* Bike();
    engine::Vector3 Waypoint(int i) const;
    void AdvanceWaypoints(engine::Vector3 pos);
    float AimAngle(engine::Vector3 pos, engine::Vector3 course, float speed) const;
    float Steering(engine::Vector3 course, float angle, float speed, bool grounded);
    float SafeSpeed(engine::Vector3 pos) const;
    void LookForJumps(engine::Vector3 pos, engine::Vector3 moved);
    DriveApplier applier_;
    KitBikeCache found_;
    bool driving_ = false;
    bool haveHeading_ = false;
    float lastHeading_ = 0.f;
    bool haveLast_ = false;
    float travelled_ = 0.f;  // metres ridden, a measure for jumpAt_
    float jumpAt_ = -1.f;    // where (in travelled_) the ramp seen last lies; -1 for none
    engine::Vector3 lastPos_;
};

}  // namespace sdk
