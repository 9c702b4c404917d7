/*
 * Builds a level's land and roadside props as JSON scene objects. The track is sampled into centre
 * points and half widths: LandObject writes them out, while PropsObject builds a relief from the
 * same samples, hill height and seed to find how high each prop stands. Scatter holds what the
 * prop passes share: the random sequence, the collider budget and the growing lists. The order of
 * the passes therefore counts: the start and finish take their colliders first, and the number of
 * draws made along the track decides what the country pass gets.
 */
#include "apps/tools/levelgen/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Relief.h"

namespace levelgen {

using Json = nlohmann::ordered_json;

namespace {

constexpr double kDeg = M_PI / 180.0;
constexpr double kRoadStep = 8.0;     // metres between the land's road points
constexpr double kLandReach = 700.0;  // metres of land past the road
// A budget for the whole level: once it is spent, Place refuses a prop that needs a collider
// instead of placing it without one. Props with no hit box still go in.
constexpr int kMaxColliders = 30;

// splitmix64: the same numbers from the same seed everywhere, unlike the standard library's
// distributions.
class Dice {
  public:
    explicit Dice(uint64_t seed) : state_(seed) {}
    // Uses up one number of the sequence, so adding, removing or reordering a draw changes
    // everything placed after it.
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Next01(); }
    // The draw is below 1, so a `p` of 0 never succeeds and a `p` of 1 or more always does; dense
    // country can ask for up to 1.5.
    bool Chance(double p) { return Next01() < p; }

  private:
    double Next01() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        // The top 53 bits are as many as a double holds exactly, so the result runs from 0 up to,
        // but not including, 1.
        return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
    }
    uint64_t state_;
};

// Rounds to two decimals and writes whole values as integers: 3.14159 becomes 3.14, 12.0 becomes
// 12 and -0.001 becomes 0. The size limit keeps the cast within the integer's range.
Json R(double v) {
    double r = std::round(v * 100.0) / 100.0;
    if (r == std::floor(r) && std::abs(r) < 1e9) return static_cast<long long>(r);
    return r;
}
Json V(double x, double y, double z) {
    return Json::array({R(x), R(y), R(z)});
}

// Half the road's width at `along` with the walls on its edges.
double HalfWidth(const Track& track, double along) {
    return track.WidthAt(along) / 2 + Track::kEdge;
}

// Two lists in step: entry i of each belongs to the same point of the road.
struct RoadLine {
    std::vector<engine::Vector3> centre;
    std::vector<float> halfWidth;
};

RoadLine SampleRoad(const Track& track) {
    RoadLine line;
    for (double s = 0;; s += kRoadStep) {
        // Pulls the last step back onto the road's end: a 20 m track is sampled at 0, 8, 16 and
        // 20. The loop stops only after storing that point, so even a track of no length gives
        // one.
        s = std::min(s, track.Length());
        Vec3 p = track.Centre(s).position;
        line.centre.push_back(
            {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
        line.halfWidth.push_back(static_cast<float>(HalfWidth(track, s)));
        if (s >= track.Length()) break;
    }
    return line;
}

// One seed per level, 7936 for level 1. The relief, the Land object and the dice all start from
// it, so the heights used for props and the land written to the scene must keep sharing it.
int SeedOf(const LevelDescription& level) {
    return 7919 * level.number + 17;
}

engine::Relief ReliefOf(const Track& track, const LevelDescription& level,
                        const SceneryStyle& style) {
    RoadLine line = SampleRoad(track);
    return engine::Relief(line.centre, line.halfWidth, static_cast<float>(style.hills),
                          SeedOf(level));
}

// Builds the field's props and the colliders beside them.
class Scatter {
  public:
    Scatter(const Track& track, const LevelDescription& level, const SceneryStyle& style)
        : track_(track),
          style_(style),
          relief_(ReliefOf(track, level, style)),
          dice_(static_cast<uint64_t>(SeedOf(level))) {}

    // A prop `out` metres past the road's edge on `side` (+1 right, -1 left) at `along`, turned
    // `turn` degrees from the road's heading; false when another stretch of road is too near.
    bool Place(const char* kind, double along, int side, double out, double turn, Vec3 scale,
               Vec3 hitBox = {}) {
        Pose c = track_.Centre(along);
        // The heading's right-hand side, kept level: heading 0 gives +x and heading 90 gives -z.
        // The road's pitch plays no part.
        Vec3 right{std::cos(c.heading * kDeg), 0, -std::sin(c.heading * kDeg)};
        Vec3 at = c.position + right * (side * (HalfWidth(track_, along) + out));
        float x = static_cast<float>(at.x), z = static_cast<float>(at.z);
        // Room for half the longer side of the hit box, or half a metre for a prop without one.
        double clear = hitBox.x > 0 ? std::max(hitBox.x, hitBox.z) / 2 : 0.5;
        // Beside its own road a prop is about `out` from the edge, so a clearly smaller distance
        // means some road is nearer than planned. A tyre stack 1.8 m out with a 1.5 m box is
        // refused below 1.04 m.
        if (relief_.EdgeDistance(x, z) < out - clear - 0.01) return false;
        bool hit = hitBox.y > 0;
        if (hit && colliders_.size() >= static_cast<size_t>(kMaxColliders)) return false;
        at.y = relief_.HeightAt(x, z) - 0.05;
        double heading = c.heading + turn;
        // Adding two full turns before the remainder keeps negative headings positive: -30 becomes
        // 690, then 330. The collider below takes the unwrapped angle, which is the same
        // direction.
        props_.push_back(Json{{"kind", kind},
                              {"position", V(at.x, at.y, at.z)},
                              {"heading", R(std::fmod(heading + 720, 360))},
                              {"scale", V(scale.x, scale.y, scale.z)}});
        if (hit)
            colliders_.push_back(Json{
                {"name", "Hit" + std::to_string(colliders_.size() + 1)},
                {"position", V(at.x, at.y, at.z)},
                {"rotation", V(0, heading, 0)},
                {"components", Json::array({Json{{"type", "BoxCollider"},
                                                 {"center", V(0, hitBox.y / 2, 0)},
                                                 {"size", V(hitBox.x, hitBox.y, hitBox.z)}}})}});
        return true;
    }

    Dice& dice() { return dice_; }
    const Track& track() const { return track_; }
    const SceneryStyle& style() const { return style_; }

    Json Build() {
        Json field{{"type", "PropField"}, {"props", props_}};
        return Json{
            {"name", "Props"}, {"components", Json::array({field})}, {"children", colliders_}};
    }

  private:
    const Track& track_;
    const SceneryStyle& style_;
    engine::Relief relief_;
    Dice dice_;
    Json props_ = Json::array();
    Json colliders_ = Json::array();
};

// An arch over the road, its pillars clear of the walls; and a stand beside it.
void StartAndFinish(Scatter& s, const LevelDescription& level) {
    for (double along : {level.start.along + 15, level.end}) {
        double half = HalfWidth(s.track(), along);
        // The scale stays 1 up to a half width of 8 m, then grows with the road: at 11 m it is
        // about 1.32, which puts the pillars some 13.2 m from the middle.
        double k = std::max(1.0, (half + 1.5) / 9.5);
        // The arch stands on the road's middle, its pillars 10 m (scaled) to either side.
        s.Place("Arch", along, 1, -half, 0, {k, k, k});
        for (int side : {-1, 1}) s.Place("Flag", along + 6, side, 3.5, 0, {1, 1, 1});
        // On the right after the start, on the left and turned round at the finish. Near the
        // track's end the extra 14 m is cut short, because Centre clamps to the track.
        s.Place("Stand", along + 14, along == level.end ? -1 : 1, 6, along == level.end ? 180 : 0,
                {1, 1, 1}, {5.2, 4.7, 12.4});
    }
}

// Tyre stacks on the outside of bends, fences along straights, hay bales and flags between.
// Only the kinds the region keeps.
void Trackside(Scatter& s) {
    const Track& t = s.track();
    const SceneryStyle& style = s.style();
    const int flagEvery = static_cast<int>(style.flagEvery);
    double lastFence = -1e9, lastBale = -1e9;
    for (double along = 30; along + 30 < t.Length(); along += 6) {
        // The heading change over 20 m around this point. From 40 to 50 degrees is a right-hand
        // bend, so its outside is the left, -1.
        double turn = t.Centre(along + 10).heading - t.Centre(along - 10).heading;
        if (std::abs(turn) > 6) {
            int outside = turn > 0 ? -1 : 1;
            if (style.Keeps("TyreStack"))
                s.Place("TyreStack", along, outside, 1.8, 0, {1, 1, 1}, {1.5, 1.1, 1.5});
            continue;
        }
        double straight = std::abs(t.Centre(along + 20).heading - t.Centre(along).heading);
        // The dice come last, so a number is drawn only where a fence is possible; changing the
        // order of these tests would change the scenes.
        if (style.Keeps("Fence") && along - lastFence > 90 && straight < 2 &&
            s.dice().Chance(0.35)) {
            int side = s.dice().Chance(0.5) ? 1 : -1;
            // A run of five sections, one collider for the run.
            bool first = true;
            for (int i = 0; i < 5; ++i) {
                Vec3 box = first ? Vec3{0.3, 1.1, 20} : Vec3{};
                if (first && !s.Place("Fence", along + 8, side, 2.5, 0, {1, 1, 1}, box)) break;
                if (!first) s.Place("Fence", along + i * 4, side, 2.5, 0, {1, 1, 1});
                first = false;
            }
            // Set even when the run was refused, so the next attempt is also more than 90 m on.
            lastFence = along;
            continue;
        }
        if (style.Keeps("HayBale") && along - lastBale > 120 && s.dice().Chance(0.2)) {
            int side = s.dice().Chance(0.5) ? 1 : -1;
            s.Place("HayBale", along, side, 2.2, 90, {1, 1, 1}, {1.4, 1.4, 1.4});
            lastBale = along;
        }
        if (style.Keeps("Flag") && static_cast<int>(along) % flagEvery == 0)
            s.Place("Flag", along, s.dice().Chance(0.5) ? 1 : -1, 6, 0, {1, 1, 1});
    }
}

// The country: the region's props by their weights (trees, pines, bushes and rocks in the first
// region), thicker near the road and thinning out.
void Country(Scatter& s) {
    const Track& t = s.track();
    const SceneryStyle& style = s.style();
    std::vector<const CountryProp*> draw;  // each prop as many times as its weight
    // The default weights 2, 2, 2 and 1 make seven entries, so a rock comes up about once in seven
    // draws. The pointers refer to the style's own list, which must not change meanwhile.
    for (const CountryProp& p : style.country) draw.insert(draw.end(), p.weight, &p);
    if (draw.empty()) return;
    // Just under the count, so the index cut from a draw stays inside the list: seven entries give
    // 0 to 6.
    const double last = static_cast<double>(draw.size()) - 0.001;
    for (double along = -60; along < t.Length() + 60; along += 5)
        for (int side : {-1, 1})
            for (double band : {9.0, 45.0, 160.0}) {
                // Each band reaches to 3.5 times its start, the last from 160 to 560 m, inside the
                // land's reach. The outer bands spread a similar number of props over far more
                // ground.
                double chance = band < 10 ? 0.45 : band < 50 ? 0.5 : 0.35;
                if (!s.dice().Chance(chance * style.density)) continue;
                double out = s.dice().Uniform(band, band * 3.5);
                const CountryProp& prop = *draw[static_cast<size_t>(s.dice().Uniform(0, last))];
                const char* kind = prop.kind.c_str();
                double size = s.dice().Uniform(prop.minSize, prop.maxSize);
                double turn = s.dice().Uniform(0, 360);
                // Steps before the start and past the end are clamped to the track's ends, which
                // get extra props. All the draws are made before Place can refuse, so a refusal
                // doesn't shift later props.
                s.Place(kind, std::clamp(along, 0.0, t.Length()), side, out, turn,
                        {size, size * s.dice().Uniform(0.85, 1.2), size});
            }
}

}  // namespace

Json LandObject(const Track& track, const LevelDescription& level, const SceneryStyle& style) {
    RoadLine line = SampleRoad(track);
    Json road = Json::array(), half = Json::array();
    for (size_t i = 0; i < line.centre.size(); ++i) {
        road.push_back(V(line.centre[i].x, line.centre[i].y, line.centre[i].z));
        half.push_back(R(line.halfWidth[i]));
    }
    return Json{{"name", "Land"},
                {"components", Json::array({Json{{"type", "Terrain"},
                                                 {"road", road},
                                                 {"roadHalfWidth", half},
                                                 {"height", style.hills},
                                                 {"seed", SeedOf(level)},
                                                 {"reach", kLandReach},
                                                 {"cell", 8}}})}};
}

Json PropsObject(const Track& track, const LevelDescription& level, const SceneryStyle& style) {
    Scatter s(track, level, style);
    StartAndFinish(s, level);
    Trackside(s);
    Country(s);
    return s.Build();
}

}  // namespace levelgen
