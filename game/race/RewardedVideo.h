// Whether a rewarded video could be shown now, for the race's revive offers.
#pragma once

namespace RewardedVideo {

// The ad manager answers when it is there; a play scene started on its own (tests, scenarios)
// asks the ad service directly.
bool Ready();

}  // namespace RewardedVideo
