// The air of the later regions, loops played under the race music: birds over a breeze in the
// forest, gusting wind over the desert, wind and trickling gravel in the quarry, crickets at night.
#pragma once

#include "apps/tools/clipgen/Track.h"

namespace clipgen {

inline constexpr double kAmbienceSeconds = 3.0;

void ForestAmbience(Track& t);
void DesertAmbience(Track& t);
void QuarryAmbience(Track& t);
void NightAmbience(Track& t);

}  // namespace clipgen
