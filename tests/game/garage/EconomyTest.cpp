// The shipped prices against what region 1's levels pay: dearer items cost more, smokes stay a
// treat, and the first jet and gun are within one level's pay. When each bike is bought, from
// what the bot's tuning runs earn, is held by tests/apps/dirtbike/EconomyTableTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Content.h"
#include "game/state/CarsData.h"
#include "game/state/GunsData.h"
#include "game/state/JetsData.h"
#include "game/state/SmokeColorsData.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json Read(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// What one won level pays (cash = race score): the star bonus plus the health of every racing
// car destroyed. Two stars here means the time star with the cars the objective asks for; three
// stars means all cars destroyed in time.
struct LevelPay {
    int twoStars = 0, threeStars = 0;
};

class Economy : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::Content::SetRoot(DIRTBIKE_CONTENT_DIR);
        cars = engine::Assets::Load<CarsData>("CarsData.json");
        jets = engine::Assets::Load<JetsData>("JetsData.json");
        guns = engine::Assets::Load<GunsData>("GunsData.json");
        smokes = engine::Assets::Load<SmokeColorsData>("SmokeColorsData.json");
        ASSERT_TRUE(cars && jets && guns && smokes);
        fs::path content(DIRTBIKE_CONTENT_DIR);
        json car = Read(content / "prefabs/RacingCar.prefab.json");
        int health = 0;
        for (const json& c : car["components"])
            if (c.value("type", "") == "DamageReceiver") health = c.value("health", 0);
        ASSERT_GT(health, 0) << "the racing car's health";
        for (int l = 1; l <= 10; ++l) {
            char name[32];
            std::snprintf(name, sizeof name, "level%02d.json", l);
            json level = Read(content / "levels/region1" / name);
            ASSERT_TRUE(level.is_object()) << name;
            // A chase pays as a race with every car accounted for: 100 late (two stars), 300 in
            // time (three), and 500 for the rival beaten.
            if (level.contains("chase")) {
                pay.push_back({600, 800});
                continue;
            }
            int all = static_cast<int>(level["cars"].size());
            int asked = level["carsToEliminate"].get<int>();
            pay.push_back({300 + asked * health, 800 + all * health});
        }
    }
    engine::World world;
    std::shared_ptr<CarsData> cars;
    std::shared_ptr<JetsData> jets;
    std::shared_ptr<GunsData> guns;
    std::shared_ptr<SmokeColorsData> smokes;
    std::vector<LevelPay> pay;
};

TEST_F(Economy, DearerItemsCostMoreAndSmokesStayCheap) {
    for (size_t b = 1; b < cars->cars.size(); ++b) {
        EXPECT_GT(cars->cars[b].price, cars->cars[b - 1].price) << "bike " << b;
        EXPECT_GT(cars->cars[b].Speed, cars->cars[b - 1].Speed) << "bike " << b;
    }
    for (size_t j = 1; j < jets->jetData.size(); ++j)
        EXPECT_GT(jets->jetData[j].price, jets->jetData[j - 1].price) << "jet " << j + 1;
    for (size_t g = 1; g < guns->gunData.size(); ++g)
        EXPECT_GT(guns->gunData[g].Price, guns->gunData[g - 1].Price) << "gun " << g + 1;
    // A colour is a treat, not a purchase to save for: less than the second bike.
    for (const ColorData& s : smokes->colorsData) EXPECT_LT(s.price, cars->cars[1].price);
    // The first jet and gun are within reach of one level's pay once they unlock.
    EXPECT_LE(jets->jetData[0].price, pay[4].twoStars);
    EXPECT_LE(guns->gunData[0].Price, pay[5].twoStars);
}

}  // namespace
