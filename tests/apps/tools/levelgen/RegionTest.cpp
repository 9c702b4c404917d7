// Region 1's play scene as committed: exactly what levelgen writes from the level descriptions,
// each level carrying what a race needs, and each won by the bike's autopilot inside its star
// time and before the last racing car gets away.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "apps/tools/levelgen/LevelGen.h"
#include "apps/tools/levelgen/LevelParser.h"
#include "tests/apps/tools/levelgen/LevelRide.h"

namespace levelgen {
namespace {

const std::string kContent = DIRTBIKE_CONTENT_DIR;
const std::string kRegion = kContent + "/levels/region1/region.json";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Generated() {
    std::string text, errors;
    EXPECT_TRUE(GenerateSceneText(kRegion, text, errors)) << errors;
    return text;
}

RegionDescription Region() {
    RegionDescription r;
    std::vector<std::string> errors;
    EXPECT_TRUE(ReadRegion(kRegion, r, errors)) << (errors.empty() ? "" : errors[0]);
    return r;
}

// When the last car would reach the end point driving its pace all the way (it starts from
// rest, so it really arrives later).
double LastEscape(const LevelDescription& l) {
    double last = 0;
    for (const RacingCarPlacement& c : l.cars) last = std::max(last, (l.end - c.at.along) / c.pace);
    return last;
}

TEST(Region1, CommittedSceneIsWhatTheDescriptionsMake) {
    EXPECT_TRUE(ReadFile(kContent + "/scenes/Gameplay_Region_1.scene.json") == Generated())
        << "a level description changed: build the regenerate_levels target and commit "
           "content/scenes/Gameplay_Region_1.scene.json";
}

TEST(Region1, EveryLevelHasWhatARaceNeeds) {
    RegionDescription r = Region();
    ASSERT_EQ(r.scene, "Gameplay_Region_1");
    ASSERT_EQ(r.levels.size(), 10u);  // the region table: levels 1 to 10
    for (const LevelDescription& l : r.levels) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        EXPECT_GE(l.cars.size(), 2u);
        EXPECT_LE(l.cars.size(), 8u);
        EXPECT_GE(l.ramps.size(), 1u);
        EXPECT_GE(l.hazards.size(), 2u);
        EXPECT_GE(l.savePoints.size(), 1u);
        EXPECT_GE(l.pickups.size(), 1u);
    }
    // More cars to beat further into the region.
    EXPECT_EQ(r.levels.front().cars.size(), 2u);
    EXPECT_EQ(r.levels.back().cars.size(), 8u);
}

TEST(Region1, AutopilotWinsEveryLevelInsideItsStarTime) {
    std::string text = Generated();
    RegionDescription r = Region();
    for (const LevelDescription& l : r.levels) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        LevelRide ride(text, l.number);
        ASSERT_TRUE(ride.loaded());
        RideResult res = ride.Ride(static_cast<float>(l.twoStarTime) * 2);
        std::printf(
            "level %2d: autopilot %.1f s, two-star time %.0f s, last car away after %.1f s\n",
            l.number, res.seconds, l.twoStarTime, LastEscape(l));
        EXPECT_TRUE(res.reached) << "stopped at waypoint " << res.furthest
                                 << (res.crashed ? " (crashed)" : "");
        EXPECT_LE(res.seconds, l.twoStarTime);
        EXPECT_LT(res.seconds * 1.1, LastEscape(l)) << "the cars get away too soon";
    }
}

}  // namespace
}  // namespace levelgen
