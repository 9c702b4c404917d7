// A boost pad: the bike that rides over it gets more power, a higher speed limit and more grip
// for `time` seconds, once; then the pad's restore values go back into the bike.
#pragma once

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

class BikeControl;

class SpeedBooster : public engine::Behaviour {
    REFLECT_TYPE(SpeedBooster)
  public:
    float boostSpeed = 0.f;
    float time = 3.f;
    engine::Vector3 boostDirection{0.f, 0.f, 1.f};
    float startTime = 0.f;
    float velocityEndStartTime = 0.f;
    engine::Handle<engine::Rigidbody> rb;
    bool isDestroyed = false;
    bool isRevertingOldVelocity = false;
    float previousSpeed = 120.f;
    float previousMaxFwdSpeed = 220.f;
    float previousStiffness = 1.f;
    engine::Handle<BikeControl> bike;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void Update() override;
};
