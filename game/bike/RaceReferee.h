// What the bike's hazards report to the race: the player's bike fell into one, or a racing car
// was destroyed by one (and what it scores). The race manager (game/race) referees while it lives;
// the bike layer sits below the race, so it knows the race only through this. On a track without a
// race there is no referee and a hazard does only its physical part.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class RaceReferee {
  public:
    virtual void PlayerCarFall() = 0;
    virtual void OnDistroyCar() = 0;
    // Points for the race score: a hazard that destroys a racing car scores the health the car
    // had left.
    virtual void AddScore(int score) = 0;

    // The live referee, or null.
    static RaceReferee* Live();
    // Points added to the race score where they were won (over a car hit or wrecked), for the
    // player to see rising there: "+" and the points. Picture only; made ready by MakeReady
    // when a race scene loads, so showing them mid-race allocates nothing.
    static void ShowPoints(engine::Vector3 where, int points);
    static void MakeReady();

  protected:
    ~RaceReferee() = default;
    // The referee's component registers while it lives; a destroyed one reads as none.
    static void Register(engine::Behaviour* referee);
    static void Unregister(engine::Behaviour* referee);

  private:
    static inline engine::Handle<engine::Behaviour> live_;
};
