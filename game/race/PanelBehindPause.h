// An instruction panel steps aside while the race is paused, so the pause panel is the only one
// on screen, and comes back, still holding the race, when play resumes. Its owner (a tutorial)
// calls Follow every frame while it runs.
#pragma once

#include "engine/core/GameObject.h"

class PanelBehindPause {
  public:
    void Follow(engine::GameObject* panel);

  private:
    bool hidden_ = false;  // hidden by the pause, to be shown again
};
