// The "GameOver" scene, where a chase ride ends: it reads the stored outcome ("levelState") and
// shows the matching panel — the chase won, the rider crashed out, or the rival there first —
// with retry, garage and main-menu buttons. A won chase shows what the race paid (its time, its
// stars, the cash and gold earned), as the in-race controller recorded it; a lost one paid
// nothing. Retry plays the same chase level again, also after a win has moved the game on to
// the next level.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

class GameOverScreen : public engine::Behaviour {
    REFLECT_TYPE(GameOverScreen)
  public:
    engine::Handle<engine::GameObject> completePanel;
    engine::Handle<engine::GameObject> failPanel;
    engine::Handle<engine::GameObject> chaseFailPanel;
    // The won chase's figures on the complete panel: the lit stars in order, the race time, the
    // cash and gold earned. Without a paid win in this run they read "--" and no star lights.
    std::vector<engine::Handle<engine::GameObject>> stars;
    engine::Handle<engine::Text> raceTime;
    engine::Handle<engine::Text> cashEarned;
    engine::Handle<engine::Text> goldEarned;
    // The outcome read when the scene started.
    std::string state;

    void OnRetryClick();
    void OnGarageClick();
    void OnMenuClick();

    void Start() override;

  private:
    void ShowWin();
    std::string PlayedLevel() const;
    void Leave(const std::string& scene, const char* what);
};
