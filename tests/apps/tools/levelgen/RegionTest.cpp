// Region 1's play scene as committed: exactly what levelgen writes from the level descriptions,
// each level carrying what a race needs, and each won by the bike's autopilot inside its star
// time and before the last racing car gets away.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "apps/tools/levelgen/LevelGen.h"
#include "apps/tools/levelgen/LevelParser.h"
#include "game/state/GameConstants.h"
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

TEST(Region1, CommittedSceneIsWhatTheDescriptionsMake) {
    EXPECT_TRUE(ReadFile(kContent + "/scenes/Gameplay_Region_1.scene.json") == Generated())
        << "a level description changed: build the regenerate_levels target and commit "
           "content/scenes/Gameplay_Region_1.scene.json";
}

TEST(Region1, EveryLevelHasWhatARaceNeeds) {
    RegionDescription r = Region();
    ASSERT_EQ(r.scene, "Gameplay_Region_1");
    ASSERT_EQ(r.levels.size(), 10u);  // the region table: levels 1 to 10
    int chases = 0;
    for (const LevelDescription& l : r.levels) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        EXPECT_GE(l.ramps.size(), 1u);
        EXPECT_GE(l.hazards.size(), 2u);
        if (l.chase) {
            // A chase: a rival on its recorded ride instead of racing cars.
            ++chases;
            EXPECT_TRUE(l.cars.empty());
            EXPECT_TRUE(std::ifstream(kContent + "/rides/" + l.chase->ride + ".ride").good())
                << l.chase->ride;
            continue;
        }
        EXPECT_GE(l.cars.size(), 2u);
        EXPECT_LE(l.cars.size(), 8u);
        EXPECT_GE(l.savePoints.size(), 1u);
        EXPECT_GE(l.pickups.size(), 1u);
    }
    EXPECT_EQ(chases, 2) << "two of the region's levels are chases";
    // More cars to beat further into the region.
    EXPECT_EQ(r.levels.front().cars.size(), 2u);
    EXPECT_EQ(r.levels.back().cars.size(), 8u);
}

// A good rider (the autopilot) wins every level inside its two-star time, by reaching the end
// point (or, on the gun level, once the lent gun has destroyed every car); one who dawdles (the
// same line at 60 % of the bike's top speed) sees every car get away, the last of them well after
// the good rider was home. On the gun level the lent gun wins the race for the dawdler too.
TEST(Region1, AutopilotWinsEveryLevelAndADawdlerLosesIt) {
    RegionDescription r = Region();
    for (const LevelDescription& l : r.levels) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        // The chases are raced against their rival by the chase scenarios (tests/scenarios).
        if (l.chase) continue;
        float timeout = static_cast<float>(l.twoStarTime) * 3;
        RaceOutcome good = LevelRide(l.number).Race(timeout);
        RaceOutcome slow = LevelRide(l.number).Race(timeout, true, 0.6f);
        std::printf(
            "level %2d: autopilot %s after %5.1f s (two-star time %3.0f s); at 60 %% speed "
            "%d of %zu cars get away, the last after %5.1f s\n",
            l.number, good.reached ? "home" : "done", good.raceTime, l.twoStarTime, slow.escaped,
            l.cars.size(), slow.lastEscape);
        ASSERT_TRUE(good.started);
        EXPECT_EQ(good.bikeHealth, l.health);
        EXPECT_TRUE(good.won) << good.failText;
        EXPECT_TRUE(good.reached || good.destroyed == static_cast<int>(l.cars.size()));
        EXPECT_LE(good.raceTime, l.twoStarTime);
        if (l.number == GameConstants::GunUnlockLevelNumber) {
            EXPECT_TRUE(slow.won);
            continue;
        }
        EXPECT_TRUE(good.reached);
        EXPECT_TRUE(slow.failed);
        EXPECT_FALSE(slow.reached);
        EXPECT_EQ(slow.failText, "Racing Cars made Escapes Successful");
        EXPECT_EQ(slow.escaped, static_cast<int>(l.cars.size()));
        EXPECT_GT(slow.lastEscape, good.raceTime * 1.1f) << "the cars get away too soon";
    }
}

}  // namespace
}  // namespace levelgen
