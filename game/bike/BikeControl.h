// The player's motorbike: the shared bike mechanics (BikeMechanics) driven from the player's
// input, the on-screen controls or, inside the desktop editor, the keyboard. It also decides
// what a contact does and hands a crash over to the revive offer or the game-over scene.
#pragma once

#include <string>
#include <vector>

#include "game/bike/BikeMechanics.h"
#include "sdk/bikekit/KitBike.h"

class SpeedEffect;

enum class ControlMode { simple = 1, touch = 2 };

class BikeControl : public engine::Behaviour, public sdk::KitBike, public BikeMechanics {
    REFLECT_TYPE(BikeControl)
  public:
    // ---- the player's fields (the mechanics' are BikeState's) ------------------------------
    engine::Handle<engine::GameObject> SoundsObj;
    engine::Handle<engine::GameObject> endCam;
    static inline engine::Handle<BikeControl> instance;
    ControlMode controlMode = ControlMode::simple;
    bool activeControl = true;
    float accelFwd = 0.f, accelBack = 0.f, steerAmount = 0.f;
    engine::Handle<SpeedEffect> speedEffect;

    // ---- operations -----------------------------------------------------------------------
    // Jump, ShiftUp, ShiftDown, StopBikeInstant, SetWheelComponent, CopySpecs: BikeMechanics.
    void Booster(bool value);
    void Crash();
    void Revive();
    void JumpUpdate() {}

    // The "ApplyDamage" amount a contact with an enemy deals on a given global level.
    static int EnemyDamageForLevel(int levelNumber);

    // ---- lifecycle ------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnDestroy() override;

    // ---- what the bike kit drives and reads ------------------------------------------------
    void KitSetAccelFwd(float v) override { accelFwd = v; }
    void KitSetAccelBack(float v) override { accelBack = v; }
    void KitSetSteerAmount(float v) override { steerAmount = v; }
    void KitSetBrake(bool v) override { brake = v; }
    void KitSetShift(bool v) override { shift = v; }
    float KitForwardSpeedLimit() const override { return bikeSetting.LimitForwardSpeed; }
    void KitSetForwardSpeedLimit(float v) override { bikeSetting.LimitForwardSpeed = v; }
    float KitSelectedForwardSpeedLimit(const engine::Asset* specs) const override;
    void KitBooster(bool on) override { Booster(on); }
    void KitJump() override;
    sdk::KitBikeState KitState() const override;
    engine::Transform* KitRider() const override { return bikeSetting.bikerMan.get(); }
    std::vector<engine::Transform*> KitCameraViews() const override;
    engine::Transform* KitTransform() const override { return transform(); }

  private:
    void ReadInput();
};
