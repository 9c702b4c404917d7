// A trigger volume on the track: the player's bike riding in switches a tutorial on. Every
// tutorial of a level starts this way (level 1's instruction panels, level 4's boost
// explanation), so putting the volumes away rides the level without its lessons.
#pragma once

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

class TutorialInitiator : public engine::Behaviour {
    REFLECT_TYPE(TutorialInitiator)
  public:
    engine::Handle<engine::GameObject> TutorialObject;

    void OnTriggerEnter(engine::Collider* other) override;

    // Puts away every tutorial volume of the loaded scenes, so that no tutorial is switched on
    // from now on; one already showing stays until answered. For riding a level through without
    // stopping (`dirtbike record`, whose autopilot cannot answer a panel). Returns how many.
    static int PutAwayAll();
};
