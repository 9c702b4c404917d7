// A trigger volume on the track: the player's bike riding in switches a tutorial on.
#pragma once

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

class TutorialInitiator : public engine::Behaviour {
    REFLECT_TYPE(TutorialInitiator)
  public:
    engine::Handle<engine::GameObject> TutorialObject;

    void OnTriggerEnter(engine::Collider* other) override;
};
