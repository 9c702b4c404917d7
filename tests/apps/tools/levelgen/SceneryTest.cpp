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
