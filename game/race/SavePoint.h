// A checkpoint on the track: the first time the player's bike passes it becomes the race
// manager's last save point, and it never fires again.
#pragma once

#include "engine/core/World.h"

class SavePoint : public engine::Behaviour {
    REFLECT_TYPE(SavePoint)
  public:
    void OnTriggerEnter(engine::Collider* other) override;
};
