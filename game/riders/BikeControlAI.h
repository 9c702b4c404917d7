// The rival's motorbike: the same mechanics as the player's (BikeMechanics over BikeState, the
// same fields and defaults), its input taken from a recorded ride instead of a player. In replay
// (`isAIBike`) the body is kinematic, out of the physics' free solve: each physics step moves it
// from the recorder's current sample onto the next, exactly, and feeds that sample's throttle and
// steering into the mechanics, so engine sound, wheel spin (rolling with the recorded motion) and
// lean follow the ride; once the ride is used up the body is solved again and the bike runs on
// under physics with its last inputs. In recording mode (`isRecordPath`, development) the keyboard
// drives it and each step is appended to the recorder. It does nothing while the player's bike is
// missing or held (the play scene keeps it disabled until the countdown's "Go"), so both start
// together.
#pragma once

#include "game/bike/BikeControl.h"
#include "game/bike/BikeMechanics.h"
#include "game/riders/Mechanics.h"

class BikeControlAI : public engine::Behaviour, public BikeMechanics {
    REFLECT_TYPE(BikeControlAI)
  public:
    bool isAIBike = true;
    bool isRecordPath = false;
    static inline engine::Handle<BikeControlAI> instance;
    ControlMode controlMode = ControlMode::simple;
    bool activeControl = true;
    float accelFwd = 0.f, accelBack = 0.f, steerAmount = 0.f;

    // ShiftUp, ShiftDown, StopBikeInstant, SetWheelComponent: BikeMechanics. The rival's stop
    // leaves the engine sounds alone, as the shared one does.
    void Jump();
    void Crash();
    void Revive();
    void JumpUpdate() {}
    // The current sample's throttle and steering as the bike's inputs (hand brake off).
    void PlayPath();

    // The sample this bike is at now: this step's inputs and the body's placement and settings.
    Mechanics Sample() const;
    // The player's bike is there and riding (made and enabled).
    static bool PlayerRides();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnDestroy() override;

  private:
    // Replaying a ride that is not used up (the body placed, not solved).
    bool Replaying() const;
    void LiveStep();
    void ReadInput();
    void RecordStep();
    void ReplayStep();
    void TuningKeys();
};
