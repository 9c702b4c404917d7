// The end point of a race: the player's bike arriving is reported as the player's finish, a racing
// car arriving has escaped (it leaves the track and is counted once).
#pragma once

#include "engine/core/World.h"

class RaceFinishPoint : public engine::Behaviour {
    REFLECT_TYPE(RaceFinishPoint)
  public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& c) override;

  private:
    void Arrived(engine::Collider* other);
};
