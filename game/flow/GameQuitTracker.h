// Sends "Game:Quit" when the application quits. It survives scene loads; a tracker that arrives
// with a later scene while one is registered removes itself, so exactly one stays alive and a
// quit sends exactly one event however often the scene holding it was loaded.
#pragma once

#include "engine/core/World.h"

class GameQuitTracker : public engine::Behaviour {
    REFLECT_TYPE(GameQuitTracker)
  public:
    static inline engine::Handle<GameQuitTracker> gameQuitTracker;

    void Awake() override;
    void OnApplicationQuit() override;

  private:
    bool duplicate_ = false;
};
