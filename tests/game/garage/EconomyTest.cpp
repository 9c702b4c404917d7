// The shipped prices against what region 1 pays: a player who wins its levels with two or three
// stars can buy the second bike after about five levels and the best one only near the end of the
// region, and dearer items cost more.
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
    // The first level after which the savings (starting wallet 100) reach `price`, or 0 when the
    // region's ten levels are not enough. `share3` of the wins have three stars.
    int LevelToAfford(int price, double share3) const {
        double cash = 100;
        for (size_t l = 0; l < pay.size(); ++l) {
            cash += share3 * pay[l].threeStars + (1 - share3) * pay[l].twoStars;
            if (cash >= price) return static_cast<int>(l) + 1;
        }
        return 0;
    }

    engine::World world;
    std::shared_ptr<CarsData> cars;
    std::shared_ptr<JetsData> jets;
    std::shared_ptr<GunsData> guns;
    std::shared_ptr<SmokeColorsData> smokes;
    std::vector<LevelPay> pay;
};

TEST_F(Economy, TheSecondBikeComesAfterAboutFiveLevelsAndTheBestNearTheEnd) {
    int second = cars->cars[1].price, best = cars->cars.back().price;
    int mixed = LevelToAfford(second, 0.5);
    EXPECT_GE(mixed, 4);
    EXPECT_LE(mixed, 6);
    EXPECT_GE(LevelToAfford(second, 1.0), 3) << "not a gift even with three stars everywhere";
    EXPECT_NE(LevelToAfford(second, 0.0), 0) << "two stars everywhere still gets there";
    // The best bike, saving everything: only in the last levels, even with three stars.
    EXPECT_GE(LevelToAfford(best, 1.0), 8);
    int bestMixed = LevelToAfford(best, 0.5);
    EXPECT_TRUE(bestMixed == 0 || bestMixed >= 9) << bestMixed;
    RecordProperty("second_bike_after_level", mixed);
    RecordProperty("best_bike_after_level_three_stars", LevelToAfford(best, 1.0));
}

TEST_F(Economy, DearerItemsCostMoreAndSmokesStayCheap) {
    for (size_t b = 1; b < cars->cars.size(); ++b) {
        EXPECT_GT(cars->cars[b].price, cars->cars[b - 1].price) << "bike " << b;
        EXPECT_GT(cars->cars[b].Speed, cars->cars[b - 1].Speed) << "bike " << b;
    }
    for (size_t j = 1; j < jets->jetData.size(); ++j)
        EXPECT_GT(jets->jetData[j].price, jets->jetData[j - 1].price) << "jet " << j + 1;
    for (size_t g = 1; g < guns->gunData.size(); ++g)
        EXPECT_GT(guns->gunData[g].Price, guns->gunData[g - 1].Price) << "gun " << g + 1;
    // A colour is a treat, not a purchase to save for: less than half the second bike.
    for (const ColorData& s : smokes->colorsData) EXPECT_LT(s.price, cars->cars[1].price / 2);
    // The first jet and gun are within reach of one level's pay once they unlock.
    EXPECT_LE(jets->jetData[0].price, pay[4].twoStars);
    EXPECT_LE(guns->gunData[0].Price, pay[5].twoStars);
}

}  // namespace
