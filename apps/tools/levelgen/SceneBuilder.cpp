/*
 * Turns a region description into one JSON scene tree of named objects. BuildScene runs BuildLevel
 * once per level and sorts the results: the level objects go under a top "Levels" object, the cars
 * under a "RacingCars" holder, and the records into the race manager when the region's objects
 * contain one. BuildLevel makes one Track and hands it to the helpers, which place things by
 * distance along the road and offset to its side. Objects refer to each other by slash-separated
 * name paths, so a group or object name changed in one helper must also change in each Ref that
 * spells it.
 */
#include "apps/tools/levelgen/SceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "apps/tools/levelgen/Scenery.h"

namespace levelgen {

using Json = nlohmann::ordered_json;

namespace {

// Radians in a degree: multiply to turn degrees into radians, divide to turn radians into degrees.
// Headings and pitches are in degrees throughout.
constexpr double kDeg = M_PI / 180.0;
constexpr double kGroundThickness = 1.0;
constexpr double kWallHeight = 1.2;
constexpr double kWallThickness = Track::kEdge;
constexpr double kRunOut = 20.0;   // lanes and the racing line go on this far past the end point
constexpr double kBikeLift = 0.3;  // the bike's origin above the road
constexpr double kCarLift = 0.3;
// The race manager wakes the cars when its countdown starts; they set off at "Go", 3.3 s later.
constexpr double kCarStartDelay = 3.3;

// Millimetres are plenty, and the output stays short and stable; whole numbers without ".0".
Json R(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    // The 1e9 bound keeps the cast well inside the range of long long. So 12.0004 is written as
    // 12, 1.23456 as 1.235, and a negative zero as plain 0.
    if (r == std::floor(r) && std::abs(r) < 1e9) return static_cast<long long>(r);
    return r;
}
Json V(Vec3 v) {
    return Json::array({R(v.x), R(v.y), R(v.z)});
}
Json V(double x, double y, double z) {
    return V(Vec3{x, y, z});
}
// A rotation is written as x, y, z. Pitch is positive uphill here, as RampObjects relies on, while
// the scene's x angle runs the other way, hence the minus. There is no roll.
Json Rot(double heading, double pitch) {
    return V(-pitch, heading, 0);
}
// A reference to another object by its path of names from the scene's top, such as
// "Levels/Level3/Start".
Json Ref(const std::string& path) {
    return Json{{"ref", path}};
}

const char* RoadPrefab(Surface s) {
    switch (s) {
        case Surface::Grass:
            return "RoadGrass";
        case Surface::Sand:
            return "RoadSand";
        default:
            return "RoadDirt";
    }
}

// The unit vector to the right of a heading, kept level whatever the road's pitch: heading 0 gives
// (1, 0, 0) and heading 90 gives (0, 0, -1).
Vec3 HorizontalRight(double heading) {
    return {std::cos(heading * kDeg), 0, -std::sin(heading * kDeg)};
}

// The common start of a prefab copy. Callers add "scale", "name" or "components" to the returned
// object afterwards.
Json Placed(const std::string& prefab, Vec3 at, double heading, double pitch) {
    return Json{{"prefab", prefab}, {"position", V(at)}, {"rotation", Rot(heading, pitch)}};
}

Json RoadObjects(const Track& track) {
    Json out = Json::array();
    int n = 0;
    for (const TrackPiece& p : track.Pieces()) {
        // Offsets in height go along the piece's own up, not the world's, so that slab and walls
        // stay flush with the surface on a slope.
        Vec3 up = Up(p.pose.heading, p.pose.pitch);
        Vec3 right = HorizontalRight(p.pose.heading);
        // The pose lies on the road surface, so the slab's centre sinks by half its thickness and
        // its top face ends up at the pose.
        Json road = Placed(RoadPrefab(p.surface), p.pose.position - up * (kGroundThickness / 2),
                           p.pose.heading, p.pose.pitch);
        // The slab is wider than the road by one wall on each side, so the walls stand on it, and
        // longer by the piece's overlap, so that it reaches into its neighbour.
        road["scale"] = V(p.width + 2 * kWallThickness, kGroundThickness, p.length + p.overlap);
        out.push_back(road);
        // Kerb walls in alternating colours, so speed shows.
        const char* wall = n++ % 2 ? "WallWhite" : "WallRed";
        for (double side : {-1.0, 1.0}) {
            // Sideways, the wall's inner face falls exactly on the road's edge: its centre is half
            // the road plus half a wall out. Upwards, the centre is (1.2 - 1.0) / 2 = 0.1 above
            // the surface and the wall 2.2 tall, so it runs from the slab's underside at -1.0 to
            // 1.2.
            Vec3 at = p.pose.position + right * (side * (p.width + kWallThickness) / 2) +
                      up * ((kWallHeight - kGroundThickness) / 2);
            Json w = Placed(wall, at, p.pose.heading, p.pose.pitch);
            w["scale"] = V(kWallThickness, kWallHeight + kGroundThickness, p.length + p.overlap);
            out.push_back(w);
        }
    }
    return out;
}

// Side offset of a polyline at `along`: held before the first knot and after the last.
double SideAt(const std::vector<TrackPoint>& knots, double along) {
    // No knots means the middle of the road.
    if (knots.empty()) return 0;
    if (along <= knots.front().along) return knots.front().side;
    // Straight-line blend between the two knots around `along`: with knots (0, 0) and (10, 4), 5
    // gives a side of 2. Here `along` is already past knot i, so a pair that matches has b.along
    // above a.along and the division is never by zero, even when two knots share a place.
    for (size_t i = 0; i + 1 < knots.size(); ++i) {
        const TrackPoint& a = knots[i];
        const TrackPoint& b = knots[i + 1];
        if (along <= b.along)
            return a.side + (b.side - a.side) * (along - a.along) / (b.along - a.along);
    }
    return knots.back().side;
}

// One empty named object per point, numbered from 1 in route order: "W1", "W2" and so on.
Json PointObjects(const std::vector<Vec3>& points, const char* prefix) {
    Json out = Json::array();
    for (size_t i = 0; i < points.size(); ++i)
        out.push_back(Json{{"name", prefix + std::to_string(i + 1)}, {"position", V(points[i])}});
    return out;
}

// A gate across the road: a trigger the width of the road with posts and a banner.
Json Gate(const std::string& name, const Track& track, double along, const char* banner,
          double depth, const char* component) {
    Pose c = track.Centre(along);
    double w = track.WidthAt(along);
    // Position and size of the collider are local to the gate, which is turned and pitched with
    // the road. The box is 6 tall with its centre 3 up, so its foot is on the road.
    Json gate{{"name", name},
              {"position", V(c.position)},
              {"rotation", Rot(c.heading, c.pitch)},
              {"components", Json::array({Json{{"type", "BoxCollider"},
                                               {"isTrigger", true},
                                               {"center", V(0, 3, 0)},
                                               {"size", V(w, 6, depth)}},
                                          Json{{"type", component}}})}};
    // Posts are 5.2 tall and centred at 2.6, so they stand on the road. At w / 2 + 0.3 and 0.5
    // thick they begin 0.05 outside the road's width, and the banner, 1.2 wider than the road,
    // reaches just past their outer sides.
    Json post = V(0.5, 5.2, 0.5);
    gate["children"] = Json::array(
        {Json{{"prefab", "GatePost"}, {"position", V(-w / 2 - 0.3, 2.6, 0)}, {"scale", post}},
         Json{{"prefab", "GatePost"}, {"position", V(w / 2 + 0.3, 2.6, 0)}, {"scale", post}},
         Json{{"prefab", banner}, {"position", V(0, 4.6, 0)}, {"scale", V(w + 1.2, 0.8, 0.3)}}});
    return gate;
}

// What BuildLevel makes for one level, in three parts because BuildScene puts each in a different
// place.
struct LevelObjects {
    Json object;
    Json record;  // the race manager's level record
    Json cars;    // the level's racing cars, held apart from the level
};

// `carsPath`: where the holder of the level's cars goes.
// The minimap's own layer: its camera draws only that, every other camera everything else.
constexpr int kMinimapLayer = 8;
// Every bit set but bit 8, as a camera's culling mask.
constexpr int kWorldLayers = ~(1 << kMinimapLayer);

// Four numbers as given, for colours; unlike V it does not round.
Json V4(double a, double b, double c, double d) {
    return Json::array({a, b, c, d});
}

Json Group(const char* name, Json children) {
    return Json{{"name", name}, {"children", std::move(children)}};
}

// Each ramp is a tilted slab. Its slope is the hypotenuse of length and height: 4 long and 3 high
// gives a slab 5 long, tilted about 36.9 degrees more than the road.
Json RampObjects(const Track& track, const LevelDescription& level) {
    Json out = Json::array();
    for (const Ramp& r : level.ramps) {
        Pose c = track.Centre(r.at.along);
        double angle = std::atan2(r.height, r.length) / kDeg;
        double thickness = 0.6;
        // First up by half the height along the road's normal, to the middle of the slope, then
        // down by half the thickness along the ramp's own normal. The top face then starts at road
        // level and ends r.height above it.
        Vec3 at = track.Place(r.at) + Up(c.heading, c.pitch) * (r.height / 2) -
                  Up(c.heading, c.pitch + angle) * (thickness / 2);
        Json ramp = Placed("Ramp", at, c.heading, c.pitch + angle);
        ramp["scale"] = V(r.width, thickness, std::hypot(r.length, r.height));
        out.push_back(ramp);
    }
    return out;
}

// Boxes resting on the road: Place gives a point on the surface, and half the height is added
// because the box is positioned by its centre.
Json HazardObjects(const Track& track, const LevelDescription& level) {
    Json out = Json::array();
    for (const Hazard& h : level.hazards) {
        Pose c = track.Centre(h.at.along);
        Json hz = Placed("Hazard", track.Place(h.at) + Up(c.heading, c.pitch) * (h.height / 2),
                         c.heading, c.pitch);
        hz["scale"] = V(h.width, h.height, h.length);
        out.push_back(hz);
    }
    return out;
}

Json SaveObjects(const Track& track, const LevelDescription& level) {
    Json out = Json::array();
    // Names count from 1 in the order of level.savePoints, and each gate spans the whole road.
    for (size_t i = 0; i < level.savePoints.size(); ++i)
        out.push_back(Gate("SavePoint" + std::to_string(i + 1), track, level.savePoints[i],
                           "SaveBanner", 1.5, "SavePoint"));
    return out;
}

Json PickupObjects(const Track& track, const LevelDescription& level) {
    Json out = Json::array();
    for (const TrackPoint& p : level.pickups) {
        Pose c = track.Centre(p.along);
        out.push_back(Placed("AmmoCrate", track.Place(p), c.heading, c.pitch));
    }
    return out;
}

// Each car's lane into `lanes`; the cars themselves (when the region has car prefabs) into
// `cars`, with their references for the level record into `refs`.
void CarObjects(const RegionDescription& region, const LevelDescription& level, const Track& track,
                const std::string& levelPath, const std::string& carsPath, Json& lanes, Json& cars,
                Json& refs) {
    for (size_t i = 0; i < level.cars.size(); ++i) {
        const RacingCarPlacement& car = level.cars[i];
        std::string carName = "Car" + std::to_string(i + 1);
        // A car without a path gets its own place as the only knot. SideAt then holds that side
        // offset all the way, so the car keeps its lane.
        std::vector<TrackPoint> knots = car.path;
        if (knots.empty()) knots.push_back(car.at);
        lanes.push_back(Group(
            carName.c_str(),
            PointObjects(RoutePoints(track, knots, car.at.along + 10, level.end + kRunOut), "P")));
        // The lanes above are written even when the region has no car prefabs; then there are no
        // cars and `refs` stays empty.
        if (region.carPrefabs.empty()) continue;
        Pose c = track.Centre(car.at.along);
        // The path points at the lane made just above, which bears the same name as the car;
        // levelPath ends in a slash.
        Json racing{{"type", "RacingCar"},
                    {"path", Ref(levelPath + "Lanes/" + carName)},
                    {"pace", R(car.pace)},
                    {"startDelay", kCarStartDelay}};
        Json components = Json::array({racing});
        if (!region.carPaints.empty()) {
            // Paints go round in turn and shift by one from level to level: with 3 paints, level 2
            // gives its first car paint 2 and its second paint 0.
            size_t turn = (i + static_cast<size_t>(level.number)) % region.carPaints.size();
            components.push_back(
                Json{{"type", "RacingCarBody"}, {"paint", region.carPaints[turn]}});
        }
        // car.look indexes the prefab list with no check here, so it must already be in range.
        cars.push_back(Json{{"prefab", region.carPrefabs[static_cast<size_t>(car.look)]},
                            {"name", carName},
                            {"active", false},
                            {"position", V(track.Place(car.at, kCarLift))},
                            {"rotation", Rot(c.heading, c.pitch)},
                            {"components", std::move(components)}});
        // `refs` grows in step with `cars`, so entry i of the level record is car i. The path
        // holds only if the caller puts `cars` in a group at carsPath.
        refs.push_back(Ref(carsPath + carName));
    }
}

// The end sequence: the bike turned back towards a camera that stands between it and the end
// point, the rider beside it.
Json EndPoseObjects(const Track& track, const LevelDescription& level,
                    const std::string& levelPath) {
    Pose endC = track.Centre(level.endPose.along);
    // Right as seen along the road, not by the turned bike, so negative offsets below are to the
    // left of the direction of travel.
    Vec3 right = HorizontalRight(endC.heading);
    Vec3 bikeEnd = track.Place(level.endPose, kBikeLift);
    auto pose = [&](const char* name, Vec3 at, double pitch) {
        // Everything here faces back down the road. On a slope that also flips the pitch: a bike
        // on a 10 degree climb, turned round, points 10 degrees down, so the bikes get
        // -endC.pitch. The riders get 0 and stand upright.
        return Json{
            {"name", name}, {"position", V(at)}, {"rotation", Rot(endC.heading + 180, pitch)}};
    };
    Json poses = Json::array({pose("BikeEndPos", bikeEnd, -endC.pitch),
                              pose("PlayerEndPos", bikeEnd + right * -1.2, 0),
                              pose("EnemyBikeEndPos", bikeEnd + right * 3.0, -endC.pitch),
                              pose("EnemyEndPos", bikeEnd + right * 4.2, 0)});
    // The camera stands 8 before the bike on the same side offset and keeps the road's heading, so
    // it looks forward at the bike's front.
    TrackPoint camAt{level.endPose.along - 8, level.endPose.side};
    Json camera{{"type", "EndCamPos"}, {"target", Ref(levelPath + "EndPoses/BikeEndPos")}};
    poses.push_back(
        Json{{"name", "EndCamera"},
             {"active", false},
             {"position", V(track.Place(camAt, 2.2))},
             {"rotation", V(12, endC.heading, 0)},
             {"components",
              Json::array({Json{{"type", "Camera"}, {"depth", 6}, {"cullingMask", kWorldLayers}},
                           camera})}});
    return poses;
}

// The chase's rival on its start, with the recorded ride it replays.
Json RivalObject(const Track& track, const Chase& chase) {
    Pose at = track.Centre(chase.rivalStart.along);
    Json rival =
        Placed("RivalBike", track.Place(chase.rivalStart, kBikeLift), at.heading, at.pitch);
    // RivalMinimapIcon refers to the rival by this name rather than by its prefab's.
    rival["name"] = "Rival";
    rival["components"] =
        Json::array({Json{{"type", "PathRecorder"}, {"ride", "ride:" + chase.ride}}});
    return rival;
}

// The rival on the minimap (layer 8, the minimap camera's): a bar in its own pink beside the
// player's green arrow and the cars' red boxes, with the indicator of a rival out of view. It
// follows the rival by itself (MiniMapCarIcons), so it stands beside it rather than under it.
Json RivalMinimapIcon(const std::string& levelPath) {
    const std::string icon = levelPath + "RivalIcon";
    auto shape = [](const char* name, const char* primitive, const char* material, Json scale,
                    Json color) {
        return Json{{"name", name},
                    {"layer", 8},
                    {"scale", std::move(scale)},
                    {"components",
                     Json::array({Json{
                         {"type", "MeshRenderer"},
                         {"primitive", primitive},
                         {"material", Json{{"name", material}, {"color", std::move(color)}}}}})}};
    };
    Json indicator = shape("Indicator", "Sphere", "MinimapIndicator", V(5, 1, 5),
                           Json::array({1, 0.8, 0.15, 1}));
    // Starts hidden; the MiniMapCarIcons component below holds the reference to it.
    indicator["active"] = false;
    return Json{{"name", "RivalIcon"},
                {"layer", 8},
                {"components", Json::array({Json{{"type", "MiniMapCarIcons"},
                                                 {"Car", Ref(levelPath + "Rival")},
                                                 {"FrontObject", Ref(icon + "/Indicator")}}})},
                {"children", Json::array({shape("Shape", "Capsule", "MinimapRival", V(3, 1, 7),
                                                Json::array({1, 0.3, 0.75, 1})),
                                          std::move(indicator)})}};
}

// A wall across the road's far end, so that nobody rolls off the course after the end point.
Json EndWall(const Track& track) {
    Pose c = track.Centre(track.Length());
    // The centre is 1.2 / 2 - 0.2 = 0.4 above the road and the wall 1.6 tall, so its top is level
    // with the kerb walls at 1.2 and its foot is sunk 0.4 into the road.
    Json wall = Placed("WallRed", c.position + Up(c.heading, c.pitch) * (kWallHeight / 2 - 0.2),
                       c.heading, c.pitch);
    wall["scale"] = V(track.WidthAt(track.Length()) + 2 * kWallThickness, kWallHeight + 0.4, 1);
    return wall;
}

// The land and scenery around the road (see Scenery.h), and below it all the fall zone that
// takes whatever leaves the course.
void Surroundings(const Track& track, const LevelDescription& level, const SceneryStyle& style,
                  Json& children) {
    Vec3 lo = track.BoundsMin(), hi = track.BoundsMax();
    children.push_back(LandObject(track, level, style));
    children.push_back(PropsObject(track, level, style));
    // Centred under the course's bounds, 30 below their lowest point, and 200 wider on each side,
    // to catch what flies far off the road.
    children.push_back(Json{{"prefab", "FallZone"},
                            {"position", V((lo.x + hi.x) / 2, lo.y - 30, (lo.z + hi.z) / 2)},
                            {"scale", V(hi.x - lo.x + 400, 10, hi.z - lo.z + 400)}});
}

// `carsPath`: where the holder of the level's cars goes.
LevelObjects BuildLevel(const RegionDescription& region, const LevelDescription& level,
                        const std::string& carsPath) {
    Track track(level);
    std::string name = "Level" + std::to_string(level.number);
    // Each reference within the level starts with this path. It relies on BuildScene putting the
    // level under a top object named "Levels".
    std::string path = "Levels/" + name + "/";
    Json children = Json::array();

    Pose start = track.Centre(level.start.along);
    children.push_back(Json{{"name", "Start"},
                            {"position", V(track.Place(level.start, kBikeLift))},
                            {"rotation", Rot(start.heading, start.pitch)}});
    children.push_back(Group("Road", RoadObjects(track)));
    children.push_back(Group("Ramps", RampObjects(track, level)));
    children.push_back(Group("Hazards", HazardObjects(track, level)));
    children.push_back(Group("SavePoints", SaveObjects(track, level)));
    children.push_back(Group("Pickups", PickupObjects(track, level)));
    // A chase ends at a "LevelComplete" gate and brings its rival with it; any other level ends at
    // an "EndPoint" gate with the race's finish component. Both stand at level.end.
    if (level.chase) {
        children.push_back(
            Gate("LevelComplete", track, level.end, "FinishBanner", kFinishGateDepth, "Hint"));
        children.push_back(RivalObject(track, *level.chase));
        children.push_back(RivalMinimapIcon(path));
    } else {
        children.push_back(Gate("EndPoint", track, level.end, "FinishBanner", kFinishGateDepth,
                                "RaceFinishPoint"));
    }
    children.push_back(EndWall(track));

    std::vector<TrackPoint> line = level.line;
    // A level without a racing line gets one down the middle: a single knot with side 0 holds for
    // the whole road.
    if (line.empty()) line = {{level.start.along, 0}};
    Json waypoints = Group(
        "Waypoints",
        PointObjects(RoutePoints(track, line, level.start.along + 10, level.end + kRunOut), "W"));
    // The same chain is the minimap's track line, drawn only by the minimap camera.
    waypoints["layer"] = kMinimapLayer;
    waypoints["components"] = Json::array({Json{{"type", "LineRenderer"},
                                                {"startColor", V4(0.96, 0.86, 0.55, 1)},
                                                {"endColor", V4(0.96, 0.55, 0.1, 1)}},
                                           Json{{"type", "TrackMiniMap"}, {"width", 7}}});
    // In a chase the same chain measures the chase meter.
    if (level.chase)
        waypoints["components"].push_back(Json{{"type", "AssignWaypointsToChaiseMeter"},
                                               {"WaypointsContainer", Ref(path + "Waypoints")}});
    // The chain is moved from here, so its layer and components have to be set before this.
    children.push_back(std::move(waypoints));

    Json lanes = Json::array(), cars = Json::array(), carRefs = Json::array();
    // The cars' path is the holder, then a group named after the level, which is how out.cars and
    // BuildScene nest them: car 2 of level 3 is "RacingCars/Level3/Car2" below the race manager.
    CarObjects(region, level, track, path, carsPath + "/" + name + "/", lanes, cars, carRefs);
    children.push_back(Group("Lanes", lanes));
    children.push_back(Group("EndPoses", EndPoseObjects(track, level, path)));
    Surroundings(track, level, region.scenery, children);
    for (const ExtraObject& extra : level.objects) {
        Json o = extra.object;
        // A placed object has its position and rotation replaced by those of the road at its spot.
        // Any other keeps what its description says.
        if (extra.placed) {
            Pose c = track.Centre(extra.at.along);
            o["position"] = V(track.Place(extra.at));
            o["rotation"] = Rot(c.heading, c.pitch);
        }
        children.push_back(std::move(o));
    }

    // These references must match the names given to the start and end pose objects above.
    Json levelComponent{{"type", "Level"},
                        {"LevelPosition", Ref(path + "Start")},
                        {"health", R(level.health)},
                        {"BikeEndPos", Ref(path + "EndPoses/BikeEndPos")},
                        {"PlayerEndPos", Ref(path + "EndPoses/PlayerEndPos")},
                        {"EnemyBikeEndPos", Ref(path + "EndPoses/EnemyBikeEndPos")},
                        {"EnemyEndPos", Ref(path + "EndPoses/EnemyEndPos")},
                        {"endCamera", Ref(path + "EndPoses/EndCamera")}};
    LevelObjects out;
    out.cars = Group(name.c_str(), cars);
    // The level is written inactive, like its cars.
    out.object = Json{{"name", name},
                      {"active", false},
                      {"components", Json::array({levelComponent})},
                      {"children", children}};
    out.record = Json{{"RaacingCars", carRefs},
                      {"TotalCarsToEliminate", level.carsToEliminate},
                      {"Objective", level.objective},
                      {"CarPosition", Ref(path + "Start")},
                      {"TwoStarTime", R(level.twoStarTime)},
                      {"ThreeStarTime", R(level.threeStarTime)}};
    return out;
}

// The object among `objects` (at any depth) with a component of `type`, its path in `path`.
Json* FindObjectWith(Json& objects, const std::string& type, std::string& path) {
    // Depth first, and an object is tested before its children, so the first match in file order
    // wins. On entry `path` is the parent's path, empty at the top; a match at "Manager" inside
    // "Race" leaves "Race/Manager" in it. The pointer leads into `objects` and holds only until
    // the array around the object grows.
    for (Json& o : objects) {
        std::string here = (path.empty() ? "" : path + "/") + o.value("name", "");
        if (o.contains("components"))
            for (Json& c : o["components"])
                if (c.value("type", "") == type) {
                    path = here;
                    return &o;
                }
        if (o.contains("children")) {
            // A copy, so that a search that finds nothing in this branch leaves `path` as it was
            // for the next sibling.
            std::string below = here;
            if (Json* found = FindObjectWith(o["children"], type, below)) {
                path = below;
                return found;
            }
        }
    }
    return nullptr;
}

// The object's first component of that type, or null when it has none.
Json* ComponentOf(Json& object, const std::string& type) {
    for (Json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

}  // namespace

// Turns a route along the road into as few points as will follow it. The two ends are always
// there, and between them the road is walked in steps of 1, with a point added only where one is
// needed. On a straight road without knots, 10 to 75 gives points at 10, 40, 70 and 75.
std::vector<Vec3> RoutePoints(const Track& track, const std::vector<TrackPoint>& knots, double from,
                              double to) {
    std::vector<Vec3> out;
    // A run-out past the end of the road is cut to the road's length.
    to = std::min(to, track.Length());
    double last = from;
    auto add = [&](double s) { out.push_back(track.Place({s, SideAt(knots, s)})); };
    add(from);
    size_t knot = 0;
    for (double s = from + 1; s < to; s += 1) {
        while (knot < knots.size() && knots[knot].along <= last) ++knot;
        // True at the first step on or past the next knot, so that a change of side gets its own
        // point: a knot at 22.5, walked from 10, gives a point at 23. Knots at or before the last
        // point are skipped, so several within one step share a point.
        bool atKnot = knot < knots.size() && s >= knots[knot].along;
        double turn = std::abs(track.Centre(s).heading - track.Centre(last).heading);
        // A point is due after 30 without one, after the road has turned 6 degrees since the last
        // one, or at a knot. Both measures start from the last point added, so a gentle bend adds
        // up until it counts.
        if (s - last >= 30 || turn >= 6 || atKnot) {
            add(s);
            last = s;
        }
    }
    // The loop stops short of `to`, so the end is not added twice.
    add(to);
    return out;
}

nlohmann::ordered_json BuildScene(const RegionDescription& region) {
    // A copy to be filled in; the region itself stays unchanged.
    Json objects = region.objects;
    // The racing cars go below the race manager, so that its messages reach them; the levels
    // stay at the top, where the engine finds their scenery's place in fewest steps.
    std::string managerPath;
    Json* manager = FindObjectWith(objects, "GameManager", managerPath);
    // The cars' path is needed before any level is built, because the level records refer to the
    // cars by it. The holder itself is only added after the loop and must land at this very path.
    std::string carsPath = manager ? managerPath + "/RacingCars" : "RacingCars";
    Json levels = Json::array(), records = Json::array(), perLevel = Json::array();
    Json cars = Json::array();
    for (const LevelDescription& level : region.levels) {
        LevelObjects built = BuildLevel(region, level, carsPath);
        // The name has to be read before the object is moved on the next line. `perLevel` and
        // `records` both follow the order of region.levels, so one index means the same level in
        // both.
        perLevel.push_back(Ref("Levels/" + built.object["name"].get<std::string>()));
        levels.push_back(std::move(built.object));
        records.push_back(std::move(built.record));
        cars.push_back(std::move(built.cars));
    }
    Json carHolder{{"name", "RacingCars"}, {"children", cars}};
    if (manager) {
        // FindObjectWith chose this object because it has a GameManager component, so ComponentOf
        // can't return null here.
        Json& gm = *ComponentOf(*manager, "GameManager");
        gm["LevelsData"] = records;
        // Despite its name, this field gets references to the whole level objects, not to their
        // "Ramps" groups.
        gm["Ramps"] = perLevel;
        if (!manager->contains("children")) (*manager)["children"] = Json::array();
        (*manager)["children"].push_back(carHolder);
    } else {
        // Without a race manager the cars' holder goes to the top, matching the shorter carsPath,
        // and the records are not written anywhere.
        objects.push_back(carHolder);
    }
    // Adding to `objects` can move its elements and leave `manager` dangling, so this comes after
    // the last use of that pointer.
    objects.push_back(Json{{"name", "Levels"}, {"children", levels}});
    return Json{{"objects", objects}};
}

}  // namespace levelgen
