/*
 * Keeps one race's identity and winnings in static fields so they survive a scene change. Began
 * must run at the start of a race, Paid follows a win, and BackToPlayedLevel can then undo the
 * move to the next level.
 */
#include "game/race_ui/RaceResult.h"

#include "engine/core/Reflection.h"
#include "engine/store/Prefs.h"
#include "game/state/GameConstants.h"

using namespace engine;

void RaceResult::Began(int playedRegion, int playedLevel, int playedLevelNumber) {
    region = playedRegion;
    level = playedLevel;
    levelNumber = playedLevelNumber;
    // Clears the last race's win, so that a loss now cannot show its figures.
    paid = false;
    time = 0.f;
    stars = cash = gold = 0;
}

void RaceResult::Paid(float raceTime, int earnedStars, int earnedCash, int earnedGold) {
    paid = true;
    time = raceTime;
    stars = earnedStars;
    cash = earnedCash;
    gold = earnedGold;
}

// After a win on region 0, level 10 that moved on to region 1, level 1, this returns to 0 and 10.
// Cash, gold, stars and unlocked levels are untouched.
void RaceResult::BackToPlayedLevel() {
    GameConstants::ActiveRegion = region;
    GameConstants::levelToReport = level;
    Prefs::SetInt(PrefKeys::levelNumber, levelNumber);
    Prefs::Save();
}

REGISTER_TYPE(RaceResult) {
    t.Static("region", &RaceResult::region);
    t.Static("level", &RaceResult::level);
    t.Static("levelNumber", &RaceResult::levelNumber);
    t.Static("paid", &RaceResult::paid);
    t.Static("time", &RaceResult::time);
    t.Static("stars", &RaceResult::stars);
    t.Static("cash", &RaceResult::cash);
    t.Static("gold", &RaceResult::gold);
}
