// What the race asks of the in-race interface: points for the race score, the stars it earned,
// the revive offer, and the driving controls and race display shown only while the race runs. The
// in-race controller (game/race_ui) is the one in the game; it sits above the race, so the race
// manager, the racing cars and the end sequence know it only through this. A race scene without
// one still plays: the score and the offer simply go nowhere.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class RaceScreen : public engine::Behaviour {
    REFLECT_TYPE(RaceScreen)
  public:
    virtual void AddScore(int score) = 0;
    virtual void SetEarnedStars(int stars) = 0;
    // The revive offer has a panel to open; ShowReviveOffer opens it.
    virtual bool CanOfferRevive() const = 0;
    virtual void ShowReviveOffer() = 0;
    // The bike scene's driving controls, taken as the controls when the screen has none.
    virtual void AdoptControls(engine::GameObject* controls) = 0;
    virtual void ShowControls(bool shown) = 0;
    // The race display (score, clock, pause button).
    virtual void ShowGamePlay(bool shown) = 0;

    // The live in-race interface, or null.
    static RaceScreen* Live();

  protected:
    // The interface registers while it lives; a destroyed one reads as none.
    static void Register(RaceScreen* screen);
    static void Unregister(RaceScreen* screen);

  private:
    static inline engine::Handle<RaceScreen> live_;
};
