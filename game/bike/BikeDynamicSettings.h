// A scripted launch zone: the bike that rolls in is stopped and, on the next physics step, thrown
// up and forward while a reference camera takes over. Entering it raises the global stop flag,
// which freezes the bikes' logic until the next play scene.
#pragma once

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/PersistentEvent.h"

class BikeControl;

class BikeDynamicSettings : public engine::Behaviour {
    REFLECT_TYPE(BikeDynamicSettings)
  public:
    engine::BoundEvent onTriggerEvent;
    bool isHit = false;
    engine::Handle<engine::Rigidbody> rb;
    engine::Vector3 vel{0.f, 25.f, 25.f};
    int hitCount = 0;
    engine::Handle<engine::Camera> referenceCam;
    bool enableCameraOnly = false;
    bool forceStopObject = false;
    float forceStopSpeed = 0.1f;
    engine::Handle<BikeControl> bike;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void Update() override;

  private:
    void Inside(engine::Collider* other);
    // A bike overlaps with several colliders; each physics step counts once.
    float lastCountedStep_ = -1.f;
};
