// How a region dresses the land around its roads: which props grow in the country and how
// thickly, which stand beside the road, and how high the hills rise. A region file's
// "scenery" object sets it; without one a region looks like the green country of the first
// region (the defaults below), so its scenes come out as they always have.
//
//     "scenery": {
//       "country": [{"kind": "Pine", "weight": 4}, {"kind": "Rock", "weight": 1, "size": [1, 2]}],
//       "density": 1.2,
//       "trackside": ["Fence", "TyreStack", "Flag"],
//       "flagEvery": 24,
//       "hills": 20
//     }
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace levelgen {

struct CountryProp {
    std::string kind;  // a PropField kind: Tree, Pine, Bush, Rock, ...
    int weight = 1;    // chances out of the sum of the weights, 1 to 100
    double minSize = 0.7, maxSize = 1.4;
};

struct SceneryStyle {
    // Props out in the country, each picked by its weight.
    std::vector<CountryProp> country{{"Tree", 2}, {"Pine", 2}, {"Bush", 2}, {"Rock", 1}};
    // How thickly the country grows: 1 is the first region's, 0 bare (0 to 3).
    double density = 1;
    // The trackside props the region keeps: fences on straights, tyre stacks on the outside of
    // bends, hay bales and flags between.
    std::vector<std::string> trackside{"Fence", "TyreStack", "HayBale", "Flag"};
    double flagEvery = 48;  // metres between trackside flags (12 to 500)
    double hills = 14;      // metres the land rises and falls past the road (2 to 40)

    bool Keeps(const std::string& tracksideKind) const;
};

// Reads a region's "scenery" object; each error is a line that starts with `prefix`.
SceneryStyle ReadSceneryStyle(const nlohmann::ordered_json& v, const std::string& prefix,
                              std::vector<std::string>& errors);

}  // namespace levelgen
