// Pause, resume and the leaving buttons of the in-race controller (UINController). The pause
// stops time and resuming gives back the time scale it found, so a tutorial or the revive offer
// paused over still holds the race; leaving (restart, main menu, next level, the garage after the
// next-level video) sets time back to 1 before the scene loads.
#pragma once

class UINController;

class PauseAndLeaving {
  public:
    // The pause button's work: sounds, clock and controls stopped, the pause raised.
    static void Pause(UINController& ui);
    // The raised pause shown: the pause panel over a stopped game.
    void ShowPaused(UINController& ui);
    void Resume(UINController& ui);

    static void Restart(UINController& ui);
    static void Menu(UINController& ui);
    static void Next(UINController& ui);
    static void NextVideoCompleted(UINController& ui);

  private:
    static void LeaveScreens(UINController& ui);

    float timeScaleBeforePause_ = 1.f;
};
