// Regions 2 to 5 as committed: each play scene exactly what levelgen writes from its
// descriptions, each region a place of its own (sky, land, props, music), each harder than the
// one before it, and a sample of their levels won by the bike's autopilot inside the star time
// while a dawdler sees the cars get away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

#include "apps/tools/levelgen/LevelGen.h"
#include "apps/tools/levelgen/LevelParser.h"
#include "apps/tools/levelgen/Scenery.h"
#include "game/riders/RideFile.h"
#include "game/state/GameConstants.h"
#include "tests/apps/tools/levelgen/LevelRide.h"

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

const std::string kContent = DIRTBIKE_CONTENT_DIR;

struct RegionCase {
    int region;
    const char* music;     // the race manager's own race music
    const char* ambience;  // and the air under it
};
const RegionCase kLater[] = {
    {2, "clip:GamePlayForest", "clip:AmbienceForest"},
    {3, "clip:GamePlayDesert", "clip:AmbienceDesert"},
    {4, "clip:GamePlayQuarry", "clip:AmbienceQuarry"},
    {5, "clip:GamePlayNight", "clip:AmbienceNight"},
};

std::string RegionFilePath(int region) {
    return kContent + "/levels/region" + std::to_string(region) + "/region.json";
}

RegionDescription Region(int region) {
    RegionDescription r;
    std::vector<std::string> errors;
    EXPECT_TRUE(ReadRegion(RegionFilePath(region), r, errors)) << (errors.empty() ? "" : errors[0]);
    return r;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first component of `type` among a region's own objects.
const Json* ComponentIn(const RegionDescription& r, const std::string& type) {
    for (const Json& o : r.objects) {
        if (!o.contains("components")) continue;
        for (const Json& c : o["components"])
            if (c.value("type", "") == type) return &c;
    }
    return nullptr;
}

double ColourDistance(const Json& a, const Json& b) {
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += std::abs(a[i].get<double>() - b[i].get<double>());
    return sum;
}

// A region's figures the campaign's difficulty is read from (the races, not the chases).
struct Figures {
    double length = 0, cars = 0, pace = 0, hazards = 0, jumps = 0;
};
Figures FiguresOf(const RegionDescription& r) {
    Figures f;
    int races = 0, cars = 0;
    for (const LevelDescription& l : r.levels) {
        f.hazards += static_cast<double>(l.hazards.size());
        f.jumps += static_cast<double>(l.ramps.size());
        if (l.chase) continue;
        ++races;
        f.length += l.end;
        for (const RacingCarPlacement& c : l.cars) f.pace += c.pace;
        cars += static_cast<int>(l.cars.size());
    }
    f.pace /= cars;
    f.cars = static_cast<double>(cars) / races;
    f.length /= races;
    return f;
}

TEST(LaterRegions, CommittedScenesAreWhatTheDescriptionsMake) {
    for (const RegionCase& c : kLater) {
        SCOPED_TRACE("region " + std::to_string(c.region));
        std::string text, errors;
        ASSERT_TRUE(GenerateSceneText(RegionFilePath(c.region), text, errors)) << errors;
        const std::string scene = "Gameplay_Region_" + std::to_string(c.region);
        EXPECT_TRUE(ReadFile(kContent + "/scenes/" + scene + ".scene.json") == text)
            << "a level description changed: build the regenerate_content target and commit "
               "content/scenes/"
            << scene << ".scene.json";
    }
}

TEST(LaterRegions, EveryLevelHasWhatARaceNeedsAndEveryRegionItsSound) {
    const std::string clips = ReadFile(kContent + "/clips/clips.json");
    for (const RegionCase& c : kLater) {
        SCOPED_TRACE("region " + std::to_string(c.region));
        RegionDescription r = Region(c.region);
        EXPECT_EQ(r.scene, "Gameplay_Region_" + std::to_string(c.region));
        ASSERT_EQ(r.levels.size(), 10u);  // the region table: ten levels a region
        const Json* music = ComponentIn(r, "RegionMusic");
        ASSERT_TRUE(music);
        EXPECT_EQ(music->value("GamePlaySound", ""), c.music);
        EXPECT_EQ(music->value("GamePlayAmbience", ""), c.ambience);
        for (const char* named : {c.music, c.ambience}) {
            const std::string clip = std::string(named).substr(5);  // after "clip:"
            EXPECT_NE(clips.find("\"name\": \"" + clip + "\""), std::string::npos) << clip;
        }
        int chases = 0;
        for (const LevelDescription& l : r.levels) {
            SCOPED_TRACE("level " + std::to_string(l.number));
            EXPECT_GE(l.ramps.size(), 1u);
            EXPECT_GE(l.hazards.size(), 2u);
            EXPECT_GE(l.savePoints.size(), 2u);
            if (l.chase) {
                ++chases;
                EXPECT_TRUE(l.cars.empty());
                continue;
            }
            EXPECT_GE(l.cars.size(), 3u);
            EXPECT_GE(l.pickups.size(), 1u);
            EXPECT_LT(l.threeStarTime, l.twoStarTime);
        }
        EXPECT_GE(chases, 1) << "every region races a rival at least once";
    }
}

// Every region a player tells from the others at a glance: its sky, its land and its props.
TEST(LaterRegions, EachRegionLooksLikeAPlaceOfItsOwn) {
    std::vector<RegionDescription> all{Region(1)};
    for (const RegionCase& c : kLater) all.push_back(Region(c.region));
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b) {
            SCOPED_TRACE(all[a].scene + " against " + all[b].scene);
            const Json* airA = ComponentIn(all[a], "Atmosphere");
            const Json* airB = ComponentIn(all[b], "Atmosphere");
            ASSERT_TRUE(airA && airB);
            const double sky = ColourDistance((*airA)["skyHorizon"], (*airB)["skyHorizon"]);
            const double land = ColourDistance((*airA)["groundColor"], (*airB)["groundColor"]);
            EXPECT_GT(sky + land, 0.3) << "the same sky over the same land";
            EXPECT_NE(all[a].carPaints, all[b].carPaints);
        }
    // The props follow the region's choice: its heaviest country kind grows most, the kinds it
    // leaves out are not there.
    for (size_t i = 1; i < all.size(); ++i) {
        const RegionDescription& r = all[i];
        SCOPED_TRACE(r.scene);
        const LevelDescription& level = r.levels.front();
        Json props = PropsObject(Track(level), level, r.scenery)["components"][0]["props"];
        std::map<std::string, int> kinds;
        for (const Json& p : props) ++kinds[p["kind"].get<std::string>()];
        const CountryProp& top = *std::max_element(
            r.scenery.country.begin(), r.scenery.country.end(),
            [](const CountryProp& x, const CountryProp& y) { return x.weight < y.weight; });
        for (const CountryProp& p : r.scenery.country)
            if (&p != &top) {
                EXPECT_GT(kinds[top.kind], kinds[p.kind]) << top.kind << " over " << p.kind;
            }
        for (const char* trackside : {"Fence", "TyreStack", "HayBale"}) {
            bool inCountry = false;
            for (const CountryProp& p : r.scenery.country) inCountry |= p.kind == trackside;
            if (!r.scenery.Keeps(trackside) && !inCountry) {
                EXPECT_EQ(kinds[trackside], 0) << trackside;
            }
        }
    }
}

// Each region asks more than the one before: longer races, more and faster cars, more hazards
// and jumps.
TEST(LaterRegions, DifficultyRisesRegionByRegion) {
    RegionDescription before = Region(1);
    for (const RegionCase& c : kLater) {
        SCOPED_TRACE("region " + std::to_string(c.region));
        RegionDescription r = Region(c.region);
        Figures was = FiguresOf(before), is = FiguresOf(r);
        EXPECT_GT(is.length, was.length);
        EXPECT_GT(is.cars, was.cars);
        EXPECT_GT(is.pace, was.pace);
        EXPECT_GT(is.hazards, was.hazards);
        EXPECT_GE(is.jumps, was.jumps);
        before = std::move(r);
    }
}

// As region 1's own test: the autopilot wins every level inside the two-star time by reaching
// the end (on the gun level the lent gun may win it first); a dawdler on the same line at 60 % of
// the top speed sees every car escape, the last well after the good rider was home. A chase is
// won against its rival. Merely arriving first on the line misses the designers' three-star time.
// Each region leaves less room than the one before, in the star time and against its rivals.
TEST(LaterRegions, AutopilotWinsEveryLevelAndADawdlerLosesIt) {
    // How much room each region leaves: the two-star time over the autopilot's (the races), and
    // the seconds the autopilot beats its closest rival by (the chases). Both shrink region by
    // region.
    double slackBefore = 2, chaseBefore = 1e9;
    for (const RegionCase& c : kLater) {
        double slack = 0, closestChase = 1e9;
        int races = 0;
        for (const LevelDescription& l : Region(c.region).levels) {
            SCOPED_TRACE("region " + std::to_string(c.region) + " level " +
                         std::to_string(l.number));
            const float timeout = static_cast<float>(l.twoStarTime) * 3;
            RaceOutcome good = LevelRide(l.number, 0, c.region).Race(timeout);
            RaceOutcome slow;
            if (!l.chase) slow = LevelRide(l.number, 0, c.region).Race(timeout, true, 0.6f);
            std::printf(
                "region %d level %2d: autopilot %s after %5.1f s (two-star time %3.0f s); at 60 %% "
                "speed %d of %zu cars get away, the last after %5.1f s; %d crashes %s\n",
                c.region, l.number, good.won ? "won" : "lost", good.raceTime, l.twoStarTime,
                slow.escaped, l.cars.size(), slow.lastEscape, good.crashes, good.failText.c_str());
            ASSERT_TRUE(good.started);
            EXPECT_TRUE(good.won) << good.failText;
            EXPECT_LE(good.raceTime, l.twoStarTime);
            if (l.chase) {
                Ride rival;
                std::string error;
                ASSERT_TRUE(
                    RideFile::Read(kContent + "/rides/" + l.chase->ride + ".ride", rival, error))
                    << error;
                const double rivalTime =
                    static_cast<double>(rival.samples.size()) * rival.stepLength;
                closestChase = std::min(closestChase, rivalTime - good.rideTime);
                continue;
            }
            if (l.number == GameConstants::GunUnlockLevelNumber) continue;
            slack += l.twoStarTime / good.raceTime;
            ++races;
            EXPECT_TRUE(good.reached);
            // Arriving first on the line is the slow way: three stars ask for the cars.
            EXPECT_GT(good.raceTime, l.threeStarTime);
            EXPECT_TRUE(slow.failed);
            EXPECT_EQ(slow.failText, "Racing Cars made Escapes Successful");
            EXPECT_EQ(slow.escaped, static_cast<int>(l.cars.size()));
            EXPECT_GT(slow.lastEscape, good.raceTime * 1.1f) << "the cars get away too soon";
        }
        SCOPED_TRACE("region " + std::to_string(c.region));
        slack /= races;
        std::printf(
            "region %d: two-star time %.2f x the autopilot's; closest chase won by %.1f s\n",
            c.region, slack, closestChase);
        EXPECT_LT(slack, slackBefore);
        EXPECT_LT(closestChase, chaseBefore);
        EXPECT_GT(closestChase, 1.0) << "a rival the autopilot barely beats";
        slackBefore = slack;
        chaseBefore = closestChase;
    }
}

}  // namespace
}  // namespace levelgen
