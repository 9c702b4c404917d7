// The start of a race, for the race manager (GameManager): the level armed from its record (the
// destroy target, the objective panel's texts, the level's ramp), the lent gun or jet announced on
// the unlock levels, and the countdown that hands the player the controls and starts the clock.
#pragma once

#include "engine/core/Routine.h"

class GameManager;

class RaceStart {
  public:
    void ArmLevel(GameManager& race);
    // The objective panel's start button; pressed once.
    void StartLevel(GameManager& race);

  private:
    bool ShowAnnouncement(GameManager& race);
    engine::Routine Countdown(GameManager& race);
    static void CountdownText(GameManager& race, const char* text);

    bool countdownStarted_ = false;
};
