// The shipped catalogues load through the asset loader, hold what the garage and level selection
// index into, and a misspelt field in a catalogue file is an error that names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "game/state/BikeSpecificationAsset.h"
#include "game/state/CarsData.h"
#include "game/state/GunsData.h"
#include "game/state/JetsData.h"
#include "game/state/RegionsLevelsDetails.h"
#include "game/state/SmokeColorsData.h"
#include "game/state/SmokeMaterialColorData.h"

namespace fs = std::filesystem;

namespace {

// Loads the shipped catalogue files themselves, so an edit to the content can fail these tests
// without any change in code.
class CatalogueAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::Content::SetRoot(DIRTBIKE_CONTENT_DIR);
        engine::ContentErrors::Clear();
    }
    // The misspelt-field test points the content root at a directory it then deletes, so the root
    // is set back here along with the error list.
    void TearDown() override {
        engine::Content::SetRoot(DIRTBIKE_CONTENT_DIR);
        engine::ContentErrors::Clear();
    }
    template <class T>
    std::shared_ptr<T> Load(const char* file) {
        // Returns null if the file can't be loaded or holds another type, so callers assert on the
        // result before using it. The check in here is an EXPECT because gtest's fatal assertions
        // only work in functions returning void.
        std::string error;
        auto asset = engine::Assets::Load(file, engine::TypeOf<T>(), error);
        EXPECT_TRUE(asset) << file << ": " << error;
        // The error list is read as well as the result, so anything the loader recorded fails the
        // test even when an asset came back.
        for (const auto& e : engine::ContentErrors::All()) ADD_FAILURE() << e.ToString();
        return std::dynamic_pointer_cast<T>(asset);
    }
    engine::World world;
};

// The garage steps through 5 bikes, jets 0-5, guns 0-5 and 10 smokes; statistics are bars of 0-100.
TEST_F(CatalogueAssetsTest, ShippedCataloguesCoverTheGarageLists) {
    // The guns are asked for without ".json" and the others with it; both ways of naming a file
    // must load.
    auto cars = Load<CarsData>("CarsData.json");
    auto jets = Load<JetsData>("JetsData.json");
    auto guns = Load<GunsData>("GunsData");
    auto smokes = Load<SmokeColorsData>("SmokeColorsData.json");
    auto specs = Load<BikeSpecificationAsset>("BikeSpecificationAsset.json");
    ASSERT_TRUE(cars && jets && guns && smokes && specs);

    EXPECT_EQ(cars->Count(), 5);
    EXPECT_EQ(jets->Count(), 6);
    EXPECT_EQ(guns->Count(), 6);
    EXPECT_EQ(smokes->Count(), 10);
    EXPECT_EQ(specs->bikeSpecs.size(), cars->cars.size()) << "one handling record per bike";

    // The loadout a new player starts with is owned without a purchase.
    EXPECT_TRUE(cars->cars[0].IsFree());
    EXPECT_TRUE(smokes->colorsData[0].IsFree());

    // Both ends count, so 0 and 100 are valid bars.
    auto bar = [](int v) { return v >= 0 && v <= 100; };
    for (const Car& c : cars->cars)
        EXPECT_TRUE(bar(c.Acceleration) && bar(c.Speed) && bar(c.Handling));
    for (const JetData& j : jets->jetData) {
        EXPECT_TRUE(bar(j.Turbo) && bar(j.Boost) && bar(j.Handling));
        EXPECT_GT(j.price, 0) << "jets are bought";
    }
    for (const GunData& g : guns->gunData) {
        EXPECT_TRUE(bar(g.Damage) && bar(g.FireRate) && bar(g.Range));
        EXPECT_GT(g.Price, 0) << "guns are bought";
    }
    EXPECT_EQ(specs->bikeSpecs[0].VehicleName, "Trail 125");
    // The expected colour is worked out as each byte over 255, for example 0xE2 = 226 gives about
    // 0.886, and the comparison is with the loaded colour as a whole.
    EXPECT_EQ(smokes->colorsData[2].SmokeColor,
              engine::Color(0xE2 / 255.f, 0x3B / 255.f, 0x2E / 255.f, 1.f));
}

// The booster manager picks the material at the selected smoke's index: same count, same order.
TEST_F(CatalogueAssetsTest, SmokeMaterialsMatchTheSmokeColours) {
    auto smokes = Load<SmokeColorsData>("SmokeColorsData.json");
    auto materials = Load<SmokeMaterialColorData>("SmokeMaterialColorData.json");
    ASSERT_TRUE(smokes && materials);
    ASSERT_EQ(materials->smokeMaterialColorData.size(), smokes->colorsData.size());
    // The sizes were asserted equal above, so both lookups are in range here. Alpha is left out of
    // the comparison. The first index past the end must give null.
    for (int s = 0; s < smokes->Count(); ++s) {
        engine::Color a = smokes->Find(s)->SmokeColor, b = materials->Find(s)->color;
        EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "smoke " << s;
    }
    EXPECT_EQ(materials->Find(smokes->Count()), nullptr);
}

// Regions follow each other without gaps, and every level of the game has a region.
TEST_F(CatalogueAssetsTest, ShippedRegionTableIsContiguous) {
    auto table = Load<RegionsLevelsDetails>("RegionsLevelsDetails.json");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->RegionCount(), 5);
    // Levels count from 1. A region of levels 1 to 10 would need a maxLevelIndex of 9, and the one
    // after it would have to start at 11.
    int next = 1;
    for (const episodeData& e : table->LevelsDetails) {
        EXPECT_EQ(e.minLevelNo, next);
        EXPECT_EQ(e.maxLevelNo - e.minLevelNo, e.maxLevelIndex);
        next = e.maxLevelNo + 1;
    }
    // A level outside all regions would give a negative index.
    for (int n = 1; n <= table->TotalLevels(); ++n) EXPECT_GE(table->RegionOfLevel(n), 0) << n;
}

TEST_F(CatalogueAssetsTest, AMisspeltFieldIsAnErrorNamingIt) {
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path root = fs::temp_directory_path() / ("dirtbike-state-" + std::to_string(::getpid()));
    fs::create_directories(root / "assets");
    // Each file has one mistake, and `mentions` is the text its error must contain. Some names
    // differ only in case, such as "jetdata" and "price". The Regions entry is spelt right but
    // holds a string where a number belongs.
    struct Case {
        const char* file;
        const char* json;
        const engine::TypeInfo& type;
        const char* mentions;
    } cases[] = {
        {"Cars", R"({"type": "CarsData", "cars": [{"Acceleratoin": 3}]})",
         engine::TypeOf<CarsData>(), "Acceleratoin"},
        {"Jets", R"({"type": "JetsData", "jetdata": []})", engine::TypeOf<JetsData>(), "jetdata"},
        {"Guns", R"({"type": "GunsData", "gunData": [{"price": 10}]})", engine::TypeOf<GunsData>(),
         "price"},
        {"Smokes", R"({"type": "SmokeColorsData", "colorsData": [{"SmokeColour": "#FFFFFF"}]})",
         engine::TypeOf<SmokeColorsData>(), "SmokeColour"},
        {"Regions", R"({"type": "RegionsLevelsDetails", "LevelsDetails": [{"maxLevelNo": "ten"}]})",
         engine::TypeOf<RegionsLevelsDetails>(), "maxLevelNo"},
        {"Specs",
         R"({"type": "BikeSpecificationAsset", "bikeSpecs": [{"Power": 100, "Dampr": 1}]})",
         engine::TypeOf<BikeSpecificationAsset>(), "Dampr"},
    };
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before the root is switched to them.
    for (const Case& c : cases)
        std::ofstream(root / "assets" / (std::string(c.file) + ".json")) << c.json;
    engine::Content::SetRoot(root);
    for (const Case& c : cases) {
        // Cleared for each file, so the count of exactly one belongs to this load. It is asserted
        // before the first entry is read.
        engine::ContentErrors::Clear();
        std::string error;
        EXPECT_EQ(engine::Assets::Load(c.file, c.type, error), nullptr) << c.file;
        ASSERT_EQ(engine::ContentErrors::Count(), 1u) << c.file;
        EXPECT_NE(engine::ContentErrors::All()[0].ToString().find(c.mentions), std::string::npos)
            << engine::ContentErrors::All()[0].ToString();
    }
    fs::remove_all(root);
}

}  // namespace
