// A level as its designer writes it: a track made of segments, and everything placed on it in
// track coordinates (distance along the centre line in metres, then side offset in metres, right
// positive). The parser fills these records from a level file; the track and scene builders turn
// them into objects.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "apps/tools/levelgen/SceneryStyle.h"

namespace levelgen {

enum class Surface { Dirt, Grass, Sand };

// A place on the track: `along` metres from the track's start, `side` metres right of the centre.
struct TrackPoint {
    double along = 0;
    double side = 0;
};

struct Segment {
    double length = 0;  // metres along the centre line
    double slope = 0;   // degrees, uphill positive, reached over the segment's first metres
    double curve = 0;   // degrees of heading change over the whole segment, right positive
    double width = 0;   // road width between the walls; 0 = the level's width
    Surface surface = Surface::Dirt;
};

struct Ramp {
    TrackPoint at;        // middle of the ramp
    double length = 8;    // metres along the track
    double height = 1.5;  // height of the lip above the road
    double width = 5;
};

struct Hazard {
    TrackPoint at;
    double width = 3;   // across the track
    double length = 4;  // along the track
    double height = 1.5;
};

struct RacingCarPlacement {
    TrackPoint at;                 // spawn point; the car faces along the track
    double pace = 0;               // metres per second the car drives at
    int look = 0;                  // which of the car prefab's looks
    std::vector<TrackPoint> path;  // the car's lane; empty = keep the spawn side to the end
};

struct ExtraObject {
    nlohmann::ordered_json object;  // without its `at`
    bool placed = false;
    TrackPoint at;
};

// A chase level: instead of the racing cars, a rival replays a recorded ride (content/rides/
// RIDE.ride) from its own start, and the finish is a "LevelComplete" gate: whoever reaches it
// first decides the level.
struct Chase {
    std::string ride;
    TrackPoint rivalStart;  // default: the bike's start, 3 m to the right
};

struct LevelDescription {
    std::string file;  // where it was read from, for messages
    int number = 0;    // 1-based level number within the region
    std::string objective;
    int carsToEliminate = 0;
    double twoStarTime = 0;
    double threeStarTime = 0;
    double health = 10;
    double width = 14;  // default road width
    std::vector<Segment> track;
    TrackPoint start;
    double end = 0;                // distance of the end point
    std::vector<TrackPoint> line;  // the bike's racing line; empty = the centre line
    std::vector<Ramp> ramps;
    std::vector<Hazard> hazards;
    std::vector<double> savePoints;  // distances
    std::vector<TrackPoint> pickups;
    std::vector<RacingCarPlacement> cars;
    TrackPoint endPose;  // where the bike stands in the level-complete sequence
    // The level's own extra objects (tutorials and the like), written as they stand among the
    // level's children; one with an `at` is placed there on the road, facing along the track.
    std::vector<ExtraObject> objects;
    std::optional<Chase> chase;

    double TrackLength() const;
};

// A region file: the play scene's name, its objects (its own look, then the race manager, screens
// and cameras every region shares: written as they stand, the race manager's level records filled
// in), the racing car prefabs and paints, the scenery's style, and the level files in level order.
struct RegionDescription {
    std::string file;
    std::string scene;
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    // The racing car prefabs, one per look; empty: cars are left out, their lanes still built.
    std::vector<std::string> carPrefabs;
    // The region's car colours ([r, g, b, a], 0 to 1), given to its cars in turn (a level's
    // first car the level's own, so neighbouring levels differ); empty: each look's own paint.
    std::vector<nlohmann::ordered_json> carPaints;
    SceneryStyle scenery;  // the props and hills around its roads
    std::vector<LevelDescription> levels;
};

}  // namespace levelgen
