// What the result pop-ups and the in-race controller share about ending a revive offer.
#pragma once

namespace RaceOutcome {

// The player asked for the revive video, or the success pop-up opened its double-coins offer:
// closing an offer then must not fail the race.
bool ReviveOrRewardPending();

// A revive offer left without a revive: the crash's failure ("Player car crashed!", the race
// clock stopped, isLevelFailed raised), which the in-race controller turns into its failure
// screen.
void FailWithCrash();

}  // namespace RaceOutcome
