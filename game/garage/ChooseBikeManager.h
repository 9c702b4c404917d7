// Sits on the parent of every player bike in the play flow and shows only the stored bike: bike b
// is child b. A stored bike that is not among the children (an old or hand-edited profile) shows
// bike 0, the free bike every profile owns, with one line in the log, rather than no bike at all.
#pragma once

#include <vector>

#include "engine/core/World.h"

class ChooseBikeManager : public engine::Behaviour {
    REFLECT_TYPE(ChooseBikeManager)
  public:
    std::vector<engine::Handle<engine::GameObject>> bikes;
    // In the desktop editor only: show bikeIndex instead of the stored bike.
    bool isTesting = false;
    int bikeIndex = 0;

    void Awake() override;
};
