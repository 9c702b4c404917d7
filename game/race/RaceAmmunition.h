// The gun's ammunition in a race, for the race manager (GameManager): which launchers the gun in
// use has (the player's own gun, or the gun a gun-unlock level lends), the counter that follows
// them as they fire, and the bullet pick-ups. The launchers and the counter's labels are the race
// manager's fields; this keeps only the figure last shown.
#pragma once

#include "engine/core/Routine.h"

class GameManager;
class TempScriptForBoostersETCmgrs;

class RaceAmmunition {
  public:
    // The gun-unlock and jet-unlock levels lend gun or jet 2 for the race.
    static constexpr int kLentItem = 2;

    // After the countdown: the counter of the gun in use, or none without one.
    void GunDisplay(GameManager& race);
    // Each frame: the counter follows the gun as it fires.
    void Follow(GameManager& race);
    void UpdateBulletCount(GameManager& race);
    void OnBulletsPowerUp(GameManager& race);

    // The player's booster manager: on the bike handed over, else the live one.
    static TempScriptForBoostersETCmgrs* Boosters(const GameManager& race);

  private:
    void TakeWeapons(GameManager& race, int gun);
    static int Ammunition(const GameManager& race);
    void Show(GameManager& race);
    engine::Routine GunStatusRoutine(GameManager& race, bool awarded);

    int shown_ = -1;
};
