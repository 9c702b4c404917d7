/*
 * Checks the game's data records: their defaults, item lookups by number, the mapping between
 * global level numbers and regions, and the records and components that point at scene objects.
 * The first tests build tables in memory and compare them with rows worked out by hand. The later
 * ones create game objects, so their fixture sets up a world with a scene, and some run a frame
 * before looking at the result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/state/BikeSpecificationAsset.h"
#include "game/state/CarsData.h"
#include "game/state/GunsData.h"
#include "game/state/JetsData.h"
#include "game/state/Level.h"
#include "game/state/LevelsData.h"
#include "game/state/PlayerBikeData.h"
#include "game/state/RegionsLevelsDetails.h"
#include "game/state/SmokeColorsData.h"

using engine::Json;

namespace {

TEST(RecordsTest, NewRecordsCarryTheirDefaults) {
    // Reading the whole record as one JSON object compares all registered fields at once. A field
    // registered later must be added to this text too, or the comparison fails.
    Json specs = engine::ValueTypeOf<Specs>().Read(&static_cast<const Specs&>(Specs{}));
    EXPECT_EQ(specs, Json::parse(R"({"VehicleName": "Vehicle Name", "Power": 100,
        "NitrosPower": 100, "Handling": 35, "RoadGrip": 1.0, "maxTurn": 1.0,
        "forwardSpeedLimit": 80, "backwardSpeedLimit": 10, "Spring": 35000, "Damper": 4000,
        "PushDownForce": 10000})"));

    LevelsData level;
    EXPECT_FLOAT_EQ(level.TwoStarTime, 10.f);
    EXPECT_FLOAT_EQ(level.ThreeStarTime, 10.f);
    EXPECT_FLOAT_EQ(Level{}.health, 10.f);
}

// Jets and guns are numbered from 1 in their catalogues (0 is "none"); bikes and smokes from 0.
// Out-of-range numbers (a stale stored key, a short catalogue) find nothing instead of reading
// past the array.
TEST(RecordsTest, CatalogueLookupsByItemNumber) {
    JetsData jets;
    // The prices differ so that they tell which entry a lookup returned: jet 2 must give 200, the
    // entry at index 1.
    jets.jetData = {{1, 1, 1, 100}, {2, 2, 2, 200}};
    GunsData guns;
    guns.gunData = {{1, 1, 1, 300}, {2, 2, 2, 400}, {3, 3, 3, 500}};
    CarsData cars;
    cars.cars = {{10, 10, 10, 0, 0}, {20, 20, 20, 900, 0}};
    SmokeColorsData smokes;
    smokes.colorsData = {{0, engine::Color::white()}, {250, engine::Color::red()}};
    BikeSpecificationAsset specs;
    specs.bikeSpecs.resize(2);
    // Differs from the default of 100, so a lookup that returned entry 0 would show.
    specs.bikeSpecs[1].Power = 150;

    // These helpers turn "not found" into -1, so hits and misses fit one column of numbers. Zero
    // would not do for a miss, since car 0 really costs 0.
    auto jetPrice = [&](int j) { return jets.Find(j) ? jets.Find(j)->price : -1; };
    auto gunPrice = [&](int g) { return guns.Find(g) ? guns.Find(g)->Price : -1; };
    auto carPrice = [&](int b) { return cars.Find(b) ? cars.Find(b)->price : -1; };
    auto smokePrice = [&](int s) { return smokes.Find(s) ? smokes.Find(s)->price : -1; };
    auto power = [&](int b) { return specs.Find(b) ? specs.Find(b)->Power : -1; };
    struct Case {
        const char* what;
        int number, expected, actual;
    } cases[] = {
        {"jet", -1, -1, jetPrice(-1)},   {"jet", 0, -1, jetPrice(0)},
        {"jet", 1, 100, jetPrice(1)},    {"jet", 2, 200, jetPrice(2)},
        {"jet", 3, -1, jetPrice(3)},     {"gun", 0, -1, gunPrice(0)},
        {"gun", 1, 300, gunPrice(1)},    {"gun", 3, 500, gunPrice(3)},
        {"gun", 4, -1, gunPrice(4)},     {"car", -1, -1, carPrice(-1)},
        {"car", 0, 0, carPrice(0)},      {"car", 1, 900, carPrice(1)},
        {"car", 2, -1, carPrice(2)},     {"smoke", 1, 250, smokePrice(1)},
        {"smoke", 2, -1, smokePrice(2)}, {"specs", 1, 150, power(1)},
        {"specs", 2, -1, power(2)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what << " " << c.number;
    // The count includes the "none" choice, so it is one more than the number of entries: two jets
    // give 3, three guns give 4.
    EXPECT_EQ(jets.Count(), 3) << "no jet, jet 1, jet 2";
    EXPECT_EQ(guns.Count(), 4);

    // An entry with price 0 is free; the car at 900 and the smoke at 250 are not.
    EXPECT_TRUE(cars.cars[0].IsFree());
    EXPECT_FALSE(cars.cars[1].IsFree());
    EXPECT_TRUE(smokes.colorsData[0].IsFree());
    EXPECT_FALSE(smokes.colorsData[1].IsFree());
}

// Uneven regions on purpose: 3, 5 and 4 levels, global levels 1..12.
std::vector<episodeData> UnevenRegions() {
    // Each row starts with the region's first and last global level; the third number is their
    // difference. So {4, 8, 4} spans five levels, one more than its third number.
    return {{1, 3, 2}, {4, 8, 4}, {9, 12, 3}};
}

TEST(RegionTableTest, GlobalLevelToRegionAndBack) {
    RegionsLevelsDetails t;
    t.LevelsDetails = UnevenRegions();
    // Regions count from 0 and levels within a region from 1. Level 8 lies in the region that
    // starts at 4, so it is level 8 - 4 + 1 = 5 of region 1. With no region, the pair is -1 and 0.
    struct Case {
        int levelNo, region, levelInRegion;
    } cases[] = {
        {-3, -1, 0},
        {0, -1, 0},
        {1, 0, 1},
        {3, 0, 3},
        // The first level of a region belongs to it, not to the region before.
        {4, 1, 1},
        {8, 1, 5},
        {9, 2, 1},
        {12, 2, 4},
        // Beyond the last region: no region, so no play scene "Gameplay_Region_0".
        {13, -1, 0},
        {100, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.RegionOfLevel(c.levelNo), c.region) << c.levelNo;
        EXPECT_EQ(t.LevelInRegion(c.levelNo), c.levelInRegion) << c.levelNo;
        if (c.region >= 0) {
            // The way back holds just for levels that have a region; a level such as 13 cannot be
            // recovered from -1 and 0.
            EXPECT_EQ(t.GlobalLevel(c.region, c.levelInRegion), c.levelNo);
        }
    }
    // In turn: a level below 1, levels past the end of regions with 3 and 5 levels, a region past
    // the table and a negative one. All give 0, which is no level's number because global levels
    // start at 1.
    struct Bad {
        int region, level;
    } bad[] = {{0, 0}, {0, 4}, {1, 6}, {3, 1}, {-1, 1}};
    for (const Bad& b : bad)
        EXPECT_EQ(t.GlobalLevel(b.region, b.level), 0) << b.region << "/" << b.level;
    EXPECT_EQ(t.TotalLevels(), 12);
    // An empty table has no levels and no regions, and must answer without reading a first row.
    EXPECT_EQ(RegionsLevelsDetails{}.TotalLevels(), 0);
    EXPECT_EQ(RegionsLevelsDetails{}.RegionOfLevel(1), -1);
}

TEST(RegionTableTest, RegionsOpenAsTheirPredecessorsEnd) {
    RegionsLevelsDetails t;
    t.LevelsDetails = UnevenRegions();
    // A region is passed once the unlocked level lies beyond its last one: 3 still gives 0, 4
    // gives 1. The result stops at the number of regions, so 99 gives 3, which is a count and no
    // longer a valid region index.
    struct Case {
        int unlocked, passed;
    } cases[] = {{0, 0}, {1, 0}, {3, 0}, {4, 1}, {8, 1}, {9, 2}, {12, 2}, {13, 3}, {99, 3}};
    for (const Case& c : cases) EXPECT_EQ(t.RegionsPassed(c.unlocked), c.passed) << c.unlocked;
    // Opening region 2 means its first level is playable.
    EXPECT_EQ(t.RegionOfLevel(9), t.RegionsPassed(9));

    // Levels beyond a region's end, such as 9 in a region of 4, and regions outside the table
    // count as last too, so a caller moving on from level to level stops there.
    struct Last {
        int region, level;
        bool last;
    } last[] = {{0, 2, false}, {0, 3, true}, {1, 4, false}, {1, 5, true},
                {2, 4, true},  {2, 9, true}, {5, 1, true},  {-1, 1, true}};
    for (const Last& l : last)
        EXPECT_EQ(t.IsLastLevelOfRegion(l.region, l.level), l.last) << l.region << "/" << l.level;
}

class SceneRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override { world.CreateScene("Test", 0); }
    engine::World world;
};

TEST_F(SceneRecordsTest, JetShowsAndHidesItsFlame) {
    auto* jet = engine::GameObject::Create("Jet")->AddComponent<Jet>();
    jet->EnableDisableNitros(true);  // no effect: nothing to do, no crash
    engine::GameObject* flame = engine::GameObject::Create("Flame");
    // Starts hidden, so the first enable has a visible effect to check.
    flame->SetActive(false);
    jet->NitrosEffect = flame;
    jet->EnableDisableNitros(true);
    EXPECT_TRUE(flame->activeSelf());
    jet->EnableDisableNitros(false);
    EXPECT_FALSE(flame->activeSelf());

    // Bound operations take their flag from scene data.
    Json args[] = {true}, result;
    ASSERT_EQ(jet->GetType()
                  .FindOp("EnableDisableNitros")
                  ->invoke(static_cast<engine::Object*>(jet), args, nullptr, result),
              "");
    // The flame was hidden just before, so seeing it again shows that the JSON flag reached the
    // jet.
    EXPECT_TRUE(flame->activeSelf());
}

TEST_F(SceneRecordsTest, LevelRegistersItselfAndWakesItsRivalsWhenFirstActive) {
    engine::GameObject* rival = engine::GameObject::Create("Rival");
    rival->SetActive(false);
    engine::GameObject* gone = engine::GameObject::Create("Gone");

    engine::GameObject* first = engine::GameObject::Create("Level1");
    // The object is active, so the level registers as soon as it is added, without waiting for a
    // frame.
    auto* level1 = first->AddComponent<Level>();
    EXPECT_EQ(Level::Instance.get(), level1);

    engine::GameObject* second = engine::GameObject::Create("Level2");
    // Must be inactive before the component is added, or the second level would take over Instance
    // at once.
    second->SetActive(false);
    auto* level2 = second->AddComponent<Level>();
    // One live rival between which and the destroyed one sits an empty entry. The live one must
    // still be woken.
    level2->aiBikes = {rival, nullptr, gone};
    engine::Destroy(gone);
    world.Frame(1.f / 60);
    EXPECT_EQ(Level::Instance.get(), level1) << "an inactive level has not been created yet";
    EXPECT_FALSE(rival->activeSelf());

    // Activation makes this level the current one within the call, replacing level1. The rival is
    // looked at after a frame has run.
    second->SetActive(true);
    EXPECT_EQ(Level::Instance.get(), level2);
    world.Frame(1.f / 60);
    EXPECT_TRUE(rival->activeSelf()) << "missing and destroyed entries are skipped";

    engine::Destroy(second);
    world.Frame(1.f / 60);
    // The pointer reads null once the level is gone; it does not fall back to level1, which still
    // exists.
    EXPECT_EQ(Level::Instance.get(), nullptr);
}

TEST_F(SceneRecordsTest, MountedItemsBySlot) {
    engine::GameObject* bike = engine::GameObject::Create("Bike");
    auto* jet1 = engine::GameObject::Create("Jet1")->AddComponent<Jet>();
    PlayerBikeData bd;
    // Slot 0 holds the empty choice, so the item number is used as the index directly: jet 1 is at
    // index 1. This differs from the catalogues above, where jet 1 is at index 0.
    bd.Jets = {nullptr, jet1};
    bd.Guns = {nullptr, bike};
    EXPECT_EQ(bd.JetAt(1), jet1);
    EXPECT_EQ(bd.JetAt(0), nullptr);
    // Numbers past the end or below zero give null, the same answer as an empty slot.
    EXPECT_EQ(bd.JetAt(2), nullptr);
    EXPECT_EQ(bd.JetAt(-1), nullptr);
    EXPECT_EQ(bd.GunAt(1), bike);
    EXPECT_EQ(bd.GunAt(5), nullptr);
}

}  // namespace
