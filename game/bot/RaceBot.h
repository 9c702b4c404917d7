// A driver that plays the race's objective on the player's bike, as a player would: it picks a
// racing car, comes alongside it on the side away from the next hazard by its lane and swerves
// into it just before the car reaches the hazard, so the car is shoved in; while the bike's gun
// has rounds it sits behind the car in the gun's reach and lets the gun fire; it boosts to catch
// a car up and where the clock runs on a straight, and takes turns and ramps at speeds it can
// ride. Once the objective is met, or no car is left that it could destroy, it hands the bike
// to the line-following autopilot (sdk::BikeAutopilot) from the waypoint ahead, which rides the
// level's line to the end point better than a hunter would. On a chase there is no car to hunt:
// the autopilot rides for the finish from "Go".
//
// It drives through the same DriveInput record as every other driver. `reckless` runs from 0
// (careful: slower through turns and over ramps, boosts only to catch a car far ahead) to 1
// (reckless: faster everywhere, boosts sooner, and hunts every car rather than the objective's
// number); `seed` varies where it strikes and which car it picks among near equals, the same way
// on every run with the same seed. The autopilot on its own is a different driver: it ignores
// the cars.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/bot/TrackFrame.h"
#include "sdk/bikekit/DriveInput.h"

class BikeControl;
class GameManager;
class RacingCar;

namespace sdk {
class BikeAutopilot;
class WeaponLauncher;
}  // namespace sdk

class RaceBot : public engine::Behaviour {
    REFLECT_TYPE(RaceBot)
  public:
    static constexpr float kDefaultReckless = 0.5f;

    float reckless = kDefaultReckless;
    int seed = 1;

    // What the bot is doing, for scenarios and the tuning table: "chasing", "striking",
    // "shooting", "to the end", "crashed" or "" before its first step.
    std::string doing;
    int strikes = 0;  // swerves into a car so far

    void FixedUpdate() override;
    void OnDisable() override;

    // Hands the player's bike to the bot at this setting and seed (adding one to the bike the
    // first time), or takes it back. Empty on success, else why not.
    static std::string Engage(bool on, float reckless, int seed);

  private:
    // A hazard or a ramp on the road: its middle, its length along and its width across.
    struct Hazard {
        float along = 0.f, side = 0.f, length = 0.f, width = 0.f;
    };
    struct Car {
        engine::Handle<engine::GameObject> object;
        RacingCar* car = nullptr;
        TrackPlace place;
        std::vector<TrackPlace> lane;  // its path's points, in order
        float jitter = 0.f;            // this car's seeded preference, in metres of distance
        // Where across the road its path runs at `along`.
        float LaneSide(float along) const;
    };
    // What the coming step aims for.
    struct Plan {
        float side = 0.f;       // where across the road to ride
        float speed = 1e9f;     // m/s wanted
        float steer = 0.f;      // a swerve's fixed steering, when striking
        bool striking = false;  // steering fixed at `steer`, full throttle
        bool boost = false;     // the boost is worth it now
    };

    bool SetUp();
    void TrackCars();
    bool Gone(const Car& c) const;
    bool ObjectiveDone() const;
    const Hazard* HazardAhead(const Car& c) const;
    bool GunReady() const;
    Car* Target();
    Plan Choose(float dt);
    Plan Ram(const Car& c, const Hazard& h, float dt);
    Plan Shoot(const Car& c) const;
    float SafeSpeed() const;
    // The bike handed to the line-following autopilot, from the route's next point ahead.
    void HandOver();
    // The plan kept clear of the hazards beside the bike and just ahead of it, and square on a
    // ramp ahead.
    void KeepClear(Plan& plan);
    sdk::DriveInput Drive(const Plan& plan, float course, bool grounded);
    float Uniform();  // the bot's own seeded draw in [0, 1)

    BikeControl* bike_ = nullptr;
    GameManager* race_ = nullptr;
    TrackFrame track_;
    engine::Handle<engine::Transform> route_;
    engine::Handle<sdk::BikeAutopilot> pilot_;
    bool handedOver_ = false;
    std::vector<Hazard> hazards_;
    std::vector<Hazard> ramps_;  // `along` at the ramp's foot
    std::vector<Car> cars_;
    std::vector<engine::Handle<sdk::WeaponLauncher>> guns_;
    float endAlong_ = 0.f;
    int target_ = -1;
    bool ready_ = false;
    bool driving_ = false;
    uint64_t rng_ = 0;
    // Seeded once per engagement: how far beside a car the bike rides and how early it strikes.
    float beside_ = 2.6f, strikeShare_ = 1.f;
    float strikeLeft_ = 0.f, cooldown_ = 0.f;
    float strikeSteer_ = 0.f;
    // The bike's own measure of itself, from its last step.
    TrackPlace at_;
    float speed_ = 0.f;  // m/s over the ground
    engine::Vector3 lastPos_;
    bool haveLast_ = false;
    float lastHeading_ = 0.f;
    bool haveHeading_ = false;
    sdk::DriveApplier applier_;
};
