// An ammunition pick-up on the track: 30 more rounds in each launcher of the gun in use. It is
// there only when the player rides with a gun, or on the first play of the gun-unlock level,
// where a gun is lent.
#pragma once

#include "engine/core/World.h"

class BulletsPowerUps : public engine::Behaviour {
    REFLECT_TYPE(BulletsPowerUps)
  public:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
