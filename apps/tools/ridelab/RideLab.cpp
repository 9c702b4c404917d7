/*
 * Puts a bike through set manoeuvres in a simulated world and turns what it did into figures and a
 * text report. Each manoeuvre builds its own Lab, works the bike's throttle, brakes and steering,
 * steps the world at a fixed rate and reads the body and wheels after each step. Measure runs the
 * acceleration test first because the braking tests start from the top speed it finds. A Lab
 * resets static game state and the bike's static instance, so only one may exist at a time.
 */
#include "apps/tools/ridelab/RideLab.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Prefabs.h"
#include "game/bike/BikeControl.h"
#include "game/state/BikeSpecificationAsset.h"
#include "game/state/BikeUpdateStop.h"
#include "game/state/GameConstants.h"

using namespace engine;

namespace {

// Fifty steps make a second, so the loop counts below are times: 1500 steps are 30 s and 100 are 2
// s.
constexpr float kDt = 0.02f;
constexpr float kG = 9.81f;
// Sideways slip speeds (m/s) of a tyre that slides, and of one that grips again.
constexpr float kSliding = 1.f;
// Kept well below kSliding, so a tyre slipping at 0.6 m/s counts neither as sliding nor as
// gripping again.
constexpr float kGripping = 0.3f;
constexpr const char* kCatalogue = "BikeSpecificationAsset.json";

// The table is loaded on the first call and held for the rest of the run, which keeps the returned
// pointers valid. Null for a negative number, an unknown bike or a table that didn't load.
const Specs* CatalogueBike(int bike) {
    static std::shared_ptr<BikeSpecificationAsset> table =
        Assets::Load<BikeSpecificationAsset>(kCatalogue);
    return table && bike >= 0 ? table->Find(bike) : nullptr;
}

// A box whose top face starts at `start` and rises at `degrees` along +z for `length` metres.
void Slope(Vector3 start, float degrees, float length, float width = 20.f) {
    // The turn about x is negative so that the far end, towards +z, goes up.
    Quaternion rot = Quaternion::Euler(-degrees, 0.f, 0.f);
    Vector3 fwd = rot * Vector3::forward(), up = rot * Vector3::up();
    GameObject* g = GameObject::Create("Slope");
    g->tag = "dirt";
    // The box is placed by its centre: half the length along the slope and half its 1 m thickness
    // below the surface puts the near edge of the top face at `start`.
    g->transform()->SetPositionAndRotation(start + fwd * (length * 0.5f) - up * 0.5f, rot);
    g->AddComponent<BoxCollider>()->size = {width, 1.f, length};
}

// One manoeuvre's world: flat dirt from z = -50 to 3000, the bike standing at the origin.
struct Lab {
    World world;
    BikeControl* bike = nullptr;
    Rigidbody* body = nullptr;

    explicit Lab(const Specs* specs) {
        // These are static and outlive a world, so values left by an earlier run would carry over
        // into this one.
        GameConstants::islevelCompleted = false;
        GameConstants::isBoosting = false;
        BikeUpdateStop::isStopBikeUpdate = false;
        BikeControl::instance = nullptr;
        world.CreateScene("RideLab", 0);
        world.MarkLevelLoaded();
        for (float z = -50.f; z < 3000.f; z += 200.f) {
            GameObject* g = GameObject::Create("Dirt");
            g->tag = "dirt";
            // The centre is 100 m past `z`, so the first box covers -50 to 150 and the next joins
            // on there. Half a metre down puts the top face at y = 0.
            g->transform()->SetPosition({0.f, -0.5f, z + 100.f});
            g->AddComponent<BoxCollider>()->size = {200.f, 1.f, 200.f};
        }
        GameObject* go = Prefabs::Instantiate("Bike");
        // Leaves `bike` null, which every manoeuvre tests before it does anything else.
        if (!go) return;
        go->transform()->SetPosition({0.f, 0.3f, 0.f});
        bike = go->GetComponent<BikeControl>();
        body = bike ? bike->myRigidbody.get() : nullptr;
        if (!body) {
            // A bike without a body counts as no bike, so testing `bike` alone also covers `body`.
            bike = nullptr;
            return;
        }
        // Copied after creation, as a play scene does.
        if (specs) bike->CopySpecs(*specs);
        // One second for the bike to drop from its 0.3 m start and come to rest on its suspension
        // before anything is measured.
        Steps(50);
    }
    // Runs before the world and its bike are destroyed, so the static pointer isn't left pointing
    // at a dead object.
    ~Lab() { BikeControl::instance = nullptr; }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    float Kmh() const { return body->velocity.magnitude() * 3.6f; }
    // Signed, unlike Kmh: negative when the bike rolls backwards.
    float Forward() const { return Vector3::Dot(body->velocity, bike->transform()->forward()); }
    float RearSlip() const {
        const WheelCollider* rear = bike->wheels[1].collider.get();
        float surface = rear->rpm * (2.f * Mathf::PI / 60.f) * rear->radius;
        float ground = Forward();
        // Positive when the wheel spins faster than the ground passes, negative when it drags: 22
        // m/s at the tyre over 20 m/s of ground gives 0.09, and a locked wheel gives -1. The floor
        // of 1 m/s avoids dividing by almost nothing at a standstill.
        return (surface - ground) / std::max({std::fabs(surface), std::fabs(ground), 1.f});
    }
    bool AnyWheelDown() const {
        return bike->wheels[0].collider->isGrounded() || bike->wheels[1].collider->isGrounded();
    }
    // The cosine of the tilt from vertical: 1 is upright, 0.7 about 45 degrees and 0 flat on its
    // side.
    float Up() const { return Vector3::Dot(bike->transform()->up(), Vector3::up()); }
    // Throttle that holds `kmh`: the throttle sets the wheel speed the engine drives towards.
    void Hold(float kmh) {
        // For 100 km/h and a wheel radius of 0.3 m this is about 884 rpm, a base throttle of 0.16.
        // Each km/h missing adds 0.02 more. The result fits only the current speed, so callers
        // repeat the call before every step.
        float wheelRpm = kmh / 3.6f / bike->wheels[1].collider->radius * 60.f / (2.f * Mathf::PI);
        float open = wheelRpm / 5500.f + 0.02f * (kmh - Kmh());
        // Lifted off when too fast: the coasting brake takes the excess off.
        bike->accelFwd = Kmh() > kmh + 1.f ? 0.f : Mathf::Clamp(open, 0.01f, 1.f);
    }
    // Full throttle until the speed stops rising (or `seconds` have passed).
    void RunToTop(float seconds = 30.f) {
        bike->accelFwd = 1.f;
        float best = 0.f, since = 0.f;
        for (float t = 0.f; t < seconds && since < 2.f; t += kDt) {
            Steps(1);
            if (Kmh() > best + 0.2f) {
                best = Kmh();
                since = 0.f;
            } else {
                since += kDt;
            }
        }
    }
};

bool Sliding(const WheelCollider& wheel) {
    WheelHit hit;
    // A wheel in the air has no ground hit and so doesn't count as sliding.
    return wheel.GetGroundHit(hit) && std::fabs(hit.sidewaysSlip) > kSliding;
}

void NoteSlides(const Lab& lab, RideFeel::Corner& c) {
    bool front = Sliding(*lab.bike->wheels[0].collider);
    bool rear = Sliding(*lab.bike->wheels[1].collider);
    // Must come before the flags are updated: it names the wheel that went first, and only while
    // neither has slid yet. Both in the same step gives "both".
    if (!c.frontSlid && !c.rearSlid && (front || rear))
        c.firstSlid = front && rear ? "both" : front ? "front" : "rear";
    c.frontSlid = c.frontSlid || front;
    c.rearSlid = c.rearSlid || rear;
}

bool Gripping(const Lab& lab) {
    WheelHit hit;
    // A wheel off the ground doesn't stand in the way of a grip result; only a touching wheel that
    // still slips does.
    for (const auto& w : lab.bike->wheels)
        if (w.collider->GetGroundHit(hit) && std::fabs(hit.sidewaysSlip) >= kGripping) return false;
    return true;
}

}  // namespace

RideLab::RideLab(int bike) : bike_(bike) {
    const Specs* s = CatalogueBike(bike);
    name_ = s ? s->VehicleName : std::string("bike template");
    // A negative number asks for the prefab's own settings, so only a number from 0 up can be
    // missing from the catalogue.
    if (bike >= 0 && !s) name_ = fmt::format("no catalogue bike {}", bike);
}

// Counts up from 0 to the first number without a bike, so entries after a gap wouldn't be counted.
int RideLab::CatalogueSize() {
    int n = 0;
    while (CatalogueBike(n)) ++n;
    return n;
}

RideFeel RideLab::Measure() const {
    RideFeel f;
    f.bike = name_;
    // Has to run before the braking tests, which read topKmh.
    Accelerate(f);
    f.backPedal = Brake(f.topKmh, true, false);
    f.handBrake = Brake(f.topKmh, false, true);
    f.coasting = Brake(f.topKmh, false, false);
    f.corner50 = Corner(50.f);
    f.corner100 = Corner(100.f);
    f.swerve100 = Swerve(100.f);
    Ramp(f);
    f.climbed20 = Climb(20.f);
    return f;
}

void RideLab::Accelerate(RideFeel& out) const {
    Lab lab(CatalogueBike(bike_));
    if (!lab.bike) return;
    lab.bike->accelFwd = 1.f;
    float t = 0.f, flat = 0.f, lastRpm = lab.bike->motorRPM;
    int lastGear = lab.bike->currentGear;
    // The full 30 s serve to find the top speed. Everything else is recorded only until the bike
    // reaches 100 km/h.
    for (int i = 1; i <= 1500; ++i) {
        lab.Steps(1);
        t = i * kDt;
        float kmh = lab.Kmh();
        out.topKmh = std::max(out.topKmh, kmh);
        if (out.zeroTo100 >= 0.f) continue;
        if (kmh >= 100.f) {
            out.zeroTo100 = t;
            continue;
        }
        // The first second is left out, so wheelspin while pulling away doesn't count.
        if (t > 1.f) out.maxRearSlipAfter1s = std::max(out.maxRearSlipAfter1s, lab.RearSlip());
        // The engine speed should climb in every gear: time spent without rising counts.
        bool rising = lab.bike->motorRPM > lastRpm + 0.5f || lab.bike->currentGear != lastGear;
        flat = rising ? 0.f : flat + kDt;
        out.longestFlatEngine = std::max(out.longestFlatEngine, flat);
        lastRpm = lab.bike->motorRPM;
        lastGear = lab.bike->currentGear;
        // The first step, then one sample every 0.24 s.
        if (i % 12 == 0 || i == 1)
            out.run.push_back({t, kmh, lab.bike->motorRPM, lab.RearSlip(), lab.bike->currentGear});
    }
}

RideFeel::Stop RideLab::Brake(float fromKmh, bool backPedal, bool handBrake) const {
    RideFeel::Stop s;
    Lab lab(CatalogueBike(bike_));
    if (!lab.bike) return s;
    lab.bike->accelFwd = 1.f;
    // Stops half a km/h short because the last bit of top speed comes very slowly, and gives up
    // after 30 s. The speed really reached is what gets recorded and used for the deceleration.
    for (int i = 0; i < 1500 && lab.Kmh() < fromKmh - 0.5f; ++i) lab.Steps(1);
    s.fromKmh = lab.Kmh();
    lab.bike->accelFwd = 0.f;
    lab.bike->accelBack = backPedal ? -1.f : 0.f;
    lab.bike->brake = handBrake;
    Vector3 start = lab.body->position();
    int gear = lab.bike->currentGear;
    for (int i = 0; i < 1500 && lab.Forward() > 0.1f; ++i) {
        lab.Steps(1);
        // Only drops into a real gear count; falling to gear 0 doesn't.
        if (lab.bike->currentGear < gear && lab.bike->currentGear > 0) ++s.downShifts;
        gear = lab.bike->currentGear;
        // Checked only while the bike still clearly rolls forward, so a wheel rocking back at the
        // very end of the stop is ignored.
        if (lab.Forward() > 0.5f)
            for (const auto& w : lab.bike->wheels)
                if (w.collider->rpm < -1.f) s.wheelTurnedBack = true;
    }
    s.distance = Vector3::Distance(start, lab.body->position());
    float v0 = s.fromKmh / 3.6f;
    // The average deceleration, v squared over twice the distance: stopping from 100 km/h in 50 m
    // is 7.7 m/s2, or 0.79 g.
    s.decelG = s.distance > 0.f ? v0 * v0 / (2.f * s.distance) / kG : 0.f;
    return s;
}

RideFeel::Corner RideLab::Corner(float kmh) const {
    RideFeel::Corner c;
    c.atKmh = kmh;
    Lab lab(CatalogueBike(bike_));
    if (!lab.bike) return c;
    for (int i = 0; i < 1000 && lab.Kmh() < kmh - 1.f; ++i) {
        lab.bike->accelFwd = 1.f;
        lab.Steps(1);
    }
    // Two seconds at the held speed, so that the turn doesn't begin while the bike is still
    // accelerating.
    for (int i = 0; i < 100; ++i) {
        lab.Hold(kmh);
        lab.Steps(1);
    }
    // Full lock for 3 s at the held speed; the lateral pull is the last 2 s' average.
    c.atKmh = lab.Kmh();
    lab.bike->steerAmount = 1.f;
    float sum = 0.f;
    int n = 0;
    for (int i = 0; i < 150; ++i) {
        lab.Hold(kmh);
        lab.Steps(1);
        NoteSlides(lab, c);
        // Once false it stays false: a fall counts even if the bike rights itself later.
        c.upright = c.upright && lab.Up() > 0.7f && !lab.bike->crash;
        Vector3 v = lab.body->velocity;
        float planar = std::sqrt(v.x * v.x + v.z * v.z);
        // Near a standstill the direction of travel means little, so the angle between it and the
        // bike's nose isn't taken.
        if (planar > 1.f) {
            Vector3 heading = lab.bike->transform()->forward();
            c.bodySlip = std::max(c.bodySlip, Vector3::Angle(Vector3(heading.x, 0.f, heading.z),
                                                             Vector3(v.x, 0.f, v.z)));
        }
        if (i >= 50) {
            // Sideways acceleration in a turn is yaw rate times speed: 0.5 rad/s at 20 m/s is 10
            // m/s2, about 1.02 g. The first second, while the bike is still leaning in, is
            // skipped.
            sum += std::fabs(lab.body->angularVelocity.y) * planar;
            ++n;
        }
    }
    c.lateralG = n ? sum / static_cast<float>(n) / kG : 0.f;
    // Past the limit: full throttle at full lock takes grip from the rear, which slides out.
    for (int i = 0; i < 50; ++i) {
        lab.bike->accelFwd = 1.f;
        lab.Steps(1);
        NoteSlides(lab, c);
        c.upright = c.upright && lab.Up() > 0.7f && !lab.bike->crash;
    }
    // Straight again: the tyres must hold within 2 s.
    lab.bike->steerAmount = 0.f;
    // Ends at the first step in which both tyres grip, so the bike's tilt isn't watched after
    // that.
    for (int i = 0; i < 100 && !c.regripped; ++i) {
        lab.Hold(kmh);
        lab.Steps(1);
        if (Gripping(lab)) c.regripped = true;
        c.upright = c.upright && lab.Up() > 0.7f && !lab.bike->crash;
    }
    return c;
}

RideFeel::Swerve RideLab::Swerve(float kmh) const {
    RideFeel::Swerve w;
    w.atKmh = kmh;
    Lab lab(CatalogueBike(bike_));
    if (!lab.bike) return w;
    for (int i = 0; i < 1000 && lab.Kmh() < kmh - 1.f; ++i) {
        lab.bike->accelFwd = 1.f;
        lab.Steps(1);
    }
    w.atKmh = lab.Kmh();
    // One step with the given steering at the held speed. It returns the yaw rate, positive or
    // negative by direction, and updates `upright` as it goes.
    auto step = [&](float steer) {
        lab.bike->steerAmount = steer;
        lab.Hold(kmh);
        lab.Steps(1);
        w.upright = w.upright && lab.Up() > 0.7f && !lab.bike->crash;
        return lab.body->angularVelocity.y;
    };
    // A key held for half a second each way, as a player dodges on a keyboard.
    for (float steer : {1.f, -1.f})
        for (int i = 0; i < 25; ++i)
            w.peakYawRate = std::max(w.peakYawRate, std::fabs(step(steer)));
    // Yaw rates up to this (rad/s) count as going straight.
    constexpr float kStill = 0.05f;
    float calmFor = 0.f, sign = 0.f;
    for (int i = 1; i <= 200; ++i) {
        float yaw = step(0.f);
        if (std::fabs(yaw) > kStill) {
            float now = yaw > 0.f ? 1.f : -1.f;
            // A swing is a change of direction between two clear yaws. The first clear yaw only
            // sets the direction, and small wobbles neither count nor reset it.
            if (sign != 0.f && now != sign) ++w.yawSwings;
            sign = now;
            calmFor = 0.f;
            // A new swing cancels an earlier settling, so the final figure belongs to the last
            // calm stretch.
            w.settleTime = -1.f;
        } else if ((calmFor += kDt) >= 0.5f && w.settleTime < 0.f) {
            // The time at which the calm began, not when it was confirmed: half a second of calm
            // ending at 1.2 s gives 0.7 s.
            w.settleTime = i * kDt - calmFor;
        }
    }
    return w;
}

void RideLab::Ramp(RideFeel& out) const {
    Lab lab(CatalogueBike(bike_));
    if (!lab.bike) return;
    // A 12 degree, 10 m ramp far enough down the lab to reach top speed first.
    Slope({0.f, 0.f, 900.f}, 12.f, 10.f, 8.f);
    lab.bike->accelFwd = 1.f;
    bool left = false;
    for (int i = 0; i < 3000; ++i) {
        lab.Steps(1);
        float z = lab.body->position().z;
        // The ramp spans z = 900 to about 909.8, so 905 is roughly its middle. The speed is
        // overwritten at each step and ends up as the last one before that point.
        if (!left && z < 905.f) {
            out.rampKmh = lab.Kmh();
            continue;
        }
        bool down = lab.AnyWheelDown();
        if (!left) {
            // Both wheels must be off the ground past the middle of the ramp, so hops on the flat
            // before it don't count as the jump.
            if (!down && z > 905.f) left = true;
            continue;
        }
        if (!down) {
            out.airtime += kDt;
            continue;
        }
        // The first wheel to touch ends the flight, even if the bike bounces up again.
        break;
    }
    float lowest = lab.Up();
    // Watches 1.5 s after the landing and keeps the worst tilt; above 0.9 means it stayed within
    // about 26 degrees of upright. A bike that never left the ramp fails too.
    for (int i = 0; i < 75; ++i) {
        lab.Steps(1);
        lowest = std::min(lowest, lab.Up());
    }
    out.landedUpright = left && lowest > 0.9f && !lab.bike->crash;
}

float RideLab::Climb(float degrees) const {
    Lab lab(CatalogueBike(bike_));
    if (!lab.bike) return 0.f;
    // The slope starts 1.5 m ahead of the standing bike and runs on for 300 m.
    Slope({0.f, 0.f, 1.5f}, degrees, 300.f);
    Vector3 start = lab.body->position();
    lab.bike->accelFwd = 1.f;
    lab.Steps(500);
    Vector3 along = Quaternion::Euler(-degrees, 0.f, 0.f) * Vector3::forward();
    Vector3 moved = lab.body->position() - start;
    // Metres gained along the slope, the flat run-up taken out.
    float onSlope = Vector3::Dot(moved, along) - 1.5f * std::cos(degrees * Mathf::Deg2Rad);
    // A bike that stops short of the slope comes out negative and is reported as 0.
    return std::max(0.f, onSlope);
}

std::string FormatRideFeel(const RideFeel& f) {
    // Each of these helpers formats one kind of result. Failures are printed in capitals to stand
    // out among the figures.
    auto stop = [](const char* what, const RideFeel::Stop& s) {
        return fmt::format("  {:<28} {:6.1f} m  {:4.2f} g  from {:5.1f} km/h  {} down-shifts{}\n",
                           what, s.distance, s.decelG, s.fromKmh, s.downShifts,
                           s.wheelTurnedBack ? "  A WHEEL TURNED BACKWARDS" : "");
    };
    auto corner = [](const RideFeel::Corner& c) {
        return fmt::format(
            "  lateral limit at {:3.0f} km/h     {:4.2f} g  front {}, rear {}, first {}, body slip "
            "{:.1f} deg, {}{}\n",
            c.atKmh, c.lateralG, c.frontSlid ? "slid" : "held", c.rearSlid ? "slid" : "held",
            c.firstSlid, c.bodySlip, c.regripped ? "regripped" : "DID NOT REGRIP",
            c.upright ? "" : ", FELL OVER");
    };
    auto swerve = [](const RideFeel::Swerve& w) {
        // A negative time means the yaw was never calm for half a second up to the end of the
        // test.
        std::string settled = w.settleTime >= 0.f
                                  ? fmt::format("settled {:4.2f} s after", w.settleTime)
                                  : std::string("NEVER SETTLED");
        return fmt::format(
            "  keyboard swerve at {:3.0f} km/h  peak yaw {:4.2f} rad/s, {}, {} swings{}\n", w.atKmh,
            w.peakYawRate, settled, w.yawSwings, w.upright ? "" : ", FELL OVER");
    };
    std::string out = fmt::format("{}\n", f.bike);
    // Negative means that 100 km/h wasn't reached.
    out += f.zeroTo100 >= 0.f
               ? fmt::format("  0-100 km/h                   {:6.2f} s\n", f.zeroTo100)
               : std::string("  0-100 km/h                   never\n");
    out += fmt::format("  top speed                    {:6.1f} km/h\n", f.topKmh);
    out += fmt::format("  rear slip ratio after 1 s    {:6.3f} (highest, 0-100 run)\n",
                       f.maxRearSlipAfter1s);
    out += fmt::format("  engine speed flat in a gear  {:6.2f} s (longest, 0-100 run)\n",
                       f.longestFlatEngine);
    out += stop("braking, back pedal", f.backPedal);
    out += stop("braking, hand brake", f.handBrake);
    out += stop("braking, coasting", f.coasting);
    out += corner(f.corner50);
    out += corner(f.corner100);
    out += swerve(f.swerve100);
    out += fmt::format("  12 deg ramp at {:5.1f} km/h    {:6.2f} s in the air, {}\n", f.rampKmh,
                       f.airtime, f.landedUpright ? "landed upright" : "DID NOT LAND UPRIGHT");
    out += fmt::format("  20 deg slope from standstill {:6.1f} m climbed in 10 s\n", f.climbed20);
    out += "  0-100 run:   time   km/h  gear  engine rpm  rear slip\n";
    // These samples end where the bike reached 100 km/h, or run the full 30 s if it didn't.
    for (const RideFeel::Sample& s : f.run)
        out += fmt::format("             {:5.2f}  {:5.1f}  {:4d}  {:10.0f}  {:9.3f}\n", s.time,
                           s.kmh, s.gear, s.motorRPM, s.rearSlip);
    return out;
}
