// Whether a rewarded video could be shown now, for the race's revive offers.
#pragma once

namespace RewardedVideo {

// The ad manager answers when it is there; a play scene started on its own (tests, scenarios)
// asks the ad service directly.
bool Ready();
// Shows one the same way: through the ad manager, else straight through the ad service (so an
// offer made by a play scene started on its own can be taken up as well).
void Show();

}  // namespace RewardedVideo
