// Every region's play scene as committed: exactly what levelgen writes from the level
// descriptions, each level carrying what a race needs, and each won by the bike's autopilot
// inside its star time and before the last racing car gets away.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "apps/tools/levelgen/LevelGen.h"
#include "apps/tools/levelgen/LevelParser.h"
#include "apps/tools/levelgen/SceneBuilder.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ContentWriter.h"
#include "engine/scene/SceneLoader.h"
#include "game/state/GameConstants.h"
#include "tests/apps/tools/levelgen/LevelRide.h"

namespace levelgen {
namespace {

const std::string kContent = DIRTBIKE_CONTENT_DIR;
const std::string kLevels = kContent + "/levels";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

RegionDescription Region(int number) {
    RegionDescription r;
    std::vector<std::string> errors;
    EXPECT_TRUE(ReadRegion(RegionFile(kLevels, number), r, errors))
        << (errors.empty() ? "" : errors[0]);
    return r;
}

// Every region the content holds (content/levels/regionN/), each checked alike: a region joins
// these tests when its folder is committed.
class EveryRegion : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Content, EveryRegion, ::testing::ValuesIn(RegionNumbers(kLevels)),
                         [](const auto& info) { return "Region" + std::to_string(info.param); });

TEST_P(EveryRegion, CommittedSceneIsWhatTheDescriptionsMake) {
    RegionDescription r = Region(GetParam());
    std::string text, errors;
    ASSERT_TRUE(GenerateSceneText(RegionFile(kLevels, GetParam()), text, errors)) << errors;
    const std::string scene = "content/scenes/" + r.scene + ".scene.json";
    EXPECT_TRUE(ReadFile(kContent + "/scenes/" + r.scene + ".scene.json") == text)
        << "a level description changed: build the regenerate_content target and commit " << scene;
}

TEST_P(EveryRegion, EveryLevelHasWhatARaceNeeds) {
    RegionDescription r = Region(GetParam());
    EXPECT_EQ(r.scene, "Gameplay_Region_" + std::to_string(GetParam()))
        << "level selection loads region R's levels from \"Gameplay_Region_R\"";
    ASSERT_EQ(r.levels.size(), 10u);  // the region table: ten levels a region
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
        EXPECT_GE(l.savePoints.size(), 1u);
        EXPECT_GE(l.pickups.size(), 1u);
    }
    EXPECT_GE(chases, 1) << "every region has a chase";
    // More cars to beat further into the region.
    EXPECT_LE(r.levels.front().cars.size(), r.levels.back().cars.size());
}

TEST(Region1, HasTwoChasesAndTwoToEightCars) {
    RegionDescription r = Region(1);
    ASSERT_EQ(r.levels.size(), 10u);
    EXPECT_EQ(std::count_if(r.levels.begin(), r.levels.end(),
                            [](const LevelDescription& l) { return l.chase.has_value(); }),
              2);
    EXPECT_EQ(r.levels.front().cars.size(), 2u);
    EXPECT_EQ(r.levels.back().cars.size(), 8u);
}

// A good rider (the autopilot) wins every level inside its two-star time, by reaching the end
// point (or, on the gun level, once the lent gun has destroyed every car); one who dawdles (the
// same line at 60 % of the bike's top speed) sees every car get away, the last of them well after
// the good rider was home. On region 1's gun level the lent gun wins the race for the dawdler too.
TEST_P(EveryRegion, AutopilotWinsEveryLevelAndADawdlerLosesIt) {
    const int region = GetParam();
    RegionDescription r = Region(region);
    for (const LevelDescription& l : r.levels) {
        SCOPED_TRACE("level " + std::to_string(l.number));
        // The chases are raced against their rival by the chase scenarios (tests/scenarios).
        if (l.chase) continue;
        float timeout = static_cast<float>(l.twoStarTime) * 3;
        RaceOutcome good = LevelRide(l.number, 0, region).Race(timeout);
        RaceOutcome slow = LevelRide(l.number, 0, region).Race(timeout, true, 0.6f);
        std::printf(
            "region %d level %2d: autopilot %s after %5.1f s (two-star time %3.0f s); at 60 %% "
            "speed %d of %zu cars get away, the last after %5.1f s\n",
            region, l.number, good.reached ? "home" : "done", good.raceTime, l.twoStarTime,
            slow.escaped, l.cars.size(), slow.lastEscape);
        ASSERT_TRUE(good.started);
        EXPECT_EQ(good.bikeHealth, l.health);
        EXPECT_TRUE(good.won) << good.failText;
        EXPECT_LE(good.raceTime, l.twoStarTime);
        if (l.number == GameConstants::GunUnlockLevelNumber) {  // each region's gun level
            // Region 1's gun wins even for the dawdler; later regions ask more of the rider.
            if (region == 1) {
                EXPECT_TRUE(good.reached || good.destroyed == static_cast<int>(l.cars.size()));
                EXPECT_TRUE(slow.won);
            }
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

// At the limits, levelgen and the game's loader agree on the play scene: what levelgen writes the
// game loads, what the game would refuse levelgen does not write. Region 1's first level, with an
// extra object that nests children to the depth limit and just past it, or holds a number at and
// beyond a float's range.
TEST(Region1, LevelgenAndTheGameAgreeAtTheLimits) {
    // A level's extra object opens at depth 7 of the play scene, each child two levels deeper;
    // the innermost's "scale" list is one more.
    auto nestedChildren = [](int levels) {
        nlohmann::ordered_json o = {{"name", "N"}, {"scale", {1, 1, 1}}};
        for (int i = 0; i < levels; ++i)
            o = {{"name", "N"}, {"children", nlohmann::ordered_json::array({o})}};
        return o;
    };
    const struct {
        const char* what;
        nlohmann::ordered_json extra;
        bool loads;
        const char* says;  // what both say when they refuse
    } cases[] = {
        {"nested to 256", nestedChildren(124), true, ""},
        {"nested to 257", nestedChildren(125), false, "nested deeper than 256 levels"},
        {"a float's largest", {{"name", "Far"}, {"position", {3.4e38, 0, 0}}}, true, ""},
        {"beyond a float", {{"name", "Far"}, {"position", {1e39, 0, 0}}}, false, "1e+39"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RegionDescription region = Region(1);
        region.levels.resize(1);
        region.levels[0].objects.push_back({c.extra, false, {}});
        std::string text, why;
        EXPECT_EQ(SceneText(region, text, why), c.loads) << why;

        engine::Content::SetRoot(kContent);
        engine::World world;
        engine::Scene* scene = world.CreateScene("Limits");
        world.SetActiveScene(scene);
        engine::LoadResult game = engine::SceneLoader::LoadText(
            engine::WriteContentText(BuildScene(region)), "limits", *scene);
        std::string refused = game.errors.empty() ? "" : game.errors[0].ToString();
        EXPECT_EQ(game.ok, c.loads) << refused;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_NE(refused.find(c.says), std::string::npos) << refused;
        engine::ContentErrors::Clear();
    }
}

}  // namespace
}  // namespace levelgen
