// The close button of the double-coins, skip-level and revive offers. `id` says which offer the
// in-race controller closes: 0 the double coins, 1 the skip level, anything else neither.
#pragma once

#include "engine/core/World.h"

class CloseDoubleReward : public engine::Behaviour {
    REFLECT_TYPE(CloseDoubleReward)
  public:
    int id = 0;
    engine::Handle<engine::GameObject> revivePanel;  // optional
    engine::Handle<engine::GameObject> failPanel;    // optional

    void ClosepopUp();
};
