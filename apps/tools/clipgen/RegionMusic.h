// The race music of the later regions, one loop each, so that every region sounds like its own
// place: a bright folk-rock shuffle in the forest, a slow, heavy Phrygian groove in the desert,
// hammering low riffs in the quarry, and a synth drive at night. Region 1 races to GamePlaySound.
#pragma once

#include "apps/tools/clipgen/Track.h"

namespace clipgen {

inline constexpr double kRegionMusicBeats = 16;
inline constexpr double kForestBpm = 124, kDesertBpm = 100, kQuarryBpm = 152, kNightBpm = 128;

void ForestMusic(Track& t);
void DesertMusic(Track& t);
void QuarryMusic(Track& t);
void NightMusic(Track& t);

}  // namespace clipgen
