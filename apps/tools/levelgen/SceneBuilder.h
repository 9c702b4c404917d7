// Turns a region's level descriptions into its play scene: the region's own objects, then a
// "Levels" parent with one inactive object per level ("Level1", ...) holding the road, ramps,
// hazards, save points, pick-ups, the end point, the bike's waypoints ("Waypoints"), a lane per
// racing car ("Lanes/CarN"), the racing cars ("Cars/CarN", inactive until the race starts), the
// end-sequence poses and a fall zone below it all. The race manager among the region's objects
// gets one level record per level and each level object as its per-level element to switch on.
#pragma once

#include <nlohmann/json.hpp>

#include "apps/tools/levelgen/LevelDescription.h"
#include "apps/tools/levelgen/Track.h"

namespace levelgen {

// How deep (along the track) the finish gate's trigger is, centred on the level's end point.
inline constexpr double kFinishGateDepth = 3.0;

nlohmann::ordered_json BuildScene(const RegionDescription& region);

// The route points of a line through the track (along increasing), sampled every 30 m on the
// straight and every 6 degrees of turn in bends, from `from` to `to`; each point on the road.
std::vector<Vec3> RoutePoints(const Track& track, const std::vector<TrackPoint>& knots, double from,
                              double to);

}  // namespace levelgen
