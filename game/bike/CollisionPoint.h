// A hazard: the player's bike that falls into it goes to the race manager's fall handling (revive
// offer or failure); a racing car that reaches it is destroyed and counted.
#pragma once

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

class CollisionPoint : public engine::Behaviour {
    REFLECT_TYPE(CollisionPoint)
  public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& c) override;

  private:
    void Hit(engine::Collider* other, bool withScore);
};
