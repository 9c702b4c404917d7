// The rewarded-video offers of the in-race controller (UINController): revive after a crash,
// double the coins of a win, skip a failed level. An offer shows the video; the ad kit's answer
// (completed, closed, failed to show) grants it, or, for a revive, fails the race as the crash
// would have. Coins are doubled once a race however many completions arrive.
#pragma once

#include <string>

#include "engine/core/Routine.h"

class UINController;

class RewardedOffers {
  public:
    static bool Available();
    // After a failure: the skip-level offer when there is a level to skip to and a video to
    // watch, else an interstitial.
    static void CheckForSkipLevel(UINController& ui);
    void Watch(UINController& ui, const std::string& offer);

    // ---- the ad kit's answers
    void Completed(UINController& ui);
    void Closed(UINController& ui);
    void FailedToShow(UINController& ui);

  private:
    static void ReviveRefused(UINController& ui);
    static engine::Routine ClosedRoutine(UINController& ui);

    bool granted_ = false;  // the pending video's completion has arrived
    bool coinsDoubled_ = false;
};
