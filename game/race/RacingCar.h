// A racing car: a four-wheel car on wheel colliders that drives its level's path at its own pace,
// the cars the player must destroy before they escape through the end point.
//
// For level authors (a car is a copy of a RacingCar* prefab, tagged "Enemy"):
//   path        an object whose children, in order, are the waypoints the car drives through.
//               At least two; the last should lie past the end point, so that the car escapes
//               through it (past its last waypoint a car brakes to a stop). Their places are
//               read when the car first drives (and again if it is given another path).
//   pace        cruising speed in m/s (12 is brisk; the bike tops out near 37). The car holds it
//               on the straights and brakes in time for the bends of its path (cornerGrip).
//   startDelay  seconds of game time between the car becoming active and setting off. The race
//               manager activates the level's cars when the countdown starts, 3.3 s before "Go":
//               0 gives the cars that head start, 3.3 sets them off at "Go".
//   DamageReceiver.health   what the gun must take off it (the prefabs give 100); a car rammed
//               into a hazard scores its remaining health.
// A level races at most kMaxAtOnce cars: levelgen refuses a level with more, and a car woken while
// as many race already (a scene or a script making a pile of them) reports a content error and
// stays parked, since cars piled on one another cost the physics memory by the square of their
// number.
// Put the cars below the race manager's object, so that its "KillEngine", "PauseCarSounds" and
// "ResumeCarSounds" reach them. The look comes from the RacingCarBody beside this component.
//
// Driving: the car steers for a point `lookAhead` (+ lookAheadPerSpeed x speed) metres along its
// path from where it is, so after a shove it finds its way back to the line on its own; a car that
// stays stuck against something backs off for a moment and tries again. Physics only: nothing
// moves the car but its wheels and what hits it.
//
// Ramming: when the player's bike hits the car across its length at `ramMinSpeed` or more, the car
// is knocked sideways by ramPush x the closing speed (up to ramMaxPush, m/s) and its tyres lose
// grip for ramStaggerTime seconds (sideways grip x ramGripLoss), so a good hit slides it metres,
// into a hazard if one is there. Smaller knocks it shrugs off.
//
// A car left on its side or its roof for wreckTime seconds is a wreck: it counts as destroyed, as
// if the gun had taken its remaining health (so a ram that rolls a car is a kill, and no car can
// hold up the end of a race lying upside down).
//
// Hits of the bike's gun go to the race score (UINController.AddScore); a car whose health runs
// out counts as destroyed (GameManager.OnDistroyCar) and is removed by its receiver.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "sdk/weapons/DamageListener.h"

namespace engine {
class AudioSource;
class Rigidbody;
class WheelCollider;
}  // namespace engine

class RacingCar : public engine::Behaviour, public sdk::DamageListener {
    REFLECT_TYPE(RacingCar)
  public:
    static constexpr int kMaxAtOnce = 32;

    engine::Handle<engine::Transform> path;
    float pace = 12.f;
    float startDelay = 0.f;

    // Driving.
    float maxMotorTorque = 1100.f;  // per wheel, newton metres (all four drive)
    float maxBrakeTorque = 3600.f;
    float maxSteerAngle = 32.f;
    float lookAhead = 6.f;
    float lookAheadPerSpeed = 0.6f;
    float reachRadius = 4.f;
    // Share of the pace given up at a heading error of 45 degrees or more (finding the line again).
    float cornerSlowdown = 0.3f;
    // Sideways grip, in g, that the car plans its corners with: it brakes in time to take each
    // bend of its path at the speed this allows.
    float cornerGrip = 0.7f;

    // Ramming.
    float ramMinSpeed = 3.f;
    float ramPush = 0.3f;
    float ramMaxPush = 5.f;
    float ramStaggerTime = 0.8f;
    float ramGripLoss = 0.3f;

    float wreckTime = 3.f;

    engine::Handle<engine::AudioSource> engineSound;

    // State, for tests and scenarios.
    int nextWaypoint = 0;
    bool engineRunning = true;
    float speed = 0.f;  // forward speed, m/s
    int timesRammed = 0;
    bool finished() const;

    // Messages of the race manager: the engine stops for good (the car brakes to a halt), and its
    // sounds pause and resume.
    void KillEngine();
    void PauseCarSounds();
    void ResumeCarSounds();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& c) override;

    void OnDamage(sdk::DamageReceiver& receiver, float damage) override;
    void OnDeath(sdk::DamageReceiver& receiver) override;

  private:
    struct Wheel {
        engine::WheelCollider* collider = nullptr;
        engine::Transform* visual = nullptr;
        bool front = false;
        float sideStiffness = 1.f;
    };
    void ReadPath();
    int PointCount() const;
    engine::Vector3 Point(int i) const;
    void UpdateProgress(engine::Vector3 pos);
    engine::Vector3 Carrot(engine::Vector3 pos, float distance) const;
    void Drive(float steer, float throttle, float brake);
    void SetGrip(float factor);
    // Keeps `keep` of the body's roll rate (about its forward axis).
    void DampRoll(float keep);
    // True once the car has lain on its side or roof for wreckTime (it is then destroyed).
    bool Wrecked(float dt);
    void CountDestroyed();
    float SteerFor(engine::Vector3 pos, float& headingError) const;
    // The fastest the car may go now and still take the bends ahead.
    float CornerLimit(engine::Vector3 pos) const;

    std::vector<Wheel> wheels_;
    std::vector<engine::Vector3> points_;
    // At each waypoint but the last: the bend there (radians between the legs in and out, and
    // the sine of half of it; none at the first) and the flat length of the leg out.
    struct Bend {
        float angle = 0.f, halfSin = 0.f, leg = 0.f;
    };
    std::vector<Bend> bends_;
    const engine::Transform* pointsOf_ = nullptr;
    engine::Vector3 forward_{0.f, 0.f, 1.f}, up_{0.f, 1.f, 0.f};
    engine::Rigidbody* body_ = nullptr;
    float wheelBase_ = 2.5f;
    float sinceEnabled_ = 0.f;
    float stagger_ = 0.f;
    float stuckFor_ = 0.f;
    float reversing_ = 0.f;
    float upsideDown_ = 0.f;
    bool wrecked_ = false;
    float fullHealth_ = 0.f;
};
