// The race last played, as the screens after it show it. A chase ends on its own result scene
// ("GameOver"), which comes when the play scene, and with it the in-race controller, are gone:
// the controller notes here which level it plays when the race starts and what a win paid, and
// the result scene reads it. Class-level state, like GameConstants: it lives for the process and
// nothing of it is saved (the store already holds what the win paid).
#pragma once

#include "engine/core/TypeDecl.h"

class RaceResult {
    REFLECT_CLASS(RaceResult)

  public:
    // The level played: ActiveRegion, levelToReport and the stored "levelNumber" as it began.
    static inline int region = 0;
    static inline int level = 0;
    static inline int levelNumber = 0;
    // A win was paid: the figures below are its, and the game has moved on past the level played.
    static inline bool paid = false;
    static inline float time = 0.f;  // the race clock at the finish, in seconds
    static inline int stars = 0;
    static inline int cash = 0;
    static inline int gold = 0;

    // A race begins on this level; nothing is paid yet.
    static void Began(int region, int level, int levelNumber);
    static void Paid(float time, int stars, int cash, int gold);
    // Back to the level played, for a replay after its win moved the game on: ActiveRegion,
    // levelToReport and the stored "levelNumber" (flushed) as the race began.
    static void BackToPlayedLevel();
};
