// A flat dirt lab where the player's bike rides fixed manoeuvres headless and is measured: how
// fast it pulls, stops and corners, how long it flies off a ramp, whether it climbs. Each
// manoeuvre rides in a world of its own, with a catalogue bike's figures copied in the way a
// play scene copies them. `dirtbike ride-test` prints the result; the bike's tests hold it to
// its goals.
#pragma once

#include <string>
#include <vector>

struct Specs;

struct RideFeel {
    // One moment of the 0-100 km/h run.
    struct Sample {
        float time = 0.f, kmh = 0.f, motorRPM = 0.f, rearSlip = 0.f;
        int gear = 0;
    };
    // A stop from top speed.
    struct Stop {
        float fromKmh = 0.f;
        float distance = 0.f;          // m, until the bike stands
        float decelG = 0.f;            // average, from the speed and the distance
        bool wheelTurnedBack = false;  // any wheel turned backwards while the bike rolled on
        int downShifts = 0;
    };
    // Full lock at a held speed.
    struct Corner {
        float atKmh = 0.f;       // as the steering went to full lock
        float lateralG = 0.f;    // steady lateral acceleration at full lock
        bool frontSlid = false;  // a tyre went past its sideways grip
        bool rearSlid = false;
        // The axle that let go first past the limit: "front", "rear", "both" (the same step)
        // or "none".
        std::string firstSlid = "none";
        // Degrees between where the bike pointed and where it went, the most while held at
        // full lock: a bike that runs wide stays within a few, one that spins out does not.
        float bodySlip = 0.f;
        bool regripped = false;  // both held again once the steering was straightened
        bool upright = true;
    };

    // Keyboard steering at a held speed: full right, full left, then let go.
    struct Swerve {
        float atKmh = 0.f;        // as the swerve began
        float peakYawRate = 0.f;  // rad/s, while swerving
        float settleTime = -1.f;  // s from letting go until the yaw rate stays under 0.05 rad/s
        int yawSwings = 0;        // turns of the yaw rate's sign beyond 0.05 rad/s after letting go
        bool upright = true;
    };

    std::string bike;
    float zeroTo100 = -1.f;  // s; -1 when it never got there
    float topKmh = 0.f;
    float maxRearSlipAfter1s = 0.f;  // slip ratio while accelerating, after the first second
    float longestFlatEngine = 0.f;   // s the engine speed did not rise in one gear, 0-100 run
    std::vector<Sample> run;         // every 0.25 s of the 0-100 run
    Stop backPedal, handBrake, coasting;
    Corner corner50, corner100;
    Swerve swerve100;
    float rampKmh = 0.f;
    float airtime = 0.f;  // s off the ground over a 12 degree ramp at top speed
    bool landedUpright = false;
    float climbed20 = 0.f;  // m gained along a 20 degree slope in 10 s from a standstill
};

class RideLab {
  public:
    // The bike template with catalogue bike `bike`'s figures (or its own with -1).
    explicit RideLab(int bike = -1);

    RideFeel Measure() const;

    // The manoeuvres one by one (the tests ask for the ones they check).
    void Accelerate(RideFeel& out) const;
    RideFeel::Stop Brake(float fromKmh, bool backPedal, bool handBrake) const;
    RideFeel::Corner Corner(float kmh) const;
    RideFeel::Swerve Swerve(float kmh) const;
    void Ramp(RideFeel& out) const;
    float Climb(float degrees) const;

    // How many bikes the catalogue has (0 when it cannot be read).
    static int CatalogueSize();
    // The bike's name in the table.
    const std::string& name() const { return name_; }

  private:
    int bike_;
    std::string name_;
};

// The table `dirtbike ride-test` prints.
std::string FormatRideFeel(const RideFeel& f);
