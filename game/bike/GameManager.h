// The race manager as the bike's hazards reach it: a fallen player's bike fails the race, a
// destroyed racing car is counted. The objective, countdown, stars and the revive offer come with
// the race manager proper.
#pragma once

#include "engine/core/World.h"

class GameManager : public engine::Behaviour {
    DIRTBIKE_TYPE(GameManager)
  public:
    static inline engine::Handle<GameManager> instance;
    int _carsDistroyed = 0;

    void PlayerCarFall();
    void OnDistroyCar();

    void Awake() override;
    void OnDestroy() override;
};
