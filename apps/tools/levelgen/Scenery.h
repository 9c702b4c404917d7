// The world around a level's road: the land (a Terrain level with the road at its edges, with
// hills, banks and hollows further out) and the props scattered beside the road (a PropField:
// trees, pines, bushes and rocks out in the country; fences, tyre stacks on the outside of
// bends, hay bales, flags, spectator stands and an arch over the start and the finish near it).
//
// A region picks the props and how thickly they grow (SceneryStyle.h); everything comes from the
// level's number through our own seeded generator, so the same description gives the same scene
// on every machine. Nothing stands on the road: every prop
// keeps its distance from the road's edge (and from any other stretch of road nearby), so the
// racing line, the cars' lanes and whatever rides them are untouched. What a bike leaving the
// road could hit near it (fences, tyres, bales, stands, the arches' pillars) gets a static box
// collider, a few dozen at most; the props further out have none and cost the simulation
// nothing.
#pragma once

#include <nlohmann/json.hpp>

#include "apps/tools/levelgen/LevelDescription.h"
#include "apps/tools/levelgen/SceneryStyle.h"
#include "apps/tools/levelgen/Track.h"

namespace levelgen {

// The "Land" object: the level's Terrain.
nlohmann::ordered_json LandObject(const Track& track, const LevelDescription& level,
                                  const SceneryStyle& style = {});
// The "Props" object: the PropField, with the colliders of what can be hit as its children.
nlohmann::ordered_json PropsObject(const Track& track, const LevelDescription& level,
                                   const SceneryStyle& style = {});

}  // namespace levelgen
