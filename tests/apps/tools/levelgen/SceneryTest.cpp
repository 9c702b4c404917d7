// The land and scenery levelgen lays around region 1's levels: the same every time, clear of the
// road (so of the racing line and the cars' lanes), colliders only on what stands near the road
// and no more than a few dozen of them, and the start and finish each under an arch.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "apps/tools/levelgen/LevelParser.h"
#include "apps/tools/levelgen/Scenery.h"
#include "engine/render/Relief.h"

namespace levelgen {
namespace {

RegionDescription Region1() {
    RegionDescription region;
    std::vector<std::string> errors;
    EXPECT_TRUE(ReadRegion(std::string(DIRTBIKE_CONTENT_DIR) + "/levels/region1/region.json",
                           region, errors));
    return region;
}

engine::Vector3 At(const nlohmann::ordered_json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

}  // namespace

TEST(Scenery, PropsStandClearOfTheRoadTheSameEveryTime) {
    for (const LevelDescription& level : Region1().levels) {
        SCOPED_TRACE("level " + std::to_string(level.number));
        Track track(level);
        nlohmann::ordered_json props = PropsObject(track, level);
        EXPECT_EQ(props, PropsObject(track, level)) << "seeded: the same scene every time";

        nlohmann::ordered_json land = LandObject(track, level)["components"][0];
        std::vector<engine::Vector3> road;
        std::vector<float> half;
        for (const auto& p : land["road"]) road.push_back(At(p));
        for (const auto& w : land["roadHalfWidth"]) half.push_back(w.get<float>());
        engine::Relief relief(road, half, land["height"].get<float>(), land["seed"].get<int>());

        std::map<std::string, int> kinds;
        for (const auto& p : props["components"][0]["props"]) {
            std::string kind = p["kind"];
            ++kinds[kind];
            engine::Vector3 at = At(p["position"]);
            // The arches span the road; everything else stands off it, the land under it.
            if (kind == "Arch") continue;
            EXPECT_GT(relief.EdgeDistance(at.x, at.z), 0.4f) << kind;
            EXPECT_NEAR(at.y, relief.HeightAt(at.x, at.z), 0.1f) << kind;
        }
        EXPECT_EQ(kinds["Arch"], 2);
        for (const char* kind : {"Tree", "Pine", "Bush", "Rock", "Flag", "Stand"})
            EXPECT_GT(kinds[kind], 0) << kind;
        EXPECT_GT(props["components"][0]["props"].size(), 300u);

        const auto& colliders = props["children"];
        EXPECT_LE(colliders.size(), 30u);
        for (const auto& c : colliders) {
            engine::Vector3 at = At(c["position"]);
            EXPECT_GT(relief.EdgeDistance(at.x, at.z), 1.f) << c["name"];
            EXPECT_LT(relief.EdgeDistance(at.x, at.z), 12.f) << "only what stands near the road";
        }
    }
}

}  // namespace levelgen

namespace levelgen {
namespace {

// A region's scenery as its file says, or each fault named with the field; nothing said keeps
// the first region's green country.
TEST(SceneryStyle, ReadsWhatTheRegionChoosesAndNamesEachFault) {
    const struct {
        const char* text;
        const char* error;  // empty: read without one
    } cases[] = {
        {R"({})", ""},
        {R"({"country": [{"kind": "Rock", "weight": 3, "size": [1, 3]}], "density": 0.5,
             "trackside": ["Flag"], "flagEvery": 24, "hills": 30})",
         ""},
        {R"({"country": [{"kind": "Cactus"}]})", "country 1: \"kind\" must name a prop kind"},
        {R"({"country": [{"kind": "Pine", "weight": 0}]})", "\"weight\" must be a whole number"},
        {R"({"country": [{"kind": "Pine", "size": [2, 1]}]})", "\"size\" must be [smallest"},
        {R"({"country": []})", "\"country\" must list at least one prop"},
        {R"({"density": 4})", "\"density\" must be a number from 0 to 3 (got 4)"},
        {R"({"hills": "high"})", "\"hills\" must be a number from 2 to 40"},
        {R"({"trackside": ["Pine"]})", "\"trackside\" must list props from Fence"},
        {R"({"flagEvery": 5})", "\"flagEvery\" must be a number from 12 to 500"},
        {R"({"fog": 1})", "unknown field \"fog\""},
        {R"([1, 2])", "must be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        SceneryStyle style =
            ReadSceneryStyle(nlohmann::ordered_json::parse(c.text), "region.json: ", errors);
        if (*c.error == '\0') {
            EXPECT_TRUE(errors.empty()) << errors[0];
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("region.json: scenery: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    std::vector<std::string> errors;
    SceneryStyle rocky =
        ReadSceneryStyle(nlohmann::ordered_json::parse(cases[1].text), "region.json: ", errors);
    ASSERT_EQ(rocky.country.size(), 1u);
    EXPECT_EQ(rocky.country[0].kind, "Rock");
    EXPECT_EQ(rocky.country[0].weight, 3);
    EXPECT_EQ(rocky.country[0].maxSize, 3);
    EXPECT_TRUE(rocky.Keeps("Flag"));
    EXPECT_FALSE(rocky.Keeps("Fence"));
    EXPECT_EQ(rocky.hills, 30);
}

// The style shows in the scene: the land's hills, the kinds that grow, how thickly.
TEST(SceneryStyle, ShapesTheLandAndTheProps) {
    const RegionDescription region = Region1();
    const LevelDescription& level = region.levels.front();
    Track track(level);
    SceneryStyle bare;
    bare.country = {{"Rock", 1, 2, 3}};
    bare.density = 0.3;
    bare.trackside = {};
    bare.hills = 30;
    nlohmann::ordered_json green = PropsObject(track, level)["components"][0]["props"];
    nlohmann::ordered_json rocks = PropsObject(track, level, bare)["components"][0]["props"];
    std::map<std::string, int> kinds;
    for (const auto& p : rocks) ++kinds[p["kind"].get<std::string>()];
    // Only rocks, the start's and finish's arches, flags and stands (which every level has).
    for (const auto& [kind, n] : kinds)
        EXPECT_TRUE(kind == "Rock" || kind == "Arch" || kind == "Flag" || kind == "Stand") << kind;
    EXPECT_LT(rocks.size() * 2, green.size()) << "a third of the density, a fraction of the props";
    for (const auto& p : rocks) {
        if (p["kind"] != "Rock") continue;
        EXPECT_GE(p["scale"][0].get<double>(), 2.0);
    }
    EXPECT_EQ(LandObject(track, level, bare)["components"][0]["height"], 30.0);
}

}  // namespace
}  // namespace levelgen
