// The mechanics every bike shares: one rigid body on two wheel colliders (front steered, rear
// driven), moved by an engine with a gearbox and an efficiency curve, with speed-dependent
// steering, a visual lean, a wheelie while the nitro burns, a jump, brake lights, engine, nitro
// and skid sounds and surface-dependent wheel particles. A plain core over BikeState: its owner
// (a component) fills the inputs (accel, steer, brake, shift) and calls the steps; the player's
// bike takes them from the player, the rival's from a recorded ride.
#pragma once

#include "game/bike/BikeState.h"

namespace engine {
class Behaviour;
}

struct Specs;

class BikeMechanics : public BikeState {
  public:
    // ---- operations -------------------------------------------------------------------------
    void Jump();
    void ShiftUp();
    void ShiftDown();
    void StopBikeInstant();
    WheelComponent SetWheelComponent(engine::Transform* wheel, engine::Transform* axle, bool drive,
                                     float maxSteer, float pos_y);
    // A catalogue bike's handling figures written over the template's, after creation (so the
    // wheel colliders keep the template's springs and the front its steering lock); the nitro
    // power only when `withNitros`.
    void CopySpecs(const Specs& specs, bool withNitros = true);

  protected:
    // The skid-mark feeder the wheel colliders carry, by its registered name: made on them at
    // creation and switched on and off with their ground contact. A rival's owner names its own
    // before creating the mechanics.
    const char* skidmarksType = "WheelSkidmarks";

    // At creation, with the owning component: the wheel colliders and their curves, the body.
    void CreateMechanics(engine::Behaviour& owner);
    // The physics step before the inputs are read: speed, roll hold, centre of mass.
    void BeginStep();
    // The rest of the physics step, with this step's inputs in place.
    void StepMechanics(float dt);
    // The frame's visuals: handlebar, lean, wheelie.
    void FrameVisuals(float dt);
    // The physics step of a bike whose body is placed from outside rather than solved (a replayed
    // ride on a kinematic body), with this step's inputs in place; `velocity` is the body's
    // motion over the step. The wheels roll with that motion, their colliders only finding the
    // ground (for the rider's lean, the dust and the skid marks); the engine, gearbox, nitro,
    // lights and sounds run as in StepMechanics.
    void StepPlaced(float dt, engine::Vector3 velocity);

  private:
    engine::Transform* self() const;
    void BrakeLights();
    void AutomaticGearbox();
    void Reverse();
    void NitroStep(float dt);
    void WheelStep(int index, float dt, int& drivenWheels, float& rpmSum);
    void BrakeOrRelease(WheelComponent& w, bool rear);
    void SetGrip(engine::WheelCollider& col);
    void SpinVisual(WheelComponent& w, float dt);
    void OnGround(int index, WheelComponent& w, const engine::WheelHit& hit, float dt);
    void FollowSuspension(WheelComponent& w, const engine::WheelHit& hit);
    void DroopSuspension(WheelComponent& w);
    float EngineFeel(const WheelComponent& w) const;
    float SteerAngle(const WheelComponent& w) const;
    void PlacedWheel(int index, WheelComponent& w, float rpm, float dt);
    void OffGround(int index, WheelComponent& w);
    // A wheel back on the ground after a jump throws up a puff of its surface's dust.
    void LandingPuff(int index, WheelComponent& w);
    void Airborne();
    void EngineSpeed(int drivenWheels, float rpmSum);
    void DriveAndSteer();
    void WheelParticles(int index, WheelComponent& w, const engine::WheelHit& hit, float dt);
    void SetSkidmarksEnabled(int index, bool on);
    engine::ParticleSystem* CachedParticle(int index, engine::GameObject* particle);
    void EngineSound();
    float GearRatio() const;

    engine::Behaviour* owner_ = nullptr;
    // Per wheel: the dust's particle system and sound, looked up once per particle object rather
    // than every step; the skid-mark feeder, looked up once.
    std::array<engine::Handle<engine::GameObject>, 4> particleCachedFor_;
    std::array<engine::Handle<engine::ParticleSystem>, 4> particleSystem_;
    std::array<engine::Handle<engine::AudioSource>, 4> particleAudio_;
    std::array<engine::Handle<engine::Behaviour>, 2> skidmarks_;
};
