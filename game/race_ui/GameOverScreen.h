// The "GameOver" scene, where a chase ride ends: it reads the stored outcome ("levelState") and
// shows the matching panel — the chase won, the rider crashed out, or the rival there first —
// with retry, garage and main-menu buttons. Retry plays the same chase level again, also after a
// win has moved the game on to the next level.
#pragma once

#include <string>

#include "engine/core/World.h"

class GameOverScreen : public engine::Behaviour {
    REFLECT_TYPE(GameOverScreen)
  public:
    engine::Handle<engine::GameObject> completePanel;
    engine::Handle<engine::GameObject> failPanel;
    engine::Handle<engine::GameObject> chaseFailPanel;
    // The outcome read when the scene started.
    std::string state;

    void OnRetryClick();
    void OnGarageClick();
    void OnMenuClick();

    void Start() override;

  private:
    std::string PlayedLevel() const;
    void Leave(const std::string& scene, const char* what);
};
