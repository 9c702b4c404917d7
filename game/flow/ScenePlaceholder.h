// Stands in a scene that is not built yet: the scene says so on screen, and a button bound to
// Continue() goes on to `nextScene`, so the chain of scenes can be walked end to end today.
#pragma once

#include <string>

#include "engine/core/World.h"

class ScenePlaceholder : public engine::Behaviour {
    REFLECT_TYPE(ScenePlaceholder)
  public:
    std::string nextScene;

    void Continue();
};
