#include "game/bike/BikeControl.h"

#include <cmath>
#include <optional>

#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/bike/BikeHealth.h"
#include "game/bike/GroundRaycasters.h"
#include "game/bike/ReviveDialog.h"
#include "game/bike/SpeedEffect.h"
#include "game/bike/TempScriptForBoostersETCmgrs.h"
#include "game/state/BikeSpecificationAsset.h"
#include "game/state/BikeUpdateStop.h"
#include "game/state/GameConstants.h"
#include "sdk/ads/AdMediation.h"

using namespace engine;

namespace {

// The skid-mark feeder of the wheel colliders is its own component; the bike only switches it
// on and off, so it is reached by its registered name.
constexpr const char* kSkidmarksType = "WheelSkidmarks";

}  // namespace

int BikeControl::EnemyDamageForLevel(int levelNumber) {
    if (levelNumber < 6) return 100;
    if (levelNumber <= 10) return 50;
    if (levelNumber <= 15) return 35;
    if (levelNumber <= 20) return 25;
    return 20;
}

// ---- creation -----------------------------------------------------------------------------------

void BikeControl::Awake() {
    if (!instance) instance = this;

    BikeEffectsData = GetComponent<TempScriptForBoostersETCmgrs>();
    if (GameConstants::currentJetId > 0 && speedEffect && BikeEffectsData) {
        // The boost flame on screen is the selected jet's own.
        if (Jet* jet = BikeEffectsData->BD.JetAt(GameConstants::currentJetId))
            speedEffect->JetEffects = jet->NitrosEffect;
    }

    GameConstants::IsBikeLoaded = true;
    // The keyboard drives the bike only inside the desktop editor; players use the on-screen
    // controls (the desktop front end maps its keys onto those).
    controlMode = Application::isEditor() ? ControlMode::simple : ControlMode::touch;

    if (bikeSetting.automaticGear) NeutralGear = false;

    myRigidbody = GetComponent<Rigidbody>();
    if (bikeSetting.bikeSteer) SteerRotation = bikeSetting.bikeSteer->localRotation;

    const ConnectWheel& cw = bikeWheels.wheels;
    wheels[0] = SetWheelComponent(cw.wheelFront.get(), cw.AxleFront.get(), false,
                                  bikeSetting.maxSteerAngle, 0.f);
    wheels[1] = SetWheelComponent(cw.wheelBack.get(), cw.AxleBack.get(), true, 0.f, 0.f);

    for (WheelComponent& w : wheels) {
        WheelCollider* col = w.collider.get();
        if (!col) continue;
        Transform* t = col->transform();
        t->localPosition = Vector3(0.f, t->localPosition.y, t->localPosition.z);

        col->suspensionDistance = bikeWheels.setting.Distance;
        JointSpring spring = col->suspensionSpring;
        spring.spring = bikeSetting.springs;
        spring.damper = bikeSetting.dampers;
        col->suspensionSpring = spring;
        col->radius = bikeWheels.setting.Radius;
        col->mass = bikeWheels.setting.Weight;

        WheelFrictionCurve fwd;
        fwd.extremumSlip = 0.4f;
        fwd.extremumValue = 2.f;
        fwd.asymptoteSlip = 0.5f;
        fwd.asymptoteValue = 1.f;
        fwd.stiffness = bikeSetting.stiffness;
        col->forwardFriction = fwd;
        WheelFrictionCurve side;
        side.extremumSlip = 2.f;
        side.extremumValue = 6.f;
        side.asymptoteSlip = 2.f;
        side.asymptoteValue = 6.f;
        side.stiffness = 1.f;
        col->sidewaysFriction = side;

        // The skid-mark feeder lives on the collider object, made here; add it when the game
        // has one.
        if (const TypeInfo* skid = TypeRegistry::Find(kSkidmarksType);
            skid && skid->addComponent && !col->gameObject()->GetComponent(*skid))
            col->gameObject()->AddComponent(*skid);
    }
    powerShift = maxPowerShiftValue;

    rigidBodyComponents.clear();
    for (Rigidbody* rb : GetComponentsInChildren<Rigidbody>()) rigidBodyComponents.emplace_back(rb);
}

BikeControl::WheelComponent BikeControl::SetWheelComponent(Transform* wheel, Transform* axle,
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
    holder->transform()->SetParent(transform(), false);
    holder->transform()->SetPositionAndRotation(wheel->position(), transform()->rotation());
    result.pos_y = holder->transform()->localPosition.y;
    result.collider = holder->AddComponent<WheelCollider>();
    if (axle) result.startPos = axle->localPosition;
    return result;
}

void BikeControl::OnEnable() {
    if (SoundsObj) SoundsObj->SetActive(true);
}

void BikeControl::Start() {
    powerShift = maxPowerShiftValue;
}

void BikeControl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// ---- operations ---------------------------------------------------------------------------------

void BikeControl::Jump() {
    if (myRigidbody)
        myRigidbody->AddForce(Vector3(0.f, static_cast<float>(bikeSetting.JumpForce), 0.f),
                              ForceMode::Impulse);
}

void BikeControl::ShiftUp() {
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

void BikeControl::ShiftDown() {
    float now = Time::timeSinceLevelLoad;
    if (now < shiftDelay) return;
    if (currentGear <= 0 && !NeutralGear) return;
    if (bikeSounds.switchGear) bikeSounds.switchGear->Play();
    if (bikeSetting.automaticGear) {
        --currentGear;
    } else if (currentGear == 0) {
        NeutralGear = false;
    } else if (currentGear >= 2) {
        --currentGear;
    } else if (!NeutralGear) {
        currentGear = 0;
        NeutralGear = true;
    }
    shiftTime = 2.f;
    shiftDelay = now + 0.1f;
}

void BikeControl::Booster(bool value) {
    if (speedEffect) speedEffect->SetSpeedEffect(value);
}

void BikeControl::StopBikeInstant() {
    for (WheelComponent& w : wheels)
        if (w.collider) w.collider->motorTorque = 0.f;
    if (bikeSounds.IdleEngine) bikeSounds.IdleEngine->volume = 1.f;
    if (bikeSounds.LowEngine) bikeSounds.LowEngine->volume = 0.f;
    if (bikeSounds.HighEngine) bikeSounds.HighEngine->volume = 0.f;
}

void BikeControl::Crash() {
    crash = true;
    ReviveDialog* dialog = ReviveDialog::instance.get();
    sdk::AdMediation* ads = sdk::AdMediation::Instance();
    bool videoReady = ads && ads->IsRewardedVideoAvailable(sdk::AdPlacement::Rewarded);
    if (GameConstants::alreadyRevived || !videoReady) {
        if (dialog) dialog->_LaterClicked();
    } else if (dialog) {
        dialog->SetActive(true);
    }
}

void BikeControl::Revive() {
    GroundRaycasters* rays = GetComponent<GroundRaycasters>();
    if (!rays) return;
    if (myRigidbody) {
        myRigidbody->velocity = Vector3::zero();
        myRigidbody->angularVelocity = Vector3::zero();
        myRigidbody->isKinematic = false;
    }
    StopBikeInstant();
    // Back on the last safe ground, standing as it stood there: a bike that crashed has lost its
    // roll hold and may lie on its side, and a player who watched the video must ride on.
    transform()->SetPositionAndRotation(rays->lastSavedPositions, rays->lastSavedRotation);

    crash = false;
    shifting = false;
    Wheelie = 0.f;
    motorRPM = wantedRPM = 0.f;
    // Standing again: the next forward throttle takes it into first at once.
    currentGear = 0;
    shiftDelay = 0.f;
    for (WheelComponent& w : wheels)
        if (w.collider) w.collider->brakeTorque = 0.f;
    if (BikeHealth* health = BikeHealth::Instance()) health->RestoreHealth();
    rays->Resume();
}

void BikeControl::CopySpecs(const Specs& specs, bool withNitros) {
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

float BikeControl::KitSelectedForwardSpeedLimit(const Asset* specs) const {
    if (auto* table = dynamic_cast<const BikeSpecificationAsset*>(specs))
        if (const Specs* s = table->Find(GameConstants::currentVehicle))
            return static_cast<float>(s->forwardSpeedLimit);
    return -1.f;
}

void BikeControl::KitJump() {
    if (instance) instance->Jump();
}

sdk::KitBikeState BikeControl::KitState() const {
    sdk::KitBikeState s;
    s.crash = crash;
    s.speed = speed;
    s.steer = steer;
    s.grounded = grounded;
    s.currentGear = currentGear;
    s.Backward = Backward;
    s.frozen = BikeUpdateStop::isStopBikeUpdate;
    return s;
}

std::vector<Transform*> BikeControl::KitCameraViews() const {
    std::vector<Transform*> out;
    for (const auto& v : bikeSetting.cameraSwitchView)
        if (v) out.push_back(v.get());
    return out;
}

// ---- per frame ----------------------------------------------------------------------------------

void BikeControl::Update() {
    if (BikeUpdateStop::isStopBikeUpdate || crash) return;
    float dt = Time::deltaTime;
    BikeSetting& s = bikeSetting;

    if (activeControl && !s.automaticGear) {
        // Looked up by name: the key table may not carry the page keys on every build.
        static const std::optional<KeyCode> up = KeyCodeFromName("PageUp");
        static const std::optional<KeyCode> down = KeyCodeFromName("PageDown");
        if (up && Input::GetKeyDown(*up)) ShiftUp();
        if (down && Input::GetKeyDown(*down)) ShiftDown();
    }

    steer2 = Mathf::LerpAngle(steer2, -steer * s.maxSteerAngle, dt * 10.f);
    MotorRotation = Mathf::LerpAngle(
        MotorRotation, steer2 * s.maxTurn * Mathf::Clamp(speed / 100.f, 0.f, 1.f), dt * 5.f);

    if (s.bikeSteer && wheels[0].collider)
        s.bikeSteer->localRotation =
            SteerRotation * Quaternion::AngleAxis(wheels[0].collider->steerAngle, Vector3::up());

    Wheelie = Mathf::Clamp(Wheelie, 0.f, s.maxWheelie);
    if (shifting) {
        // Slower bikes lift the front faster; a standing bike never burns nitro (speed > 50).
        Wheelie += s.speedWheelie * dt / (speed / 50.f);
    } else {
        Wheelie = Mathf::MoveTowards(Wheelie, 0.f, s.speedWheelie * 2.f * dt * 1.3f);
    }

    float roll = transform()->localEulerAngles().z;
    deltaRotation1 = Quaternion::Euler(-Wheelie, 0.f, MotorRotation + (flipRotate - roll));
    deltaRotation2 = Quaternion::Euler(0.f, 0.f, flipRotate - roll);
    // The body's own roll lock keeps this at zero; a move is queued only for a real error, so a
    // placement made from outside between two frames is never undone by a stale one.
    if (myRigidbody && Mathf::Abs(Mathf::DeltaAngle(0.f, flipRotate - roll)) > 0.01f)
        myRigidbody->MoveRotation(myRigidbody->rotation() * deltaRotation2);
    if (s.MainBody) s.MainBody->localRotation = deltaRotation1;
}

// ---- per physics step ---------------------------------------------------------------------------

void BikeControl::FixedUpdate() {
    if (BikeUpdateStop::isStopBikeUpdate || GameConstants::islevelCompleted || crash) return;
    if (!myRigidbody) return;
    float dt = Time::fixedDeltaTime;
    BikeSetting& s = bikeSetting;
    Rigidbody& rb = *myRigidbody;

    speed = rb.velocity.magnitude() * 2.7f;

    ApplyRollFreeze();
    rb.centerOfMass = Vector3::Lerp(rb.centerOfMass, s.shiftCentre, s.shiftCenterSpeed);
    COM_Current = rb.centerOfMass;

    ReadInput(dt);

    for (auto& light : bikeLights.brakeLights) {
        if (!light) continue;
        float target = (accel < 0.f || speed < 1.f) ? 8.f : 0.f;
        light->intensity = Mathf::Lerp(light->intensity, target, 0.1f);
    }

    if (s.automaticGear) AutomaticGearbox();

    if (speed < 1.f) Backward = true;
    if (currentGear != 0) Backward = false;
    if (currentGear == 0 && Backward && speed < s.gears[0] * -10.f) accel = -accel;

    wantedRPM = accel * 5500.f * 0.1f + wantedRPM * 0.9f;

    // The nitro reserve is worked once per step, whatever the number of wheels, so that a full
    // reserve burns for 10 s and refills at 5 per second.
    NitroStep(dt);

    int driven = 0;
    float rpmSum = 0.f;
    for (int i = 0; i < static_cast<int>(wheels.size()); ++i) WheelStep(i, dt, driven, rpmSum);

    float average = driven >= 2 ? rpmSum / static_cast<float>(driven) : rpmSum;
    float ratio = currentGear >= 0 && currentGear < static_cast<int>(s.gears.size())
                      ? s.gears[currentGear]
                      : 0.f;
    motorRPM = motorRPM * 0.95f + Mathf::Abs(average * ratio) * 0.05f;
    if (motorRPM > 5500.f) motorRPM = 5200.f;

    int k = static_cast<int>(motorRPM / efficiencyTableStep);
    k = Mathf::Clamp(k, 0, static_cast<int>(efficiencyTable.size()) - 1);
    float torque = curTorque * ratio * (efficiencyTable.empty() ? 0.f : efficiencyTable[k]);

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
        col->steerAngle =
            steer * (w.maxSteer / Mathf::Clamp(speed / s.maxSteerAngle, 1.f, s.maxSteerAngle));
    }

    EngineSound();
}

void BikeControl::ApplyRollFreeze() {
    // Roll is held about the bike's own forward axis, whatever its heading: a world-axis freeze
    // would stop a bike riding along x from pitching over a ramp.
    myRigidbody->constraints = RigidbodyConstraints::FreezeRotationZ;
}

void BikeControl::ReadInput(float /*dt*/) {
    if (!activeControl) {
        accel = 0.f;
        steer = 0.f;
        shift = false;
        brake = false;
        return;
    }
    if (controlMode == ControlMode::touch) {
        accel = accelFwd != 0.f ? accelFwd : accelBack;
        steer = Mathf::MoveTowards(steer, steerAmount, 0.1f);
        return;
    }
    accel = 0.f;
    shift = false;
    brake = false;
    steer = Mathf::MoveTowards(steer, Input::GetAxis("Horizontal"), 0.6f);
    accel = Input::GetAxis("Vertical");
    brake = Input::GetButton("Jump");
    shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    if (speedEffect) speedEffect->SetSpeedEffect(shift);
}

void BikeControl::AutomaticGearbox() {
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

void BikeControl::NitroStep(float dt) {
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

void BikeControl::WheelStep(int index, float dt, int& drivenWheels, float& rpmSum) {
    WheelComponent& w = wheels[index];
    WheelCollider* col = w.collider.get();
    if (!col) return;
    const BikeSetting& s = bikeSetting;
    bool rear = index == 1;

    if (w.drive) {
        if (NeutralGear)
            rpmSum += s.idleRPM * 2.f * accel;
        else if (brake && (currentGear == 0 || currentGear == 1))
            rpmSum += accel * s.idleRPM;
        else
            rpmSum += col->rpm;
        ++drivenWheels;
    }

    if (!col->enabled()) col->SetEnabled(true);
    if (w.wheel)
        if (Collider* own = w.wheel->GetComponent<Collider>(); own && own->enabled())
            own->SetEnabled(false);

    bool frontHeldByHandBrake = brake && accel >= 0.f && !rear;
    if (frontHeldByHandBrake) {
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
        col->brakeTorque = accel == 0.f ? 3000.f : 0.f;
        slip = Mathf::Lerp(slip, 1.f, 0.02f);
        w_rotate = w.rotation;
    }

    // A slip of zero has no meaning as a divisor; it only occurs before the first step that
    // moved it, so the curve keeps its own stiffness then.
    float grip = slip > 0.f ? s.stiffness / slip : s.stiffness;
    WheelFrictionCurve fwd = col->forwardFriction;
    fwd.stiffness = grip;
    col->forwardFriction = fwd;
    WheelFrictionCurve side = col->sidewaysFriction;
    side.stiffness = grip * s.sidewaysGrip;
    col->sidewaysFriction = side;

    w.rotation = Mathf::Repeat(w.rotation + dt * col->rpm * 360.f / 60.f, 360.f);
    if (w.wheel) w.wheel->localRotation = Quaternion::Euler(w.rotation, 0.f, 0.f);

    WheelHit hit;
    bool touching = col->GetGroundHit(hit);
    bool onGround = touching && (rear || Wheelie == 0.f);
    Transform* axle = w.axle.get();
    float travel = bikeWheels.setting.Distance;

    if (onGround) {
        WheelParticles(index, w, hit, dt);
        if (axle) {
            Vector3 lp = axle->localPosition;
            Vector3 centre = w.wheel ? w.wheel->position() : col->transform()->position();
            float above = Vector3::Dot(centre - hit.point, transform()->up()) - col->radius;
            lp.y = Mathf::Clamp(lp.y - above, w.startPos.y - travel, w.startPos.y + travel);
            axle->localPosition = lp;
        }
        myRigidbody->angularDrag = Mathf::Lerp(myRigidbody->angularDrag, 10.f, 0.1f);
        grounded = true;
        SetSkidmarksEnabled(w, true);
    } else {
        grounded = false;
        SetSkidmarksEnabled(w, false);
        if (GameObject* p = Particle[index].get())
            if (ParticleSystem* ps = p->GetComponent<ParticleSystem>())
                ps->emission.enabled = false;
        if (axle) {
            Vector3 lp = axle->localPosition;
            lp.y = w.startPos.y - travel;
            axle->localPosition = lp;
        }
        bool anyTouching = false;
        for (WheelComponent& o : wheels)
            if (o.collider && o.collider->isGrounded()) anyTouching = true;
        if (!anyTouching) {
            Rigidbody& rb = *myRigidbody;
            rb.centerOfMass =
                Vector3::Lerp(rb.centerOfMass, s.shiftCentreInAir, s.shiftCenterInAirSpeed);
            rb.angularDrag = 30.f;
            COM_Current = rb.centerOfMass;
            // Down whatever sign the setting carries: the template default is negative, the
            // bike specifications are positive, and both mean "press the bike down".
            rb.AddForce(Vector3(0.f, -Mathf::Abs(pushDownForce), 0.f), ForceMode::Force);
            if (steer > 0.f) {
                rb.AddTorque(Vector3::up() * 500.f, ForceMode::Impulse);
                rb.AddForce(transform()->right() * 50.f, ForceMode::Impulse);
            } else if (steer < 0.f) {
                rb.AddTorque(Vector3::up() * -500.f, ForceMode::Impulse);
                rb.AddForce(transform()->right() * -50.f, ForceMode::Impulse);
            }
        }
    }
}

void BikeControl::WheelParticles(int index, WheelComponent& w, const WheelHit& hit, float dt) {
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
        p->transform()->SetParent(transform());
        if (!p->GetComponent<AudioSource>()) p->AddComponent<AudioSource>();
        Particle[index] = p;
    }
    GameObject* p = Particle[index].get();
    const size_t slot = static_cast<size_t>(index);
    if (particleCachedFor_[slot].get() != p || !particleAudio_[slot]) {
        particleCachedFor_[slot] = p;
        particleSystem_[slot] = p->GetComponent<ParticleSystem>();
        particleAudio_[slot] = p->GetComponent<AudioSource>();
    }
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

void BikeControl::SetSkidmarksEnabled(WheelComponent& w, bool on) {
    static const TypeInfo* skid = TypeRegistry::Find(kSkidmarksType);
    if (!skid || !w.collider) return;
    if (auto* b = dynamic_cast<Behaviour*>(w.collider->gameObject()->GetComponent(*skid)))
        if (b->enabled() != on) b->SetEnabled(on);
}

void BikeControl::EngineSound() {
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

// ---- contacts -----------------------------------------------------------------------------------

void BikeControl::OnCollisionEnter(const Collision& c) {
    GameObject* other = c.gameObject;
    if (!other) return;
    if (other->CompareTag("Enemy")) {
        int d = EnemyDamageForLevel(Prefs::GetInt(PrefKeys::levelNumber));
        other->SendMessage("ApplyDamage", Json(d));
        if (SoundManager* sm = SoundManager::instance.get())
            if (sm->SFX_spounds && !sm->SFX_spounds->crashSounds.empty()) {
                const auto& clips = sm->SFX_spounds->crashSounds;
                sm->PlaySoundSFX(
                    clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))]);
            }
    }
    if (bikeSounds.lowCrash) bikeSounds.lowCrash->Play();
    if (other->tag.find("Hurdle") != std::string::npos)
        if (BikeHealth* health = BikeHealth::Instance()) health->ConsumeHealth(1.f);
}

// ---- registration -------------------------------------------------------------------------------

DIRTBIKE_REGISTER_AS(BikeControl::ConnectWheel, "BikeControl.ConnectWheel") {
    t.Field("wheelFront", &BikeControl::ConnectWheel::wheelFront);
    t.Field("wheelBack", &BikeControl::ConnectWheel::wheelBack);
    t.Field("AxleFront", &BikeControl::ConnectWheel::AxleFront);
    t.Field("AxleBack", &BikeControl::ConnectWheel::AxleBack);
}
DIRTBIKE_REGISTER_AS(BikeControl::WheelSetting, "BikeControl.WheelSetting") {
    t.Field("Radius", &BikeControl::WheelSetting::Radius);
    t.Field("Weight", &BikeControl::WheelSetting::Weight);
    t.Field("Distance", &BikeControl::WheelSetting::Distance);
}
DIRTBIKE_REGISTER_AS(BikeControl::BikeWheels, "BikeControl.BikeWheels") {
    t.Field("wheels", &BikeControl::BikeWheels::wheels);
    t.Field("setting", &BikeControl::BikeWheels::setting);
}
DIRTBIKE_REGISTER_AS(BikeControl::BikeLights, "BikeControl.BikeLights") {
    t.Field("brakeLights", &BikeControl::BikeLights::brakeLights);
}
DIRTBIKE_REGISTER_AS(BikeControl::BikeSounds, "BikeControl.BikeSounds") {
    t.Field("IdleEngine", &BikeControl::BikeSounds::IdleEngine);
    t.Field("LowEngine", &BikeControl::BikeSounds::LowEngine);
    t.Field("HighEngine", &BikeControl::BikeSounds::HighEngine);
    t.Field("lowCrash", &BikeControl::BikeSounds::lowCrash);
    t.Field("nitro", &BikeControl::BikeSounds::nitro);
    t.Field("switchGear", &BikeControl::BikeSounds::switchGear);
}
DIRTBIKE_REGISTER_AS(BikeControl::BikeParticles, "BikeControl.BikeParticles") {
    t.Field("brakeParticlePrefab", &BikeControl::BikeParticles::brakeParticlePrefab);
    t.Field("shiftParticle1", &BikeControl::BikeParticles::shiftParticle1);
    t.Field("shiftParticle2", &BikeControl::BikeParticles::shiftParticle2);
}
DIRTBIKE_REGISTER_AS(BikeControl::HitGround, "BikeControl.HitGround") {
    t.Field("tag", &BikeControl::HitGround::tag);
    t.Field("grounded", &BikeControl::HitGround::grounded);
    t.Field("brakeSound", &BikeControl::HitGround::brakeSound);
    t.Field("groundSound", &BikeControl::HitGround::groundSound);
    t.Field("brakeColor", &BikeControl::HitGround::brakeColor);
}
DIRTBIKE_REGISTER_AS(BikeControl::BikeSetting, "BikeControl.BikeSetting") {
    using S = BikeControl::BikeSetting;
    t.Field("showNormalGizmos", &S::showNormalGizmos);
    t.Field("hitGround", &S::hitGround);
    t.Field("bikerMan", &S::bikerMan);
    t.Field("cameraSwitchView", &S::cameraSwitchView);
    t.Field("MainBody", &S::MainBody);
    t.Field("bikeSteer", &S::bikeSteer);
    t.Field("maxWheelie", &S::maxWheelie);
    t.Field("speedWheelie", &S::speedWheelie);
    t.Field("slipBrake", &S::slipBrake);
    t.Field("springs", &S::springs);
    t.Field("dampers", &S::dampers);
    t.Field("JumpForce", &S::JumpForce);
    t.Field("bikePower", &S::bikePower);
    t.Field("shiftPower", &S::shiftPower);
    t.Field("brakePower", &S::brakePower);
    t.Field("shiftCentre", &S::shiftCentre);
    t.Field("shiftCenterSpeed", &S::shiftCenterSpeed);
    t.Field("shiftCentreInAir", &S::shiftCentreInAir);
    t.Field("shiftCenterInAirSpeed", &S::shiftCenterInAirSpeed);
    t.Field("maxSteerAngle", &S::maxSteerAngle);
    t.Field("maxTurn", &S::maxTurn);
    t.Field("shiftDownRPM", &S::shiftDownRPM);
    t.Field("shiftUpRPM", &S::shiftUpRPM);
    t.Field("idleRPM", &S::idleRPM);
    t.Field("stiffness", &S::stiffness);
    t.Field("automaticGear", &S::automaticGear);
    t.Field("gears", &S::gears);
    t.Field("LimitBackwardSpeed", &S::LimitBackwardSpeed);
    t.Field("LimitForwardSpeed", &S::LimitForwardSpeed);
    t.Field("sidewaysGrip", &S::sidewaysGrip);
}
DIRTBIKE_REGISTER_AS(BikeControl::WheelComponent, "BikeControl.WheelComponent") {
    using W = BikeControl::WheelComponent;
    t.Field("wheel", &W::wheel);
    t.Field("axle", &W::axle);
    t.Field("collider", &W::collider);
    t.Field("startPos", &W::startPos);
    t.Field("rotation", &W::rotation);
    t.Field("maxSteer", &W::maxSteer);
    t.Field("drive", &W::drive);
    t.Field("pos_y", &W::pos_y);
}

DIRTBIKE_REGISTER(BikeControl) {
    t.Base<Behaviour>();
    t.Field("SoundsObj", &BikeControl::SoundsObj);
    t.Field("endCam", &BikeControl::endCam);
    t.Static("instance", &BikeControl::instance);
    t.Field("controlMode", &BikeControl::controlMode);
    t.Field("activeControl", &BikeControl::activeControl);
    t.Field("rigidBodyComponents", &BikeControl::rigidBodyComponents);
    t.Field("bikeWheels", &BikeControl::bikeWheels);
    t.Field("COM_Current", &BikeControl::COM_Current);
    t.Field("pushDownForce", &BikeControl::pushDownForce);
    t.Field("bikeLights", &BikeControl::bikeLights);
    t.Field("bikeSounds", &BikeControl::bikeSounds);
    t.Field("bikeParticles", &BikeControl::bikeParticles);
    t.Field("Particle", &BikeControl::Particle);
    t.Field("bikeSetting", &BikeControl::bikeSetting);
    t.Field("SteerRotation", &BikeControl::SteerRotation);
    t.Field("grounded", &BikeControl::grounded);
    t.Field("MotorRotation", &BikeControl::MotorRotation);
    t.Field("crash", &BikeControl::crash);
    t.Field("steer", &BikeControl::steer);
    t.Field("brake", &BikeControl::brake);
    t.Field("slip", &BikeControl::slip);
    t.Field("Backward", &BikeControl::Backward);
    t.Field("steer2", &BikeControl::steer2);
    t.Field("accel", &BikeControl::accel);
    t.Field("shifmotor", &BikeControl::shifmotor);
    t.Field("curTorque", &BikeControl::curTorque);
    t.Field("powerShift", &BikeControl::powerShift);
    t.Field("maxPowerShiftValue", &BikeControl::maxPowerShiftValue);
    t.Field("shift", &BikeControl::shift);
    t.Field("flipRotate", &BikeControl::flipRotate);
    t.Field("speed", &BikeControl::speed);
    t.Field("efficiencyTable", &BikeControl::efficiencyTable);
    t.Field("efficiencyTableStep", &BikeControl::efficiencyTableStep);
    t.Field("shiftDelay", &BikeControl::shiftDelay);
    t.Field("Pitch", &BikeControl::Pitch);
    t.Field("PitchDelay", &BikeControl::PitchDelay);
    t.Field("shiftTime", &BikeControl::shiftTime);
    t.Field("currentGear", &BikeControl::currentGear);
    t.Field("NeutralGear", &BikeControl::NeutralGear);
    t.Field("motorRPM", &BikeControl::motorRPM);
    t.Field("wantedRPM", &BikeControl::wantedRPM);
    t.Field("w_rotate", &BikeControl::w_rotate);
    t.Field("myRigidbody", &BikeControl::myRigidbody);
    t.Field("shifting", &BikeControl::shifting);
    t.Field("Wheelie", &BikeControl::Wheelie);
    t.Field("deltaRotation1", &BikeControl::deltaRotation1);
    t.Field("deltaRotation2", &BikeControl::deltaRotation2);
    t.Field("accelFwd", &BikeControl::accelFwd);
    t.Field("accelBack", &BikeControl::accelBack);
    t.Field("steerAmount", &BikeControl::steerAmount);
    t.Field("wheels", &BikeControl::wheels);
    t.Field("BikeEffectsData", &BikeControl::BikeEffectsData);
    t.Field("speedEffect", &BikeControl::speedEffect);
    t.Op("Jump", &BikeControl::Jump);
    t.Op("ShiftUp", &BikeControl::ShiftUp);
    t.Op("ShiftDown", &BikeControl::ShiftDown);
    t.Op("Booster", &BikeControl::Booster);
    t.Op("StopBikeInstant", &BikeControl::StopBikeInstant);
    t.Op("Crash", &BikeControl::Crash);
    t.Op("Revive", &BikeControl::Revive);
    t.Op("JumpUpdate", &BikeControl::JumpUpdate);
}
