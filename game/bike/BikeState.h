// What every bike's mechanics work on, the player's and the rival's alike: the settings of the
// bike template (nested records) and the run-time state of engine, gearbox, wheels, nitro,
// wheelie and lean, with the names and defaults the bike templates use. The owners
// (BikeControl, later BikeControlAI) derive from BikeMechanics, which derives from this, and
// register these fields through RegisterBikeStateFields (BikeStateFields.h): one list for both.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"

namespace engine {
class ParticleSystem;
}

class TempScriptForBoostersETCmgrs;

struct BikeState {
    struct ConnectWheel {
        REFLECT_RECORD(ConnectWheel)
        engine::Handle<engine::Transform> wheelFront, wheelBack, AxleFront, AxleBack;
    };
    struct WheelSetting {
        REFLECT_RECORD(WheelSetting)
        float Radius = 0.3f;
        float Weight = 1000.f;
        float Distance = 0.2f;
    };
    struct BikeWheels {
        REFLECT_RECORD(BikeWheels)
        ConnectWheel wheels;
        WheelSetting setting;
    };
    struct BikeLights {
        REFLECT_RECORD(BikeLights)
        std::vector<engine::Handle<engine::Light>> brakeLights;
    };
    struct BikeSounds {
        REFLECT_RECORD(BikeSounds)
        engine::Handle<engine::AudioSource> IdleEngine, LowEngine, HighEngine, lowCrash, nitro,
            switchGear;
    };
    struct BikeParticles {
        REFLECT_RECORD(BikeParticles)
        engine::Handle<engine::GameObject> brakeParticlePrefab;
        engine::Handle<engine::ParticleSystem> shiftParticle1, shiftParticle2;
    };
    struct HitGround {
        REFLECT_RECORD(HitGround)
        std::string tag = "street";
        bool grounded = false;
        std::shared_ptr<engine::AudioClip> brakeSound, groundSound;
        engine::Color brakeColor;
    };
    struct BikeSetting {
        REFLECT_RECORD(BikeSetting)
        bool showNormalGizmos = false;
        std::vector<HitGround> hitGround;
        engine::Handle<engine::Transform> bikerMan;
        std::vector<engine::Handle<engine::Transform>> cameraSwitchView;
        engine::Handle<engine::Transform> MainBody;
        engine::Handle<engine::Transform> bikeSteer;
        float maxWheelie = 40.f;
        float speedWheelie = 30.f;
        float slipBrake = 3.f;
        float springs = 35000.f;
        float dampers = 4000.f;
        int JumpForce = 9000;
        float bikePower = 120.f;
        float shiftPower = 150.f;
        float brakePower = 8000.f;
        engine::Vector3 shiftCentre{0.f, -0.6f, 0.f};
        float shiftCenterSpeed = 0.f;
        engine::Vector3 shiftCentreInAir{0.f, -0.6f, 0.f};
        float shiftCenterInAirSpeed = 0.f;
        float maxSteerAngle = 30.f;
        float maxTurn = 1.5f;
        float shiftDownRPM = 1500.f;
        float shiftUpRPM = 4000.f;
        float idleRPM = 700.f;
        float stiffness = 1.f;
        bool automaticGear = true;
        std::vector<float> gears{-10.f, 9.f, 6.f, 4.5f, 3.f, 2.5f};
        float LimitBackwardSpeed = 60.f;
        float LimitForwardSpeed = 220.f;
        // The wheel colliders' sideways tyre scale (WheelCollider::sidewaysGripScale), given at
        // creation: the sideways curve (6 times the load from 2 m/s of slip) read in full would
        // corner at 6 g; a dirt bike's tyres let go at 1 to 1.5 g and slide.
        float sidewaysGrip = 0.2f;
        // Angular drag the body eases towards while a wheel is on the ground. High values damp
        // the yaw so hard that the tyres never need to slide.
        float groundAngularDrag = 10.f;
        // The rear tyre's sideways scale against the front's. Above 1 the front lets go first
        // past the limit: at full lock at speed the bike runs wide instead of spinning.
        float rearSidewaysGrip = 1.f;
        // The wheel colliders' braked tyre scale (WheelCollider::brakedGripScale), given at
        // creation: 0.5 holds a braked tyre to the forward curve's sliding value (1 of its
        // extremum's 2), so a brake that asks more locks at the grip it slides with on every
        // tyre. The coasting brake (3000 on a 0.3 m wheel under half of 1000 kg, twice the load)
        // then stops every bike at about its sliding grip, as the back pedal does, instead of
        // twice as hard on a tyre whose peak happens to lie just above it.
        float brakedGrip = 1.f;
    };
    // Run-time record of one wheel, built at creation.
    struct WheelComponent {
        REFLECT_RECORD(WheelComponent)
        engine::Handle<engine::Transform> wheel, axle;
        engine::Handle<engine::WheelCollider> collider;
        engine::Vector3 startPos;
        float rotation = 0.f;
        float maxSteer = 0.f;
        bool drive = false;
        float pos_y = 0.f;
        // Seconds off the ground so far (for the dust puff of a landing; picture only).
        float airTime = 0.f;
    };

    // ---- state, in declaration order --------------------------------------------------------
    std::vector<engine::Handle<engine::Rigidbody>> rigidBodyComponents;
    BikeWheels bikeWheels;
    engine::Vector3 COM_Current;
    float pushDownForce = -10000.f;
    BikeLights bikeLights;
    BikeSounds bikeSounds;
    BikeParticles bikeParticles;
    std::array<engine::Handle<engine::GameObject>, 4> Particle;
    BikeSetting bikeSetting;
    engine::Quaternion SteerRotation;
    bool grounded = true;
    float MotorRotation = 0.f;
    bool crash = false;
    float steer = 0.f;
    bool brake = false;
    // 1, not 0: the grip divides by it, and a new bike grips as its tyres say.
    float slip = 1.f;
    bool Backward = false;
    float steer2 = 0.f;
    float accel = 0.f;
    bool shifmotor = false;
    float curTorque = 100.f;
    float powerShift = 100.f;
    float maxPowerShiftValue = 100.f;
    bool shift = false;
    float flipRotate = 0.f;
    float speed = 0.f;
    std::vector<float> efficiencyTable{0.6f,  0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f,
                                       1.0f,  0.95f, 0.8f, 0.7f,  0.6f, 0.5f,  0.45f, 0.4f,
                                       0.36f, 0.33f, 0.3f, 0.2f,  0.1f, 0.05f};
    float efficiencyTableStep = 250.f;
    float shiftDelay = 0.f;
    float Pitch = 0.f, PitchDelay = 0.f;
    float shiftTime = 0.f;
    int currentGear = 0;
    bool NeutralGear = true;
    float motorRPM = 0.f, wantedRPM = 0.f, w_rotate = 0.f;
    engine::Handle<engine::Rigidbody> myRigidbody;
    bool shifting = false;
    float Wheelie = 0.f;
    engine::Quaternion deltaRotation1, deltaRotation2;
    std::array<WheelComponent, 2> wheels;
    engine::Handle<TempScriptForBoostersETCmgrs> BikeEffectsData;
};
