// A step of the masked (spotlight) tutorial, shown only until the tutorial has been completed
// once: after its last step has been reached, every later visit removes the steps and their
// companion objects.
#pragma once

#include <vector>

#include "engine/core/World.h"

class TutorialWithMask : public engine::Behaviour {
    REFLECT_TYPE(TutorialWithMask)
  public:
    std::vector<engine::Handle<engine::GameObject>> otherObjs;
    bool TutorialEndedHere = false;

    void OnEnable() override;
};
