#include "game/bike/BikeMechanics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/bike/TempScriptForBoostersETCmgrs.h"
#include "game/state/BikeSpecificationAsset.h"

using namespace engine;

namespace {

// Brake torque on every wheel while neither throttle nor brake is held (engine braking), and so
// on a bike out of its rider's control.
constexpr float kCoastingBrakeTorque = 3000.f;

WheelFrictionCurve Curve(float extremumSlip, float extremumValue, float asymptoteSlip,
                         float asymptoteValue, float stiffness) {
    WheelFrictionCurve c;
    c.extremumSlip = extremumSlip;
    c.extremumValue = extremumValue;
    c.asymptoteSlip = asymptoteSlip;
    c.asymptoteValue = asymptoteValue;
    c.stiffness = stiffness;
    return c;
}

}  // namespace

Transform* BikeMechanics::self() const {
    return owner_->transform();
}

// ---- creation -----------------------------------------------------------------------------------

void BikeMechanics::CreateMechanics(Behaviour& owner) {
    owner_ = &owner;
    if (bikeSetting.automaticGear) NeutralGear = false;

    myRigidbody = owner.GetComponent<Rigidbody>();
    if (bikeSetting.bikeSteer) SteerRotation = bikeSetting.bikeSteer->localRotation();

    const ConnectWheel& cw = bikeWheels.wheels;
    wheels[0] = SetWheelComponent(cw.wheelFront.get(), cw.AxleFront.get(), false,
                                  bikeSetting.maxSteerAngle, 0.f);
    wheels[1] = SetWheelComponent(cw.wheelBack.get(), cw.AxleBack.get(), true, 0.f, 0.f);

    for (WheelComponent& w : wheels) {
        WheelCollider* col = w.collider.get();
        if (!col) continue;
        Transform* t = col->transform();
        t->SetLocalPosition(Vector3(0.f, t->localPosition().y, t->localPosition().z));

        col->suspensionDistance = bikeWheels.setting.Distance;
        JointSpring spring = col->suspensionSpring;
        spring.spring = bikeSetting.springs;
        spring.damper = bikeSetting.dampers;
        col->suspensionSpring = spring;
        col->radius = bikeWheels.setting.Radius;
        col->mass = bikeWheels.setting.Weight;
        col->forwardFriction = Curve(0.4f, 2.f, 0.5f, 1.f, bikeSetting.stiffness);
        col->sidewaysFriction = Curve(2.f, 6.f, 2.f, 6.f, 1.f);
        // What the sideways curve holds on our tyre; the rear's share against the front's.
        col->sidewaysGripScale =
            bikeSetting.sidewaysGrip * (w.drive ? bikeSetting.rearSidewaysGrip : 1.f);
        col->brakedGripScale = bikeSetting.brakedGrip;

        // The skid-mark feeder lives on the collider object, made here; add it when the game
        // has one.
        if (const TypeInfo* skid = TypeRegistry::Find(skidmarksType);
            skid && skid->addComponent && !col->gameObject()->GetComponent(*skid))
            col->gameObject()->AddComponent(*skid);
    }
    powerShift = maxPowerShiftValue;

    rigidBodyComponents.clear();
    for (Rigidbody* rb : owner.GetComponentsInChildren<Rigidbody>())
        rigidBodyComponents.emplace_back(rb);
}

BikeMechanics::WheelComponent BikeMechanics::SetWheelComponent(Transform* wheel, Transform* axle,
                                                               bool drive, float maxSteer,
                                                               float pos_y) {
    WheelComponent result;
    result.wheel = wheel;
    result.axle = axle;
    result.drive = drive;
    result.maxSteer = maxSteer;
    result.pos_y = pos_y;
    if (!wheel) return result;

    GameObject* holder = GameObject::Create(wheel->gameObject()->name + "WheelCollider");
    holder->transform()->SetParent(self(), false);
    holder->transform()->SetPositionAndRotation(wheel->position(), self()->rotation());
    result.pos_y = holder->transform()->localPosition().y;
    result.collider = holder->AddComponent<WheelCollider>();
    if (axle) result.startPos = axle->localPosition();
    return result;
}

// ---- operations ---------------------------------------------------------------------------------

void BikeMechanics::Jump() {
    if (myRigidbody)
        myRigidbody->AddForce(Vector3(0.f, static_cast<float>(bikeSetting.JumpForce), 0.f),
                              ForceMode::Impulse);
}

void BikeMechanics::ShiftUp() {
    float now = Time::timeSinceLevelLoad;
    if (now < shiftDelay) return;
    if (currentGear >= static_cast<int>(bikeSetting.gears.size()) - 1) return;
    if (bikeSounds.switchGear) bikeSounds.switchGear->Play();
    if (bikeSetting.automaticGear || currentGear != 0) {
        ++currentGear;
    } else if (NeutralGear) {
        currentGear = 1;
        NeutralGear = false;
    } else {
        NeutralGear = true;
    }
    shiftDelay = now + 1.f;
    shiftTime = 1.f;
}

void BikeMechanics::ShiftDown() {
    float now = Time::timeSinceLevelLoad;
    if (now < shiftDelay) return;
    if (currentGear <= 0 && !NeutralGear) return;
    if (bikeSounds.switchGear) bikeSounds.switchGear->Play();
    if (bikeSetting.automaticGear || currentGear >= 2) {
        --currentGear;
    } else if (currentGear == 0) {
        NeutralGear = false;
    } else if (!NeutralGear) {
        currentGear = 0;
        NeutralGear = true;
    }
    shiftTime = 2.f;
    shiftDelay = now + 0.1f;
}

void BikeMechanics::StopBikeInstant() {
    for (WheelComponent& w : wheels)
        if (w.collider) w.collider->motorTorque = 0.f;
    if (bikeSounds.IdleEngine) bikeSounds.IdleEngine->volume = 1.f;
    if (bikeSounds.LowEngine) bikeSounds.LowEngine->volume = 0.f;
    if (bikeSounds.HighEngine) bikeSounds.HighEngine->volume = 0.f;
}

void BikeMechanics::CopySpecs(const Specs& specs, bool withNitros) {
    BikeSetting& s = bikeSetting;
    s.bikePower = static_cast<float>(specs.Power);
    if (withNitros) s.shiftPower = static_cast<float>(specs.NitrosPower);
    s.maxSteerAngle = static_cast<float>(specs.Handling);
    s.stiffness = specs.RoadGrip;
    s.maxTurn = specs.maxTurn;
    s.LimitForwardSpeed = static_cast<float>(specs.forwardSpeedLimit);
    s.LimitBackwardSpeed = static_cast<float>(specs.backwardSpeedLimit);
    s.springs = static_cast<float>(specs.Spring);
    s.dampers = static_cast<float>(specs.Damper);
    pushDownForce = static_cast<float>(specs.PushDownForce);
}

// ---- per frame ----------------------------------------------------------------------------------

void BikeMechanics::FrameVisuals(float dt) {
    BikeSetting& s = bikeSetting;
    steer2 = Mathf::LerpAngle(steer2, -steer * s.maxSteerAngle, dt * 10.f);
    MotorRotation = Mathf::LerpAngle(
        MotorRotation, steer2 * s.maxTurn * Mathf::Clamp(speed / 100.f, 0.f, 1.f), dt * 5.f);

    if (s.bikeSteer && wheels[0].collider)
        s.bikeSteer->SetLocalRotation(
            SteerRotation * Quaternion::AngleAxis(wheels[0].collider->steerAngle, Vector3::up()));

    Wheelie = Mathf::Clamp(Wheelie, 0.f, s.maxWheelie);
    if (shifting) {
        // Slower bikes lift the front faster; a standing bike never burns nitro (speed > 50).
        Wheelie += s.speedWheelie * dt / (speed / 50.f);
    } else {
        Wheelie = Mathf::MoveTowards(Wheelie, 0.f, s.speedWheelie * 2.f * dt * 1.3f);
    }

    float roll = self()->localEulerAngles().z;
    deltaRotation1 = Quaternion::Euler(-Wheelie, 0.f, MotorRotation + (flipRotate - roll));
    deltaRotation2 = Quaternion::Euler(0.f, 0.f, flipRotate - roll);
    // The body's own roll lock keeps this at zero; a move is queued only for a real error, so a
    // placement made from outside between two frames is never undone by a stale one.
    if (myRigidbody && Mathf::Abs(Mathf::DeltaAngle(0.f, flipRotate - roll)) > 0.01f)
        myRigidbody->MoveRotation(myRigidbody->rotation() * deltaRotation2);
    if (s.MainBody) s.MainBody->SetLocalRotation(deltaRotation1);
}

// ---- per physics step ---------------------------------------------------------------------------

void BikeMechanics::BeginStep() {
    Rigidbody& rb = *myRigidbody;
    speed = rb.velocity.magnitude() * 2.7f;
    // Roll is held about the bike's own forward axis, whatever its heading: a world-axis freeze
    // would stop a bike riding along x from pitching over a ramp.
    rb.constraints = RigidbodyConstraints::FreezeRotationZ;
    rb.centerOfMass =
        Vector3::Lerp(rb.centerOfMass, bikeSetting.shiftCentre, bikeSetting.shiftCenterSpeed);
    COM_Current = rb.centerOfMass;
}

void BikeMechanics::StepMechanics(float dt) {
    BrakeLights();
    if (bikeSetting.automaticGear) AutomaticGearbox();
    Reverse();
    wantedRPM = accel * 5500.f * 0.1f + wantedRPM * 0.9f;

    // The nitro reserve is worked once per step, whatever the number of wheels, so that a full
    // reserve burns for 10 s and refills at 5 per second.
    NitroStep(dt);

    int driven = 0;
    float rpmSum = 0.f;
    for (int i = 0; i < static_cast<int>(wheels.size()); ++i) WheelStep(i, dt, driven, rpmSum);

    EngineSpeed(driven, rpmSum);
    DriveAndSteer();
    EngineSound();
}

void BikeMechanics::BrakeLights() {
    for (auto& light : bikeLights.brakeLights) {
        if (!light) continue;
        float target = (accel < 0.f || speed < 1.f) ? 8.f : 0.f;
        light->intensity = Mathf::Lerp(light->intensity, target, 0.1f);
    }
}

void BikeMechanics::AutomaticGearbox() {
    const BikeSetting& s = bikeSetting;
    if (currentGear == 1 && accel < 0.f) {
        if (speed < 1.f) ShiftDown();
        return;
    }
    if (currentGear == 0 && accel > 0.f) {
        if (speed < 5.f) ShiftUp();
        return;
    }
    if (motorRPM > s.shiftUpRPM && accel > 0.f && speed > 10.f && !brake) {
        ShiftUp();
        return;
    }
    if (motorRPM < s.shiftDownRPM && currentGear >= 2) ShiftDown();
}

// In reverse and (nearly) standing, the back pedal drives backwards instead of braking.
void BikeMechanics::Reverse() {
    if (speed < 1.f) Backward = true;
    if (currentGear != 0) Backward = false;
    if (currentGear == 0 && Backward && speed < bikeSetting.gears[0] * -10.f) accel = -accel;
}

void BikeMechanics::NitroStep(float dt) {
    const BikeSetting& s = bikeSetting;
    AudioSource* nitro = bikeSounds.nitro.get();
    if (shift && currentGear >= 2 && speed > 50.f && shifmotor) {
        shifting = true;
        if (powerShift == 0.f) shifmotor = false;
        powerShift = Mathf::MoveTowards(powerShift, 0.f, dt * 10.f);
        if (nitro) {
            nitro->volume = Mathf::Lerp(nitro->volume, 1.f, dt * 10.f);
            if (!nitro->isPlaying()) nitro->Play();
        }
        curTorque = powerShift > 0.f ? s.shiftPower : s.bikePower;
    } else {
        shifting = false;
        if (powerShift > 20.f) shifmotor = true;
        if (nitro) {
            nitro->volume = Mathf::MoveTowards(nitro->volume, 0.f, 2.f * dt);
            if (nitro->volume <= 0.f && nitro->isPlaying()) nitro->Stop();
        }
        powerShift = Mathf::MoveTowards(powerShift, 100.f, dt * 5.f);
        curTorque = s.bikePower;
    }
}

// ---- a placed bike ------------------------------------------------------------------------------

void BikeMechanics::StepPlaced(float dt, Vector3 velocity) {
    speed = velocity.magnitude() * 2.7f;
    BrakeLights();
    if (bikeSetting.automaticGear) AutomaticGearbox();
    Reverse();
    wantedRPM = accel * 5500.f * 0.1f + wantedRPM * 0.9f;
    NitroStep(dt);

    // The wheels roll with the body without slip under power and while coasting (the coasting
    // brake only slows them, like an engine); the back pedal and the hand brake hold them (see
    // BrakeOrRelease), and a held wheel stands.
    const float radius = std::max(bikeWheels.setting.Radius, 0.01f);
    const float rolling = Vector3::Dot(velocity, self()->forward());
    const float rpm = rolling / (2.f * Mathf::PI * radius) * 60.f;
    int driven = 0;
    float rpmSum = 0.f;
    for (int i = 0; i < static_cast<int>(wheels.size()); ++i) {
        WheelComponent& w = wheels[static_cast<size_t>(i)];
        if (!w.collider) continue;
        const bool rear = i == 1;
        const bool held = (brake && rear) || accel < 0.f;
        PlacedWheel(i, w, held ? 0.f : rpm, dt);
        if (w.drive) {
            rpmSum += EngineFeel(w);
            ++driven;
        }
    }
    EngineSpeed(driven, rpmSum);
    EngineSound();
}

// The wheel collider only finds the ground under a placed body (it pushes nothing): its hit
// feeds the dust, the suspension's look and the skid marks as on a solved bike.
void BikeMechanics::PlacedWheel(int index, WheelComponent& w, float rpm, float dt) {
    WheelCollider* col = w.collider.get();
    if (!col->enabled()) col->SetEnabled(true);
    col->rpm = rpm;
    col->motorTorque = 0.f;
    col->steerAngle = SteerAngle(w);
    SpinVisual(w, dt);
    WheelHit hit;
    const bool rear = index == 1;
    if (col->GetGroundHit(hit) && (rear || Wheelie == 0.f)) {
        OnGround(index, w, hit, dt);
        LandingPuff(index, w);
        return;
    }
    w.airTime += dt;
    grounded = false;
    SetSkidmarksEnabled(index, false);
    if (GameObject* p = Particle[index].get())
        if (ParticleSystem* ps = CachedParticle(index, p)) ps->emission.enabled = false;
    DroopSuspension(w);
}

// ---- one wheel ----------------------------------------------------------------------------------

void BikeMechanics::WheelStep(int index, float dt, int& drivenWheels, float& rpmSum) {
    WheelComponent& w = wheels[static_cast<size_t>(index)];
    WheelCollider* col = w.collider.get();
    if (!col) return;
    const bool rear = index == 1;

    if (w.drive) {
        rpmSum += EngineFeel(w);
        ++drivenWheels;
    }

    if (!col->enabled()) col->SetEnabled(true);
    if (w.wheel)
        if (Collider* own = w.wheel->GetComponent<Collider>(); own && own->enabled())
            own->SetEnabled(false);

    BrakeOrRelease(w, rear);
    SetGrip(*col);
    SpinVisual(w, dt);

    WheelHit hit;
    bool touching = col->GetGroundHit(hit);
    // During a wheelie the front wheel counts as in the air.
    if (touching && (rear || Wheelie == 0.f)) {
        OnGround(index, w, hit, dt);
        LandingPuff(index, w);
    } else {
        OffGround(index, w);
        w.airTime += dt;
    }
}

// What the engine feels of a driven wheel.
float BikeMechanics::EngineFeel(const WheelComponent& w) const {
    const BikeSetting& s = bikeSetting;
    if (NeutralGear) return s.idleRPM * 2.f * accel;
    if (brake && (currentGear == 0 || currentGear == 1)) return accel * s.idleRPM;
    return w.collider->rpm;
}

void BikeMechanics::BrakeOrRelease(WheelComponent& w, bool rear) {
    const BikeSetting& s = bikeSetting;
    WheelCollider* col = w.collider.get();
    if (brake && accel >= 0.f && !rear) {
        // The hand brake works on the rear wheel only; the front is left as it was.
    } else if (brake || accel < 0.f) {
        if (brake && accel > 0.f)
            slip = Mathf::Lerp(slip, s.slipBrake, accel * 0.01f);
        else
            slip = Mathf::Lerp(slip, 1.f, speed > 1.f ? 0.002f : 0.02f);
        wantedRPM = 0.f;
        col->brakeTorque = s.brakePower;
        w.rotation = w_rotate;
    } else {
        col->brakeTorque = accel == 0.f ? kCoastingBrakeTorque : 0.f;
        slip = Mathf::Lerp(slip, 1.f, 0.02f);
        w_rotate = w.rotation;
    }
}

void BikeMechanics::SetGrip(WheelCollider& col) {
    const BikeSetting& s = bikeSetting;
    // A slip of zero has no meaning as a divisor; it only occurs before the first step that
    // moved it, so the curve keeps its own stiffness then.
    float grip = slip > 0.f ? s.stiffness / slip : s.stiffness;
    WheelFrictionCurve fwd = col.forwardFriction;
    fwd.stiffness = grip;
    col.forwardFriction = fwd;
    WheelFrictionCurve side = col.sidewaysFriction;
    side.stiffness = grip;
    col.sidewaysFriction = side;
}

void BikeMechanics::SpinVisual(WheelComponent& w, float dt) {
    w.rotation = Mathf::Repeat(w.rotation + dt * w.collider->rpm * 360.f / 60.f, 360.f);
    if (w.wheel) w.wheel->SetLocalRotation(Quaternion::Euler(w.rotation, 0.f, 0.f));
}

void BikeMechanics::LandingPuff(int index, WheelComponent& w) {
    constexpr float kJump = 0.4f;  // seconds in the air that make a landing
    constexpr int kPuff = 30;
    if (w.airTime > kJump)
        if (GameObject* p = Particle[index].get())
            if (ParticleSystem* ps = CachedParticle(index, p)) ps->Emit(kPuff);
    w.airTime = 0.f;
}

void BikeMechanics::OnGround(int index, WheelComponent& w, const WheelHit& hit, float dt) {
    WheelParticles(index, w, hit, dt);
    FollowSuspension(w, hit);
    myRigidbody->angularDrag =
        Mathf::Lerp(myRigidbody->angularDrag, bikeSetting.groundAngularDrag, 0.1f);
    grounded = true;
    SetSkidmarksEnabled(index, true);
}

// The axle follows the suspension, within its travel.
void BikeMechanics::FollowSuspension(WheelComponent& w, const WheelHit& hit) {
    Transform* axle = w.axle.get();
    if (!axle) return;
    const float travel = bikeWheels.setting.Distance;
    Vector3 lp = axle->localPosition();
    Vector3 centre = w.wheel ? w.wheel->position() : w.collider->transform()->position();
    float above = Vector3::Dot(centre - hit.point, self()->up()) - w.collider->radius;
    lp.y = Mathf::Clamp(lp.y - above, w.startPos.y - travel, w.startPos.y + travel);
    axle->SetLocalPosition(lp);
}

void BikeMechanics::DroopSuspension(WheelComponent& w) {
    Transform* axle = w.axle.get();
    if (!axle) return;
    Vector3 lp = axle->localPosition();
    lp.y = w.startPos.y - bikeWheels.setting.Distance;
    axle->SetLocalPosition(lp);
}

void BikeMechanics::OffGround(int index, WheelComponent& w) {
    grounded = false;
    SetSkidmarksEnabled(index, false);
    if (GameObject* p = Particle[index].get())
        if (ParticleSystem* ps = CachedParticle(index, p)) ps->emission.enabled = false;
    DroopSuspension(w);
    for (WheelComponent& o : wheels)
        if (o.collider && o.collider->isGrounded()) return;
    Airborne();
}

void BikeMechanics::Airborne() {
    const BikeSetting& s = bikeSetting;
    Rigidbody& rb = *myRigidbody;
    rb.centerOfMass = Vector3::Lerp(rb.centerOfMass, s.shiftCentreInAir, s.shiftCenterInAirSpeed);
    rb.angularDrag = 30.f;
    COM_Current = rb.centerOfMass;
    // Down whatever sign the setting carries: the template default is negative, the bike
    // specifications are positive, and both mean "press the bike down".
    rb.AddForce(Vector3(0.f, -Mathf::Abs(pushDownForce), 0.f), ForceMode::Force);
    // Steering in the air turns the bike and drifts it sideways.
    if (steer > 0.f) {
        rb.AddTorque(Vector3::up() * 500.f, ForceMode::Impulse);
        rb.AddForce(self()->right() * 50.f, ForceMode::Impulse);
    } else if (steer < 0.f) {
        rb.AddTorque(Vector3::up() * -500.f, ForceMode::Impulse);
        rb.AddForce(self()->right() * -50.f, ForceMode::Impulse);
    }
}

// ---- engine -------------------------------------------------------------------------------------

float BikeMechanics::GearRatio() const {
    const std::vector<float>& g = bikeSetting.gears;
    return currentGear >= 0 && currentGear < static_cast<int>(g.size())
               ? g[static_cast<size_t>(currentGear)]
               : 0.f;
}

void BikeMechanics::EngineSpeed(int drivenWheels, float rpmSum) {
    float average = drivenWheels >= 2 ? rpmSum / static_cast<float>(drivenWheels) : rpmSum;
    motorRPM = motorRPM * 0.95f + Mathf::Abs(average * GearRatio()) * 0.05f;
    if (motorRPM > 5500.f) motorRPM = 5200.f;
}

void BikeMechanics::DriveAndSteer() {
    const BikeSetting& s = bikeSetting;
    int k = static_cast<int>(motorRPM / efficiencyTableStep);
    k = Mathf::Clamp(k, 0, static_cast<int>(efficiencyTable.size()) - 1);
    float torque = curTorque * GearRatio() *
                   (efficiencyTable.empty() ? 0.f : efficiencyTable[static_cast<size_t>(k)]);

    for (WheelComponent& w : wheels) {
        WheelCollider* col = w.collider.get();
        if (!col) continue;
        if (w.drive) {
            if (Mathf::Abs(col->rpm) > Mathf::Abs(wantedRPM) || brake || accel == 0.f ||
                NeutralGear) {
                col->motorTorque = 0.f;
            } else if ((speed < s.LimitForwardSpeed && currentGear > 0) ||
                       (speed < s.LimitBackwardSpeed && currentGear == 0)) {
                col->motorTorque = torque + col->motorTorque * 0.9f;
            } else {
                col->motorTorque = 0.f;
                col->brakeTorque = 2000.f;
            }
        }
        col->steerAngle = SteerAngle(w);
    }
}

// The steering lock narrows with speed: full lock up to a speed of maxSteerAngle, then the lock
// divided by speed / maxSteerAngle (never by more than maxSteerAngle).
float BikeMechanics::SteerAngle(const WheelComponent& w) const {
    const BikeSetting& s = bikeSetting;
    return steer * (w.maxSteer / Mathf::Clamp(speed / s.maxSteerAngle, 1.f, s.maxSteerAngle));
}

// ---- effects ------------------------------------------------------------------------------------

void BikeMechanics::WheelParticles(int index, WheelComponent& w, const WheelHit& hit, float dt) {
    GameObject* prefab = bikeParticles.brakeParticlePrefab.get();
    if (!prefab) return;
    if (!Particle[index]) {
        Vector3 at = w.wheel ? w.wheel->position() : w.collider->transform()->position();
        GameObject* p = engine::Instantiate(*prefab, at, Quaternion::identity());
        if (!p) return;
        // The selected exhaust smoke colours the wheel dust too.
        if (BikeEffectsData && !BikeEffectsData->currentMaterial.name.empty())
            if (auto* r = p->GetComponent<Renderer>())
                r->material = BikeEffectsData->currentMaterial;
        p->name = "WheelParticle";
        p->transform()->SetParent(self());
        if (!p->GetComponent<AudioSource>()) p->AddComponent<AudioSource>();
        Particle[index] = p;
    }
    GameObject* p = Particle[index].get();
    const size_t slot = static_cast<size_t>(index);
    CachedParticle(index, p);
    ParticleSystem* ps = particleSystem_[slot].get();
    AudioSource* audio = particleAudio_[slot].get();
    if (!audio) return;

    float sideSlip = Mathf::Abs(hit.sidewaysSlip);
    const std::string& surface = hit.collider ? hit.collider->tag() : std::string();
    bool dusty = false;
    for (const HitGround& g : bikeSetting.hitGround) {
        if (g.tag != surface) continue;
        if ((brake || sideSlip > 0.5f) && speed > 1.f) {
            audio->clip = g.brakeSound;
        } else if (audio->clip != g.groundSound && !audio->isPlaying()) {
            audio->clip = g.groundSound;
        }
        if (ps) ps->main.startColor = g.brakeColor;
        dusty = g.grounded;
    }

    bool rear = index == 1;
    if (dusty && speed > 5.f && !brake) {
        if (ps) ps->emission.enabled = true;
        audio->volume = 0.5f;
        if (!audio->isPlaying()) audio->Play();
        return;
    }
    float s = (brake || sideSlip > 0.6f) ? speed : 0.f;
    if (s > 1.f) {
        if (accel < 0.f || rear) {
            if (!audio->isPlaying()) audio->Play();
            if (ps) ps->emission.enabled = true;
            audio->volume = Mathf::Clamp(speed / 60.f, 0.f, 1.f);
        }
    } else {
        if (ps) ps->emission.enabled = false;
        audio->volume = Mathf::Lerp(audio->volume, 0.f, dt * 10.f);
    }
}

ParticleSystem* BikeMechanics::CachedParticle(int index, GameObject* p) {
    const size_t slot = static_cast<size_t>(index);
    if (particleCachedFor_[slot].get() != p || !particleAudio_[slot]) {
        particleCachedFor_[slot] = p;
        particleSystem_[slot] = p->GetComponent<ParticleSystem>();
        particleAudio_[slot] = p->GetComponent<AudioSource>();
    }
    return particleSystem_[slot].get();
}

void BikeMechanics::SetSkidmarksEnabled(int index, bool on) {
    WheelComponent& w = wheels[static_cast<size_t>(index)];
    if (!w.collider) return;
    Handle<Behaviour>& feeder = skidmarks_[static_cast<size_t>(index)];
    if (!feeder) {
        const TypeInfo* skid = TypeRegistry::Find(skidmarksType);
        if (!skid) return;
        feeder = dynamic_cast<Behaviour*>(w.collider->gameObject()->GetComponent(*skid));
        if (!feeder) return;
    }
    if (feeder->enabled() != on) feeder->SetEnabled(on);
}

void BikeMechanics::EngineSound() {
    const BikeSetting& s = bikeSetting;
    Pitch = Mathf::Clamp((motorRPM - s.idleRPM) / (s.shiftUpRPM - s.idleRPM) + 1.2f, 1.f, 10.f);
    shiftTime = Mathf::MoveTowards(shiftTime, 0.f, 0.1f);
    AudioSource* idle = bikeSounds.IdleEngine.get();
    AudioSource* low = bikeSounds.LowEngine.get();
    AudioSource* high = bikeSounds.HighEngine.get();

    if (Pitch != 1.f && currentGear != 0) {
        if (idle) idle->volume = Mathf::Lerp(idle->volume, 1.8f - Pitch, 0.1f);
        bool highTone = (Pitch > PitchDelay || accel > 0.f) && shiftTime == 0.f;
        if (low) low->volume = Mathf::Lerp(low->volume, highTone ? 0.f : 1.f, 0.2f);
        if (high) high->volume = Mathf::Lerp(high->volume, highTone ? 1.f : 0.f, 0.2f);
        if (low) low->pitch = Pitch;
        if (high) high->pitch = Pitch;
        PitchDelay = Pitch;
    } else {
        if (idle) idle->volume = Mathf::Lerp(idle->volume, 1.f, 0.1f);
        if (low) low->volume = Mathf::Lerp(low->volume, 0.5f, 0.1f);
        if (high) high->volume = Mathf::Lerp(high->volume, 0.f, 0.1f);
    }
}
