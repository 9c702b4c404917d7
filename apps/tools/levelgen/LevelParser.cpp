/*
 * Reads region files and the level files they list into checked descriptions. ReadRegion parses
 * the region's JSON, merges in the shared objects and hands each listed level to ParseLevel, which
 * reads the fields and, once they are free of errors, tests the placements against the road.
 * Reading goes on after most errors, so one run can report many of them; all steps append to one
 * list of lines, and success means that this list has not grown. A caller's record is assigned
 * only on success, so a failed read leaves it as it was.
 */
#include "apps/tools/levelgen/LevelParser.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include "apps/tools/levelgen/SceneBuilder.h"
#include "apps/tools/levelgen/Track.h"
#include "engine/core/Limits.h"
#include "game/race/RacingCar.h"
#include "game/riders/RideFile.h"

namespace levelgen {

using Json = nlohmann::ordered_json;

namespace {

// The stream's default of six significant digits applies, so 1234.5678 shows as 1234.57. That is
// enough for messages; the value itself is not taken from this text.
std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string PointText(TrackPoint p) {
    return "[" + Num(p.along) + ", " + Num(p.side) + "]";
}

// Counts the fewest insertions, deletions and replacements that turn `a` into `b`, keeping one row
// of the usual table instead of all of it. "widht" and "width" are 2 apart, because swapped
// neighbours cost two replacements.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Until it is overwritten, row[j] still holds the value from the row above. It is
            // saved first because the next column needs it as its diagonal.
            size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] != b[j - 1])});
            diag = up;
        }
    }
    return row[b.size()];
}

// Where errors go: every line starts with the file and the level.
struct Errors {
    std::string prefix;
    std::vector<std::string>& lines;
    // Members are initialised in the order they are declared, so this must stay below `lines`.
    // Clean() therefore speaks of the lines added since this object was made, by whatever route,
    // and not of those the list already held.
    size_t before = lines.size();
    void Add(const std::string& where, const std::string& what) {
        lines.push_back(prefix + where + what);
    }
    bool Clean() const { return lines.size() == before; }
};

// The fields of one JSON object: each read names the key it wants, so the keys never read are
// the unknown ones.
class Fields {
  public:
    Fields(const Json& obj, std::string where, Errors& errors)
        : obj_(obj), where_(std::move(where)), errors_(errors) {
        // A value of the wrong kind is reported once, here. Get then returns null without adding a
        // "missing field" line for each required key, and RejectUnknown does nothing, so one
        // mistake does not turn into many messages.
        if (!obj_.is_object()) {
            errors_.Add(where_, "must be an object {...}");
            ok_ = false;
        }
    }

    const Json* Get(const std::string& key, bool required) {
        // The key is noted even when the object lacks it, because RejectUnknown takes the noted
        // keys as the complete list of what may appear. A key asked for only under some condition
        // would be called unknown whenever that condition fails.
        asked_.insert(key);
        if (!ok_) return nullptr;
        auto it = obj_.find(key);
        if (it == obj_.end()) {
            if (required) errors_.Add(where_, "missing field \"" + key + "\"");
            return nullptr;
        }
        // The pointer leads into the parsed document, so it is good only while that document lives
        // and is not changed.
        return &*it;
    }

    // A number the game's float fields hold (up to 3.4e38 either way).
    double Number(const std::string& key, std::optional<double> fallback = std::nullopt) {
        double v = Typed(key, fallback, &Json::is_number, "a number");
        // 1e39 fits a double but not a float. It is refused here, where the field can still be
        // named, and replaced by the fallback so that the later checks work with an ordinary
        // number.
        if (std::abs(v) > engine::limits::kMaxFloat) {
            errors_.Add(where_, "field \"" + key + "\" is " + Num(v) +
                                    ", beyond the range of the game's numbers (3.4e38)");
            return fallback.value_or(0);
        }
        return v;
    }
    // A whole number an `int` holds, never wrapped.
    int Integer(const std::string& key, std::optional<int> fallback = std::nullopt) {
        const Json* v = Get(key, !fallback);
        if (!v) return fallback.value_or(0);
        constexpr int64_t lo = std::numeric_limits<int>::min(),
                          hi = std::numeric_limits<int>::max();
        bool whole = v->is_number_integer();
        // Each kind is compared in its own type, since a large unsigned value read as int64_t
        // could turn negative and slip through. 4294967297 is refused here, while a bare get<int>
        // would wrap it to 1. 3.0 is refused as well, because JSON text with a decimal point is
        // stored as a float.
        bool fits = v->is_number_unsigned()
                        ? v->get<uint64_t>() <= static_cast<uint64_t>(hi)
                        : whole && v->get<int64_t>() >= lo && v->get<int64_t>() <= hi;
        if (!fits) {
            errors_.Add(where_, "field \"" + key + "\" must be a whole number from " +
                                    std::to_string(lo) + " to " + std::to_string(hi) + " (got " +
                                    v->dump() + ")");
            return fallback.value_or(0);
        }
        return v->get<int>();
    }
    std::string Text(const std::string& key,
                     const std::optional<std::string>& fallback = std::nullopt) {
        return Typed(key, fallback, &Json::is_string, "a text \"...\"");
    }

    // [along, side]
    std::optional<TrackPoint> Point(const std::string& key, bool required) {
        const Json* v = Get(key, required);
        if (!v) return std::nullopt;
        return ReadPoint(*v, where_ + "field \"" + key + "\"", errors_);
    }

    // An array field; absent = empty unless required.
    const Json* Array(const std::string& key, bool required) {
        const Json* v = Get(key, required);
        if (!v) return nullptr;
        if (!v->is_array()) {
            errors_.Add(where_, "field \"" + key + "\" must be a list [...]");
            return nullptr;
        }
        return v;
    }

    void RejectUnknown() {
        // This must run after the last new key has been asked for; a key first read later would
        // already have been reported as unknown.
        if (!ok_) return;
        for (auto it = obj_.begin(); it != obj_.end(); ++it) {
            if (asked_.count(it.key())) continue;
            std::string msg = "unknown field \"" + it.key() + "\"";
            // The set is sorted, so the suggestion is the first key in alphabetical order within
            // two edits, not necessarily the nearest one.
            for (const std::string& k : asked_)
                if (EditDistance(k, it.key()) <= 2) {
                    msg += " (did you mean \"" + k + "\"?)";
                    break;
                }
            errors_.Add(where_, msg);
        }
    }

    static std::optional<TrackPoint> ReadPoint(const Json& v, const std::string& what,
                                               Errors& errors) {
        // The order of the tests matters: the elements are looked at only once there are known to
        // be two, and get<double> runs only on numbers, since it throws on other kinds.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            std::abs(v[0].get<double>()) > engine::limits::kMaxFloat ||
            std::abs(v[1].get<double>()) > engine::limits::kMaxFloat) {
            errors.Add("", what + " must be a point [along, side] in metres");
            return std::nullopt;
        }
        return TrackPoint{v[0].get<double>(), v[1].get<double>()};
    }

  private:
    // The field `key` when `is` holds for it; else (and when it is missing but may be) the
    // fallback. A field of the wrong kind is an error naming the kind it `must` be.
    template <class T>
    T Typed(const std::string& key, const std::optional<T>& fallback, bool (Json::*is)() const,
            const char* must) {
        // Having no fallback is what makes a field required. The caller still gets a value, T{} at
        // worst, so reading can go on to the next field after the error is noted.
        const Json* v = Get(key, !fallback);
        if (!v) return fallback.value_or(T{});
        if (!(v->*is)()) {
            errors_.Add(where_, "field \"" + key + "\" must be " + must);
            return fallback.value_or(T{});
        }
        return v->get<T>();
    }

    const Json& obj_;
    std::string where_;
    Errors& errors_;
    std::set<std::string> asked_;
    bool ok_ = true;
};

// An absent surface means dirt. An unknown one is an error and also yields Dirt, which only lets
// the reading continue, since the error already fails the level.
Surface ReadSurface(Fields& f, const std::string& where, Errors& errors) {
    std::string s = f.Text("surface", "dirt");
    if (s == "dirt") return Surface::Dirt;
    if (s == "grass") return Surface::Grass;
    if (s == "sand") return Surface::Sand;
    errors.Add(where, "surface \"" + s + "\" is none of dirt, grass, sand");
    return Surface::Dirt;
}

// Both limits are in metres. Four segments of the greatest length, 4 x 5000 = 20000, just fit into
// one track.
constexpr double kLongestSegment = 5000;
constexpr double kLongestTrack = 20000;

void ReadTrack(const Json& list, LevelDescription& level, Errors& errors) {
    for (size_t i = 0; i < list.size(); ++i) {
        std::string where = "track segment " + std::to_string(i + 1) + ": ";
        Fields f(list[i], where, errors);
        Segment s;
        s.length = f.Number("length");
        s.slope = f.Number("slope", 0);
        s.curve = f.Number("curve", 0);
        s.width = f.Number("width", 0);
        s.surface = ReadSurface(f, where, errors);
        f.RejectUnknown();
        if (s.length <= 0)
            errors.Add(where, "length must be above 0 m (got " + Num(s.length) + ")");
        // The road is built sample by sample: bounds keep a typo from asking for gigabytes.
        if (s.length > kLongestSegment)
            errors.Add(where,
                       "length " + Num(s.length) + " m is beyond " + Num(kLongestSegment) + " m");
        if (std::abs(s.slope) > 20)
            errors.Add(where, "slope " + Num(s.slope) + " is steeper than 20 degrees");
        if (std::abs(s.curve) > 180)
            errors.Add(where, "curve " + Num(s.curve) + " turns more than 180 degrees");
        // Asking for the key tells a written width from an absent one. Absent leaves 0, which
        // stands for the level's width and is allowed; a written 0 is refused like any other value
        // outside the range.
        if (f.Get("width", false) && (s.width < 6 || s.width > 40))
            errors.Add(where, "width " + Num(s.width) + " is outside 6..40 m");
        // The segment is kept even when it has errors, so the total below includes it and
        // ParseLevel does not go on to report a track without segments.
        level.track.push_back(s);
    }
    double total = 0;
    for (const Segment& s : level.track) total += s.length;
    if (total > kLongestTrack)
        errors.Add("",
                   "the track is " + Num(total) + " m long, beyond " + Num(kLongestTrack) + " m");
}

// A null list, from a field that is absent or of the wrong kind, gives an empty result. A bad
// point is reported by its 1-based number and left out, so the result can be shorter than the list
// in the file.
std::vector<TrackPoint> ReadPoints(const Json* list, const std::string& what, Errors& errors) {
    std::vector<TrackPoint> out;
    if (!list) return out;
    for (size_t i = 0; i < list->size(); ++i)
        if (auto p = Fields::ReadPoint((*list)[i], what + " " + std::to_string(i + 1), errors))
            out.push_back(*p);
    return out;
}

// Ramps and hazards: where each stands and its size, every side above 0.
template <class Box>
void ReadBoxes(Fields& top, const char* key, const std::string& what, std::vector<Box>& out,
               Errors& errors) {
    const Json* list = top.Array(key, false);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string where = what + " " + std::to_string(i + 1) + ": ";
        Fields f((*list)[i], where, errors);
        Box b;
        if (auto p = f.Point("at", true)) b.at = *p;
        // The record's own initial values serve as fallbacks, so a ramp without a length is 8 m
        // long and a hazard without one 4 m.
        b.length = f.Number("length", b.length);
        b.height = f.Number("height", b.height);
        b.width = f.Number("width", b.width);
        f.RejectUnknown();
        if (b.length <= 0 || b.height <= 0 || b.width <= 0)
            errors.Add(where, "length, height and width must be above 0");
        out.push_back(b);
    }
}

void ReadPlacements(Fields& top, LevelDescription& level, Errors& errors) {
    ReadBoxes(top, "ramps", "ramp", level.ramps, errors);
    ReadBoxes(top, "hazards", "hazard", level.hazards, errors);
    if (const Json* list = top.Array("savePoints", false))
        for (size_t i = 0; i < list->size(); ++i) {
            if (!(*list)[i].is_number())
                errors.Add("save point " + std::to_string(i + 1) + ": ",
                           "must be a distance along the track in metres");
            else
                level.savePoints.push_back((*list)[i].get<double>());
        }
    level.pickups = ReadPoints(top.Array("pickups", false), "pick-up", errors);
    level.line = ReadPoints(top.Array("line", false), "racing line point", errors);
    // Only a chase may leave the cars out. level.chase must therefore be settled before this call,
    // as ParseLevel does by reading the chase first.
    if (const Json* list = top.Array("cars", !level.chase))
        for (size_t i = 0; i < list->size(); ++i) {
            std::string where = "car " + std::to_string(i + 1) + ": ";
            Fields f((*list)[i], where, errors);
            RacingCarPlacement c;
            if (auto p = f.Point("at", true)) c.at = *p;
            c.pace = f.Number("pace");
            c.look = f.Integer("look", 0);
            if (const Json* path = f.Array("path", false)) {
                c.path = ReadPoints(path, where + "path point", errors);
                // The count is taken from the file's list, because c.path lacks the points that
                // could not be read. An empty list is refused too; a car that is to keep its spawn
                // side leaves the field out altogether.
                if (path->size() < 2)
                    errors.Add(where, "path has " + std::to_string(path->size()) +
                                          " point(s); a car path needs at least two");
            }
            f.RejectUnknown();
            if (c.pace <= 0 || c.pace > 60)
                errors.Add(where, "pace " + Num(c.pace) + " m/s is outside (0, 60]");
            if (c.look < 0) errors.Add(where, "look must be 0 or more");
            level.cars.push_back(c);
        }
}

// The names the generator gives a level's own children; an extra object may not take one.
const char* const kGeneratedNames[] = {"Start",   "Road",     "Ramps",     "Hazards", "SavePoints",
                                       "Pickups", "EndPoint", "Waypoints", "Lanes",   "EndPoses"};

void ReadObjects(const Json* list, LevelDescription& level, Errors& errors) {
    if (!list) return;
    std::set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string where = "object " + std::to_string(i + 1) + ": ";
        const Json& o = (*list)[i];
        if (!o.is_object()) {
            errors.Add(where, "must be an object {...}");
            continue;
        }
        ExtraObject extra;
        extra.object = o;
        if (auto at = o.find("at"); at != o.end()) {
            extra.placed = true;
            // A bare number is a distance on the centre line: "at": 120 becomes along 120, side 0.
            if (at->is_number())
                extra.at = {at->get<double>(), 0};
            else if (auto p = Fields::ReadPoint(*at, where + "field \"at\"", errors))
                extra.at = *p;
            // The field is taken out of the copy only. `o` keeps it, so the iterator into `o` and
            // the tests that follow are not affected.
            extra.object.erase("at");
            if (o.contains("position"))
                errors.Add(where, "give either \"at\" or \"position\", not both");
        }
        if (auto n = o.find("name"); n != o.end()) {
            if (!n->is_string()) {
                errors.Add(where, "field \"name\" must be a text \"...\"");
            } else {
                std::string name = n->get<std::string>();
                for (const char* taken : kGeneratedNames)
                    if (name == taken)
                        errors.Add(where, "the name \"" + name + "\" is one the level's own");
                // insert tells through `second` whether the name was new. Objects that have just a
                // prefab never reach this test, so the same prefab may be listed more than once.
                if (!names.insert(name).second)
                    errors.Add(where, "a second object named \"" + name + "\"");
            }
        } else if (!o.contains("prefab")) {
            errors.Add(where, "needs a \"name\" (or a \"prefab\")");
        }
        level.objects.push_back(std::move(extra));
    }
}

// On the road: along within the track, the footprint's edge within the half width.
bool OnRoad(const Track& track, TrackPoint p, double halfAcross, double halfAlong) {
    if (p.along - halfAlong < 0 || p.along + halfAlong > track.Length()) return false;
    // The width is taken at the middle of the footprint. On a 14 m road half is 7, so a ramp 5 m
    // wide may stand up to 4.5 m off the centre: 4.5 + 2.5 = 7. The tiny allowance keeps rounding
    // from refusing such an exact fit.
    double half = track.WidthAt(p.along) / 2;
    return std::abs(p.side) + halfAcross <= half + 1e-9;
}

// Distance in track coordinates from a polyline (along increasing) to a hazard's footprint.
bool LineHitsHazard(const std::vector<TrackPoint>& line, const Hazard& h, double clearance) {
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        TrackPoint a = line[i], b = line[i + 1];
        // The footprint is grown by the clearance at both ends. A hazard 4 m long at 100 with a
        // clearance of 1.3 covers 96.7 to 103.3, and pieces of the line that lie wholly before or
        // after that stretch are skipped.
        double lo = h.at.along - h.length / 2 - clearance,
               hi = h.at.along + h.length / 2 + clearance;
        if (b.along < lo || a.along > hi) continue;
        // Side of the line over the hazard's stretch: check both ends of the overlap.
        for (double s : {std::max(a.along, lo), std::min(b.along, hi)}) {
            // The side is interpolated linearly between the two points. A piece that does not
            // advance would divide by zero, so it takes the side of its first point.
            double t = b.along > a.along ? (s - a.along) / (b.along - a.along) : 0;
            double side = a.side + (b.side - a.side) * t;
            if (std::abs(side - h.at.side) < h.width / 2 + clearance) return true;
        }
        // A line crossing the hazard's side band between the two checks.
        double s0 = std::max(a.along, lo), s1 = std::min(b.along, hi);
        // Here the side is measured from the hazard's middle, so opposite signs at the two ends
        // mean that the line crosses over it. With a band of 2.8 m each way, a line going from -5
        // to 5 passes the test above at both ends, yet the product of -25 gives it away. A
        // straight piece outside the band on the same side at both ends cannot enter it in
        // between.
        auto sideAt = [&](double s) {
            double t = b.along > a.along ? (s - a.along) / (b.along - a.along) : 0;
            return a.side + (b.side - a.side) * t - h.at.side;
        };
        if (sideAt(s0) * sideAt(s1) < 0) return true;
    }
    return false;
}

// Each car's spawn and lane: on the road, clear of hazards and ramps, lane changes a car can take.
void CheckCarLanes(const LevelDescription& level,
                   const std::function<void(const std::string&, TrackPoint, double, double)>& off,
                   Errors& errors) {
    for (size_t c = 0; c < level.cars.size(); ++c) {
        const RacingCarPlacement& car = level.cars[c];
        std::string where = "car " + std::to_string(c + 1) + ": ";
        // The spawn footprint is 2.4 m across and 5 m along. On a 14 m road the car may thus stand
        // up to 5.8 m off the centre, and no nearer than 2.5 m to either end of the track.
        off(where + "spawn ", car.at, 1.2, 2.5);
        if (car.at.along >= level.end) errors.Add(where, "spawns at or beyond the end point");
        std::vector<TrackPoint> lane{car.at};
        // A given path replaces the spawn point as the source of the lane; the spawn is used only
        // when there is no path.
        if (!car.path.empty()) lane.clear();
        for (size_t i = 0; i < car.path.size(); ++i) {
            off(where + "path point " + std::to_string(i + 1) + " ", car.path[i], 1.2, 0);
            // LineHitsHazard expects points whose distance rises, so a path that turns back or
            // stands still is reported here.
            if (i > 0 && car.path[i].along <= car.path[i - 1].along)
                errors.Add(where, "path point " + std::to_string(i + 1) +
                                      " does not lie further along than the one before");
            lane.push_back(car.path[i]);
        }
        // The lane is stretched from 1 m behind the spawn to 20 m past the end point, holding the
        // side of its first and last points. Hazards before the first path point or after the last
        // one are thereby tested too.
        lane.insert(lane.begin(), {car.at.along - 1, lane.front().side});
        lane.push_back({level.end + 20, lane.back().side});
        for (size_t i = 0; i < level.hazards.size(); ++i)
            if (LineHitsHazard(lane, level.hazards[i], 1.3))
                errors.Add(where, "its lane runs into hazard " + std::to_string(i + 1));
        // A car is no jumper: over a ramp's edge it would roll.
        for (size_t i = 0; i < level.ramps.size(); ++i) {
            const Ramp& r = level.ramps[i];
            // The ramp is passed as a hazard to reuse the same test. The two records order their
            // sizes differently: Hazard takes width, length, height, so the fields must be named
            // in that order here.
            if (LineHitsHazard(lane, Hazard{r.at, r.width, r.length, r.height}, 1.3))
                errors.Add(where, "its lane runs over ramp " + std::to_string(i + 1));
        }
        // Lane changes at a slant a car can take at speed: at least 10 m along per metre across.
        for (size_t i = 0; i + 1 < car.path.size(); ++i) {
            double across = std::abs(car.path[i + 1].side - car.path[i].side);
            double along = car.path[i + 1].along - car.path[i].along;
            // Moving 3 m across needs at least 30 m along, so 3 m in 20 m is refused. Pairs that
            // do not advance are left to the order check above.
            if (along > 0 && across * 10 > along)
                errors.Add(where, "its path swerves " + Num(across) + " m across in " + Num(along) +
                                      " m (points " + std::to_string(i + 1) + " and " +
                                      std::to_string(i + 2) + "); allow 10 m along per metre");
        }
    }
}

void CheckPlacements(const LevelDescription& level, Errors& errors) {
    // The road is built from the segments, so their lengths and widths must have passed their own
    // checks first. ParseLevel calls this only while the level has no errors.
    Track track(level);
    double length = track.Length();
    // All placements go through this one test, including those in CheckCarLanes, which receives it
    // as an argument. The half sizes are counted from the given point, so a footprint has to fit
    // whole, not just its middle.
    auto off = [&](const std::string& what, TrackPoint p, double halfAcross, double halfAlong) {
        if (OnRoad(track, p, halfAcross, halfAlong)) return;
        std::string msg = "at " + PointText(p) + " lies outside the track";
        if (p.along < 0 || p.along > length)
            msg += " (the track is " + Num(length) + " m long)";
        else
            msg += " (the road's half width there is " + Num(track.WidthAt(p.along) / 2) + " m)";
        errors.Add(what, msg);
    };
    // The stretch beyond the end point is used: the end pose stands 12 m past it by default, and
    // the lanes are tested for 20 m past it. On a track of 500 m the end point may lie at 480 at
    // the furthest.
    if (level.end <= 0 || level.end > length - 20)
        errors.Add("", "end point at " + Num(level.end) +
                           " m must lie on the track with 20 m of road beyond it (the track is " +
                           Num(length) + " m long)");
    off("start ", level.start, 1, 1);
    if (level.start.along >= level.end) errors.Add("", "the start lies at or beyond the end point");
    off("end pose ", level.endPose, 1, 1);
    for (size_t i = 0; i < level.ramps.size(); ++i) {
        const Ramp& r = level.ramps[i];
        off("ramp " + std::to_string(i + 1) + " ", r.at, r.width / 2, r.length / 2);
    }
    for (size_t i = 0; i < level.hazards.size(); ++i) {
        const Hazard& h = level.hazards[i];
        off("hazard " + std::to_string(i + 1) + " ", h.at, h.width / 2, h.length / 2);
    }
    // A save point has no side and no extent, so what is really tested is that its distance lies
    // between 0 and the track's length.
    for (size_t i = 0; i < level.savePoints.size(); ++i)
        off("save point " + std::to_string(i + 1) + " ", {level.savePoints[i], 0}, 0, 0);
    for (size_t i = 0; i < level.pickups.size(); ++i)
        off("pick-up " + std::to_string(i + 1) + " ", level.pickups[i], 0.8, 0.8);
    // An object without an `at` has no place on the track to test and is skipped, while the
    // numbering still follows the list in the file.
    for (size_t i = 0; i < level.objects.size(); ++i)
        if (level.objects[i].placed)
            off("object " + std::to_string(i + 1) + " ", level.objects[i].at, 0, 0);
    for (size_t i = 0; i < level.line.size(); ++i)
        off("racing line point " + std::to_string(i + 1) + " ", level.line[i], 0.5, 0);

    // The bike's line and each car's lane must keep clear of the hazards: a car that drives into
    // one on its own is no kill, and an autopilot that does cannot win.
    std::vector<TrackPoint> line = level.line;
    // Without a racing line the centre line is tested, from the start to 20 m past the end point.
    if (line.empty()) line = {{level.start.along, 0}, {level.end + 20, 0}};
    // With a clearance of 1 m, a hazard 3 m wide must have its middle at least 2.5 m to the side
    // of a line that runs straight past it.
    for (size_t i = 0; i < level.hazards.size(); ++i)
        if (LineHitsHazard(line, level.hazards[i], 1.0))
            errors.Add("hazard " + std::to_string(i + 1) + " ", "lies on the bike's racing line");
    CheckCarLanes(level, off, errors);
    // A chase leaves here because the checks that follow demand at least one car and a count of
    // cars to eliminate, both of which a chase must not have.
    if (level.chase) {
        if (!level.cars.empty() || level.carsToEliminate != 0)
            errors.Add("", "a chase level has a rival instead of racing cars");
        return;
    }
    if (level.cars.empty()) errors.Add("", "a level needs at least one racing car");
    if (level.cars.size() > static_cast<size_t>(RacingCar::kMaxAtOnce))
        errors.Add("", std::to_string(level.cars.size()) + " racing cars, more than the " +
                           std::to_string(RacingCar::kMaxAtOnce) + " a level may race");
    // size() is unsigned, so it is cast before the comparison. The range depends on the level's
    // cars: with three of them, 1 to 3 are accepted.
    if (level.carsToEliminate < 1 || level.carsToEliminate > static_cast<int>(level.cars.size()))
        errors.Add("", "carsToEliminate " + std::to_string(level.carsToEliminate) +
                           " must lie between 1 and the number of cars (" +
                           std::to_string(level.cars.size()) + ")");
}

// The file's JSON; null (and an error) when it is not valid JSON.
std::optional<Json> ParseJson(std::string_view text, Errors& errors) {
    // Depth is measured on the raw text, so a document that nests too deep is turned away before
    // any tree is built from it.
    if (std::string deep = engine::limits::CheckNesting(text); !deep.empty()) {
        errors.Add("", deep);
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& ex) {  // also numbers beyond a double
        errors.Add("", std::string("not valid JSON: ") + ex.what());
        return std::nullopt;
    }
}

// A chase's rival replays its ride and stops where the ride ends: a ride that ends before the
// finish gate would hand the player the win. A ride is taken until the level is decided, so it
// ends where the recording bike's nose (about a metre ahead of its centre) met the gate's trigger.
// Rides live in content/rides, two folders up from the region file
// (content/levels/regionN/region.json).
constexpr double kBikeNose = 1.0;
void CheckChaseRide(const std::filesystem::path& regionFile, const LevelDescription& level,
                    const std::string& prefix, std::vector<std::string>& errors) {
    // Three steps up from content/levels/region1/region.json lead past the file name, the region's
    // folder and the levels folder to content, where rides lies.
    std::filesystem::path file = regionFile.parent_path().parent_path().parent_path() / "rides" /
                                 (level.chase->ride + ".ride");
    Ride ride;
    std::string error;
    if (!RideFile::Read(file, ride, error)) {
        errors.push_back(prefix + "chase: " + error);
        return;
    }
    // The gate's place comes from the same track geometry as the road. This relies on ParseLevel
    // having accepted the level, so the segments are sound and the end point lies on the track.
    Track track(level);
    Pose gate = track.Centre(level.end);
    Vec3 ahead = Forward(gate.heading, 0);
    const engine::Vector3& last = ride.samples.back().position;
    // The last position is projected on the gate's heading in the ground plane: negative means
    // before the gate's middle, positive beyond it. Height and sideways offset play no part.
    double past = (last.x - gate.position.x) * ahead.x + (last.z - gate.position.z) * ahead.z;
    // The nose reaches ahead of the centre, and the trigger begins half its depth before the
    // gate's middle; both shorten what is missing. If the ride ended 5 m before the middle of a
    // gate 2 m deep, it would be -(-5 + 1 + 1) = 3 m short.
    double short_ = -(past + kFinishGateDepth / 2 + kBikeNose);
    if (short_ > 0)
        errors.push_back(prefix + "chase: the ride \"" + level.chase->ride + "\" ends " +
                         Num(short_) + " m short of the finish gate; a rival that stops before " +
                         "it hands the player the win");
}

// What a scene object is known by when a region puts one of its own in a shared one's place: its
// name, or for a prefab's copy without one, the prefab's.
std::string KnownAs(const Json& object) {
    // The name goes before the prefab, so a named copy of a prefab is known by its name alone. An
    // entry with neither text gives an empty result, which AddSharedObjects refuses for shared
    // objects.
    for (const char* key : {"name", "prefab"})
        if (auto it = object.find(key); it != object.end() && it->is_string())
            return it->get<std::string>();
    return {};
}

// The scene objects every region shares (content/levels/race.json: {"objects": [...]}), after
// the region's own; one the region names itself is left out, the region's own taking its place.
// No file: nothing shared.
void AddSharedObjects(const std::filesystem::path& file, Json& objects,
                      std::vector<std::string>& errors) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::string text, why;
    if (!engine::limits::ReadRegularFile(file, text, why)) {
        errors.push_back(file.string() + ": cannot be read (" + why + ")");
        return;
    }
    Errors e{file.string() + ": ", errors};
    std::optional<Json> doc = ParseJson(text, e);
    if (!doc) return;
    Fields top(*doc, "", e);
    const Json* shared = top.Array("objects", true);
    top.RejectUnknown();
    if (!shared) return;
    std::set<std::string> own;
    // The set is filled before the loop and not added to later, so shared objects are compared
    // with the region's own and not with one another. A region's object without a name or prefab
    // goes in as an empty text, which matches nothing because such shared objects are refused
    // first.
    for (const Json& o : objects) own.insert(KnownAs(o));
    for (const Json& o : *shared) {
        if (!o.is_object() || KnownAs(o).empty()) {
            e.Add("", "every shared object needs a \"name\" (or a \"prefab\")");
            continue;
        }
        if (!own.count(KnownAs(o))) objects.push_back(o);
    }
}

}  // namespace

bool ParseLevel(std::string_view text, const std::string& file, int number, LevelDescription& out,
                std::vector<std::string>& errors) {
    // The prefix puts file and level in front of each line. Because the count starts here, errors
    // of levels read earlier do not make this one fail.
    Errors e{file + ": level " + std::to_string(number) + ": ", errors};
    std::optional<Json> doc = ParseJson(text, e);
    if (!doc) return false;
    LevelDescription level;
    level.file = file;
    Fields top(*doc, "", e);
    const size_t beforeLevel = errors.size();
    level.number = top.Integer("level");
    if (errors.size() == beforeLevel && top.Get("level", false) && level.number != number)
        e.Add("", "the file says level " + std::to_string(level.number) +
                      " but the region lists it as level " + std::to_string(number));
    // The place in the region's list decides the number from here on.
    level.number = number;
    std::optional<TrackPoint> rivalStart;
    // The chase is read early because later reads depend on it: whether cars and carsToEliminate
    // are required, and which objective text is the default.
    if (const Json* c = top.Get("chase", false)) {
        Fields f(*c, "chase: ", e);
        Chase chase;
        chase.ride = f.Text("ride");
        // The level's own start has not been read yet, so the value is held back until the default
        // can be worked out from it.
        rivalStart = f.Point("rivalStart", false);
        f.RejectUnknown();
        // The name is later joined to the rides folder with the ending added, so a slash of either
        // kind would lead to another folder.
        if (chase.ride.empty() || chase.ride.find_first_of("/\\") != std::string::npos)
            e.Add("chase: ",
                  "ride must name a file of content/rides, without folders or \".ride\"");
        level.chase = chase;
    }
    // This must come before the objective, whose default text quotes the number. A chase that
    // leaves it out gets 0; a level with cars must give it.
    level.carsToEliminate =
        top.Integer("carsToEliminate", level.chase ? std::optional(0) : std::nullopt);
    level.twoStarTime = top.Number("twoStarTime");
    // Without a three star time the two star time applies to both.
    level.threeStarTime = top.Number("threeStarTime", level.twoStarTime);
    level.health = top.Number("health");
    level.width = top.Number("width", level.width);
    level.objective =
        top.Text("objective", level.chase ? "Reach the finish before the rival."
                                          : "Hit " + std::to_string(level.carsToEliminate) +
                                                " car(s) before reaching the end point.");
    if (const Json* list = top.Array("track", true)) ReadTrack(*list, level, e);
    if (auto p = top.Point("start", true)) level.start = *p;
    // A start of [10, -2] puts the rival at [10, 1] unless the file says otherwise.
    if (level.chase)
        level.chase->rivalStart =
            rivalStart.value_or(TrackPoint{level.start.along, level.start.side + 3});
    level.end = top.Number("end");
    // For an end point at 480 the default pose is [492, 0], which fits on the 20 m of road that
    // must follow the end point.
    level.endPose = top.Point("endPose", false).value_or(TrackPoint{level.end + 12, 0});
    ReadPlacements(top, level, e);
    ReadObjects(top.Array("objects", false), level, e);
    top.RejectUnknown();

    // The presence test keeps a missing field from being reported a second time as a time of 0.
    // Asking again after RejectUnknown does no harm, since these keys were noted before it ran.
    if (top.Get("twoStarTime", false) && level.twoStarTime <= 0)
        e.Add("", "twoStarTime must be above 0 seconds (got " + Num(level.twoStarTime) + ")");
    if (top.Get("threeStarTime", false) && level.threeStarTime <= 0)
        e.Add("", "threeStarTime must be above 0 seconds (got " + Num(level.threeStarTime) + ")");
    if (top.Get("health", false) && level.health <= 0)
        e.Add("", "health must be above 0 (got " + Num(level.health) + ")");
    if (level.width < 6 || level.width > 40)
        e.Add("", "width " + Num(level.width) + " is outside 6..40 m");
    if (level.track.empty()) e.Add("", "the track has no segments");
    // Placements are checked against the road only when the road itself is sound.
    if (e.Clean()) CheckPlacements(level, e);
    if (!e.Clean()) return false;
    // Nothing reaches `out` before this point, so a refused level leaves it unchanged.
    out = std::move(level);
    return true;
}

bool ReadRegion(const std::filesystem::path& regionFile, RegionDescription& out,
                std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    std::string why;
    auto readText = [&](const fs::path& p, std::string& text) {
        return engine::limits::ReadRegularFile(p, text, why);
    };
    // The count is taken before the first read, because steps below add to `errors` directly as
    // well as through `e`. Comparing with it at the end catches both.
    size_t before = errors.size();
    std::string text;
    if (!readText(regionFile, text)) {
        errors.push_back(regionFile.string() + ": cannot be read (" + why + ")");
        return false;
    }
    Errors e{regionFile.string() + ": ", errors};
    std::optional<Json> doc = ParseJson(text, e);
    if (!doc) return false;
    RegionDescription region;
    region.file = regionFile.string();
    Fields top(*doc, "", e);
    region.scene = top.Text("scene");
    if (const Json* prefabs = top.Array("carPrefabs", false))
        for (const Json& name : *prefabs) {
            if (name.is_string())
                region.carPrefabs.push_back(name.get<std::string>());
            else
                e.Add("", "carPrefabs must list prefab names \"...\"");
        }
    if (const Json* paints = top.Array("carPaints", false))
        for (size_t i = 0; i < paints->size(); ++i) {
            const Json& paint = (*paints)[i];
            // Kind and size are tested before any element is read, and the loop stops at the first
            // component that is no number or lies outside 0 to 1.
            bool ok = paint.is_array() && (paint.size() == 3 || paint.size() == 4);
            for (size_t k = 0; ok && k < paint.size(); ++k)
                ok = paint[k].is_number() && paint[k].get<double>() >= 0 &&
                     paint[k].get<double>() <= 1;
            if (!ok) {
                e.Add("", "carPaints " + std::to_string(i + 1) +
                              " must be a colour [r, g, b] or [r, g, b, a], each from 0 to 1");
                continue;
            }
            Json rgba = paint;
            // A colour of three parts gets full opacity: [0.2, 0.4, 1] becomes [0.2, 0.4, 1, 1],
            // so each stored paint has four.
            if (rgba.size() == 3) rgba.push_back(1);
            region.carPaints.push_back(rgba);
        }
    if (const Json* objects = top.Array("objects", false)) region.objects = *objects;
    if (const Json* scenery = top.Get("scenery", false))
        region.scenery = ReadSceneryStyle(*scenery, regionFile.string() + ": ", errors);
    // The region's own objects must be in place by now, since their names decide which shared ones
    // are left out. The shared file lies one folder above the region's, so all regions of a levels
    // folder use the same one.
    AddSharedObjects(regionFile.parent_path().parent_path() / kSharedObjectsFile, region.objects,
                     errors);
    const Json* files = top.Array("levels", true);
    top.RejectUnknown();
    if (files && files->empty()) e.Add("", "the region lists no levels");
    if (files)
        for (size_t i = 0; i < files->size(); ++i) {
            if (!(*files)[i].is_string()) {
                e.Add("", "level " + std::to_string(i + 1) + " must be a file name \"...\"");
                continue;
            }
            fs::path file = regionFile.parent_path() / (*files)[i].get<std::string>();
            std::string levelText;
            if (!readText(file, levelText)) {
                errors.push_back(file.string() + ": level " + std::to_string(i + 1) +
                                 ": cannot be read (" + why + ")");
                continue;
            }
            LevelDescription level;
            // A refused level is skipped and the next one is still read, so its errors appear in
            // the same run. The number comes from the place in the list, so a skipped level does
            // not shift those after it.
            if (!ParseLevel(levelText, file.string(), static_cast<int>(i) + 1, level, errors))
                continue;
            // This test belongs here because a level file does not know the region's prefabs. With
            // three prefabs the looks 0 to 2 are accepted; with none listed any look passes, since
            // cars are then left out. Negative looks were already refused by ParseLevel.
            for (size_t c = 0; c < level.cars.size(); ++c)
                if (!region.carPrefabs.empty() &&
                    level.cars[c].look >= static_cast<int>(region.carPrefabs.size()))
                    errors.push_back(file.string() + ": level " + std::to_string(i + 1) + ": car " +
                                     std::to_string(c + 1) + ": look " +
                                     std::to_string(level.cars[c].look) + " is not one of the " +
                                     std::to_string(region.carPrefabs.size()) + " car looks");
            // The level is still needed for this check, so it comes before the move into the
            // region's list.
            if (level.chase)
                CheckChaseRide(regionFile, level,
                               file.string() + ": level " + std::to_string(i + 1) + ": ", errors);
            region.levels.push_back(std::move(level));
        }
    // One error anywhere, in a level or in the shared objects, refuses the whole region.
    if (errors.size() != before) return false;
    out = std::move(region);
    return true;
}

std::filesystem::path RegionFile(const std::filesystem::path& levelsDir, int region) {
    return levelsDir / ("region" + std::to_string(region)) / "region.json";
}

std::vector<int> RegionNumbers(const std::filesystem::path& levelsDir) {
    namespace fs = std::filesystem;
    std::vector<int> found;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields no entries instead of an
    // exception, and the result is simply empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(levelsDir, ec)) {
        const std::string name = entry.path().filename().string();
        // The length test drops a plain "region", so the text after the prefix has at least one
        // character and digits[0] can be read.
        if (name.size() <= 6 || !name.starts_with("region")) continue;
        const std::string digits = name.substr(6);
        // One to three digits without a leading zero leave 1 to 999, which keeps stoi within
        // range. "region07" is passed over because RegionFile would turn its number back into
        // "region7", a different folder.
        if (digits.size() > 3 || digits[0] == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const int n = std::stoi(digits);
        if (fs::is_regular_file(RegionFile(levelsDir, n), ec)) found.push_back(n);
    }
    // Directory entries come in no fixed order. Sorting by number puts region 2 before region 10,
    // where sorting by name would not, and gives the same order on each run.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace levelgen
