// Level descriptions that are wrong in one way each: the error names the file and the level and
// says what is wrong; the tool then exits with 2 and writes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "apps/tools/levelgen/LevelGen.h"
#include "apps/tools/levelgen/LevelParser.h"
#include "apps/tools/levelgen/Track.h"
#include "engine/core/Limits.h"
#include "game/riders/RideFile.h"
#include "tests/support/ScratchDir.h"

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// A small sound level: 300 m of road, 16 m wide.
Json GoodLevel(int number = 3) {
    // The tests lean on these numbers. The segments add up to 300 m and the end at 260 leaves 40 m
    // beyond it, where the parser asks for 20. The hazard at side 6, 3 m wide, reaches from 4.5 to
    // 7.5, just inside the half width of 8. The ramp covers sides -1.5 to 1.5, so the cars at -3
    // and 3 pass it. The patch swaps in the wanted level number, since a file's number must match
    // its place in the region.
    return Json::parse(R"({
      "level": 3, "carsToEliminate": 1, "twoStarTime": 30, "health": 10, "width": 16,
      "track": [{"length": 100}, {"length": 100, "curve": 30, "surface": "grass"},
                {"length": 100, "slope": 4, "surface": "sand"}],
      "start": [5, 0], "end": 260,
      "ramps": [{"at": [120, 0], "width": 3}],
      "hazards": [{"at": [150, 6], "width": 3, "length": 8}],
      "savePoints": [100], "pickups": [[80, 0]],
      "cars": [{"at": [40, -3], "pace": 15},
               {"at": [60, 3], "pace": 14, "path": [[60, 3], [140, 3], [220, -3]]}]
    })")
        .patch(Json::parse(R"([{"op": "replace", "path": "/level", "value": )" +
                           std::to_string(number) + "}]"));
}

// The level goes through its text form, so the parser sees what it would read from a file. The
// file name and the number 3 are fixed here and reappear in the prefix that every error must
// carry. It also holds the parser to one rule: it returns true exactly when it reports no errors.
std::vector<std::string> Errors(const Json& level) {
    std::vector<std::string> errors;
    LevelDescription out;
    bool ok = ParseLevel(level.dump(), "levels/r/level03.json", 3, out, errors);
    EXPECT_EQ(ok, errors.empty());
    return errors;
}

TEST(LevelParser, AChaseHasARivalAndNoCars) {
    Json j = GoodLevel();
    // Both car fields have to go, because a level with a chase is refused while it still lists
    // cars.
    j.erase("cars");
    j.erase("carsToEliminate");
    j["chase"] = Json::parse(R"({"ride": "region9_level03"})");
    std::vector<std::string> errors;
    LevelDescription level;
    ASSERT_TRUE(ParseLevel(j.dump(), "f.json", 3, level, errors))
        << (errors.empty() ? "" : errors[0]);
    ASSERT_TRUE(level.chase);
    EXPECT_EQ(level.chase->ride, "region9_level03");
    EXPECT_EQ(level.chase->rivalStart.along, 5);  // beside the bike's start
    EXPECT_EQ(level.chase->rivalStart.side, 3);
    // No cars to eliminate, and the objective speaks of the rival instead of a car count.
    EXPECT_EQ(level.carsToEliminate, 0);
    EXPECT_EQ(level.objective, "Reach the finish before the rival.");
}

TEST(LevelParser, SoundLevelReadsWithItsDefaults) {
    std::vector<std::string> errors;
    LevelDescription level;
    ASSERT_TRUE(ParseLevel(GoodLevel().dump(), "f.json", 3, level, errors))
        << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(level.number, 3);
    EXPECT_EQ(level.threeStarTime, 30);  // defaults to the two-star time
    // The text is built from carsToEliminate, which is 1 in the sound level.
    EXPECT_EQ(level.objective, "Hit 1 car(s) before reaching the end point.");
    ASSERT_EQ(level.track.size(), 3u);
    EXPECT_EQ(level.track[1].surface, Surface::Grass);
    EXPECT_EQ(level.track[1].curve, 30);
    EXPECT_EQ(level.cars[1].path.size(), 3u);
    EXPECT_EQ(level.endPose.along, 272);  // 12 m past the end point
}

// One way to spoil the sound level. The message is a part of the expected error, not the whole of
// it, and the first field only labels failures.
struct BadCase {
    const char* what;
    std::function<void(Json&)> spoil;
    const char* message;
};

TEST(LevelParser, EachFaultIsNamedWithFileAndLevel) {
    // Each entry should break one rule and leave the others intact, so that the message tested is
    // the one for that rule. The whole numbers beyond an int are picked to look harmless if cut to
    // 32 bits: 4294967297 would become 1 and 1099511627776 would become 0, so a parser that
    // wrapped them could report the wrong value or none.
    const BadCase cases[] = {
        {"missing star time", [](Json& j) { j.erase("twoStarTime"); },
         "missing field \"twoStarTime\""},
        {"missing cars", [](Json& j) { j.erase("cars"); }, "missing field \"cars\""},
        {"missing car pace", [](Json& j) { j["cars"][0].erase("pace"); },
         "car 1: missing field \"pace\""},
        {"car path of one point", [](Json& j) { j["cars"][1]["path"] = Json::parse("[[60, 3]]"); },
         "car 2: path has 1 point(s); a car path needs at least two"},
        {"car path of none", [](Json& j) { j["cars"][1]["path"] = Json::array(); },
         "car 2: path has 0 point(s)"},
        {"hazard beside the road",
         [](Json& j) {
             // Here the hazard's centre itself is beyond the half width of 8 m.
             j["hazards"][0]["at"] = {150, 9};
         },
         "hazard 1 at [150, 9] lies outside the track (the road's half width there is 8 m)"},
        {"hazard over the edge",
         [](Json& j) {
             // The centre at 7 is still on the road, but half of the 3 m width takes the edge to
             // 8.5, past 8. This shows that the hazard's width is counted and not just its centre.
             j["hazards"][0]["at"] = {150, 7};
         },
         "hazard 1 at [150, 7] lies outside the track"},
        {"hazard past the end",
         [](Json& j) {
             j["hazards"][0]["at"] = {310, 0};
         },
         "hazard 1 at [310, 0] lies outside the track (the track is 300 m long)"},
        {"zero star time", [](Json& j) { j["twoStarTime"] = 0; },
         "twoStarTime must be above 0 seconds (got 0)"},
        {"negative star time", [](Json& j) { j["twoStarTime"] = -4; },
         "twoStarTime must be above 0 seconds (got -4)"},
        {"zero three-star time", [](Json& j) { j["threeStarTime"] = 0; },
         "threeStarTime must be above 0 seconds"},
        {"typo", [](Json& j) { j["cars"][0]["pase"] = 3; },
         "car 1: unknown field \"pase\" (did you mean \"pace\"?)"},
        {"wrong type", [](Json& j) { j["health"] = "ten"; }, "field \"health\" must be a number"},
        {"bad point", [](Json& j) { j["start"] = {5}; },
         "field \"start\" must be a point [along, side]"},
        // A road the generator would sample metre by metre until memory runs out.
        {"huge segment", [](Json& j) { j["track"][0]["length"] = 66666666220.0; },
         "track segment 1: length 6.66667e+10 m is beyond 5000 m"},
        {"huge track",
         [](Json& j) {
             // Each added segment stays under the 5000 m limit for one segment, so only the total
             // trips: 300 + 6 x 4000 = 24300.
             for (int i = 0; i < 6; ++i) j["track"].push_back(Json::parse(R"({"length": 4000})"));
         },
         "the track is 24300 m long, beyond 20000 m"},
        {"unknown surface", [](Json& j) { j["track"][0]["surface"] = "ice"; },
         "track segment 1: surface \"ice\" is none of dirt, grass, sand"},
        {"level number", [](Json& j) { j["level"] = 4; },
         "the file says level 4 but the region lists it as level 3"},
        {"car lane into a hazard",
         [](Json& j) {
             // Side 5 falls within the hazard's 4.5 to 7.5, and the car starts at 40, before the
             // hazard at 150.
             j["cars"][0]["at"] = {40, 5};
         },
         "car 1: its lane runs into hazard 1"},
        {"racing line through a hazard",
         [](Json& j) {
             // Moved to the middle of the road, in line with the bike's start at side 0.
             j["hazards"][0]["at"] = {150, 0};
         },
         "hazard 1 lies on the bike's racing line"},
        {"no run-out", [](Json& j) { j["end"] = 290; }, "20 m of road beyond it"},
        {"too many to eliminate", [](Json& j) { j["carsToEliminate"] = 3; },
         "carsToEliminate 3 must lie between 1 and the number of cars (2)"},
        {"zero pace", [](Json& j) { j["cars"][1]["pace"] = 0; }, "car 2: pace 0 m/s"},
        {"car lane over a ramp",
         [](Json& j) {
             // Side -1 falls within the ramp's -1.5 to 1.5, and the ramp at 120 lies ahead of the
             // car.
             j["cars"][0]["at"] = {40, -1};
         },
         "car 1: its lane runs over ramp 1"},
        {"swerve", [](Json& j) { j["cars"][1]["path"] = Json::parse("[[60, 3], [100, -3]]"); },
         "car 2: its path swerves 6 m across in 40 m (points 1 and 2)"},
        {"path backwards",
         [](Json& j) { j["cars"][1]["path"] = Json::parse("[[60, 3], [50, 3]]"); },
         "car 2: path point 2 does not lie further along than the one before"},
        {"extra object not an object", [](Json& j) { j["objects"] = Json::parse("[3]"); },
         "object 1: must be an object"},
        {"extra object off the road",
         [](Json& j) { j["objects"] = Json::parse(R"([{"name": "Sign", "at": [120, 9]}])"); },
         "object 1 at [120, 9] lies outside the track"},
        {"extra object past the end",
         [](Json& j) { j["objects"] = Json::parse(R"([{"name": "Sign", "at": 400}])"); },
         "object 1 at [400, 0] lies outside the track (the track is 300 m long)"},
        {"extra object placed twice",
         [](Json& j) {
             // Two placements for one object would leave it unclear which one counts, so the
             // parser refuses the pair instead of choosing.
             j["objects"] = Json::parse(R"([{"name": "Sign", "at": 10, "position": [0, 0, 0]}])");
         },
         "object 1: give either \"at\" or \"position\", not both"},
        {"extra object with a level's name",
         [](Json& j) { j["objects"] = Json::parse(R"([{"name": "Road"}])"); },
         "object 1: the name \"Road\" is one the level's own"},
        {"extra objects of one name",
         [](Json& j) { j["objects"] = Json::parse(R"([{"name": "A"}, {"name": "A"}])"); },
         "object 2: a second object named \"A\""},
        {"extra object without a name",
         [](Json& j) { j["objects"] = Json::parse(R"([{"components": []}])"); },
         "object 1: needs a \"name\""},
        {"chase with cars", [](Json& j) { j["chase"] = Json::parse(R"({"ride": "r1"})"); },
         "a chase level has a rival instead of racing cars"},
        {"chase ride in a folder",
         [](Json& j) {
             // The ride is a bare name that gets looked up in content/rides, so a path leading out
             // of that folder is refused. The cars are erased to keep the ride name the only
             // fault.
             j["chase"] = Json::parse(R"({"ride": "../r1"})");
             j.erase("cars");
             j.erase("carsToEliminate");
         },
         "chase: ride must name a file of content/rides"},
        // Numbers the game could not hold: never wrapped, never written.
        {"level beyond an int", [](Json& j) { j["level"] = 4294967297ll; },
         "field \"level\" must be a whole number from -2147483648 to 2147483647 (got 4294967297)"},
        {"level far beyond an int", [](Json& j) { j["level"] = 1099511627776ll; },
         "(got 1099511627776)"},
        {"cars beyond an int", [](Json& j) { j["carsToEliminate"] = 4294967297ll; },
         "field \"carsToEliminate\" must be a whole number"},
        {"look beyond an int", [](Json& j) { j["cars"][0]["look"] = 18446744073709551615ull; },
         "car 1: field \"look\" must be a whole number"},
        {"star time beyond a float", [](Json& j) { j["twoStarTime"] = 1e300; },
         "field \"twoStarTime\" is 1e+300, beyond the range of the game's numbers"},
        {"health beyond a float", [](Json& j) { j["health"] = 1e39; }, "field \"health\" is 1e+39"},
        {"point beyond a float",
         [](Json& j) {
             // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so the
             // JSON itself reads well and the range check on points has to catch it.
             j["start"] = {1e39, 0};
         },
         "field \"start\" must be a point [along, side]"},
        {"more cars than a level races",
         [](Json& j) {
             // The car is copied before the list is replaced, as the original is gone afterwards.
             // All 33 copies stand on one spot; only the message about their number is looked for.
             Json car = j["cars"][0];
             j["cars"] = Json::array();
             for (int i = 0; i < 33; ++i) j["cars"].push_back(car);
         },
         "33 racing cars, more than the 32 a level may race"},
        {"chase without a ride",
         [](Json& j) {
             // A valid rivalStart shows that the ride is required even when the rest of the chase
             // is given.
             j["chase"] = Json::parse(R"({"rivalStart": [5, 3]})");
             j.erase("cars");
             j.erase("carsToEliminate");
         },
         "chase: missing field \"ride\""},
    };
    for (const BadCase& c : cases) {
        // A fresh level for each case, so that one case's damage does not carry over into the
        // next.
        Json level = GoodLevel();
        c.spoil(level);
        std::vector<std::string> errors = Errors(level);
        // Stops the test here because the last check of the loop reads errors[0].
        ASSERT_FALSE(errors.empty()) << c.what << ": accepted";
        bool found = false;
        for (const std::string& e : errors) {
            // Searching backwards from position 0 can only match at the very start, so this tests
            // for a prefix. It applies to every error, not only to the expected one.
            EXPECT_EQ(e.rfind("levels/r/level03.json: level 3: ", 0), 0u) << c.what << ": " << e;
            // One matching error is enough, since a single fault may well set off further
            // complaints.
            found = found || e.find(c.message) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.what << ": got \"" << errors[0] << "\"";
    }
}

// A level's extra objects land among its children as written; one with `at` stands on the road
// there, facing along the track.
TEST(LevelParser, ExtraObjectsArePlacedOnTheTrack) {
    // Level 1, because the region file below lists this level first and levels are numbered by
    // their place in that list.
    Json level = GoodLevel(1);
    level["objects"] = Json::parse(R"([
      {"name": "Sign", "at": [50, 2], "components": [{"type": "BoxCollider", "isTrigger": true}]},
      {"name": "Loose", "position": [1, 2, 3]}])");
    std::string dir = ::testing::TempDir() + "extra-objects-" + std::to_string(::getpid());
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // generator reads it.
    std::ofstream(dir + "/region.json") << R"({"scene": "R", "levels": ["a.json"]})";
    std::ofstream(dir + "/a.json") << level.dump();
    std::string text, errors;
    ASSERT_TRUE(GenerateSceneText(dir + "/region.json", text, errors)) << errors;
    // The scene text is already in memory, so the directory can go before the checks that might
    // end the test early.
    fs::remove_all(dir);
    Json scene = Json::parse(text);
    // These pointers refer into the parsed scene, which must stay alive and unchanged until the
    // last check.
    const Json* level1 = nullptr;
    for (const Json& o : scene["objects"])
        if (o.value("name", "") == "Levels")
            for (const Json& c : o["children"])
                if (c.value("name", "") == "Level1") level1 = &c;
    ASSERT_NE(level1, nullptr);
    const Json *sign = nullptr, *loose = nullptr;
    for (const Json& c : (*level1)["children"]) {
        if (c.value("name", "") == "Sign") sign = &c;
        if (c.value("name", "") == "Loose") loose = &c;
    }
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(loose, nullptr);
    // The track position is turned into a world position and must not remain in the scene beside
    // it.
    EXPECT_FALSE(sign->contains("at"));
    // The first 100 m run straight ahead (+z) from the origin: 50 m along, 2 m to the right (+x).
    EXPECT_EQ((*sign)["position"], Json::parse("[2, 0, 50]"));
    EXPECT_EQ((*sign)["components"][0]["type"], "BoxCollider");
    // An object given by position passes through with its numbers untouched.
    EXPECT_EQ((*loose)["position"], Json::parse("[1, 2, 3]"));
}

// A region's car paints go to its cars in turn, each a RacingCarBody paint beside the car's look;
// a paint out of range is refused with its place named.
TEST(LevelParser, RegionPaintsItsCarsInTurn) {
    std::string dir = ::testing::TempDir() + "car-paints-" + std::to_string(::getpid());
    fs::create_directories(dir);
    std::ofstream(dir + "/a.json") << GoodLevel(1).dump();
    // Rewrites the region file with the given paints on each call, while the level file stays the
    // same.
    auto generate = [&](const char* paints, std::string& text, std::string& errors) {
        std::ofstream(dir + "/region.json")
            << R"({"scene": "R", "levels": ["a.json"], "carPrefabs": ["Car"], "carPaints": )"
            << paints << "}";
        return GenerateSceneText(dir + "/region.json", text, errors);
    };
    std::string text, errors;
    ASSERT_TRUE(generate("[[1, 0, 0], [0, 0, 1, 0.5]]", text, errors)) << errors;
    std::vector<Json> paints;
    // The walk goes down through the children and gathers paints in scene order, wherever the cars
    // hang. It is a std::function because a lambda held in an auto variable could not call itself
    // by name.
    std::function<void(const Json&)> walk = [&](const Json& o) {
        if (o.is_object() && o.value("prefab", "") == "Car")
            for (const Json& c : o["components"])
                if (c.value("type", "") == "RacingCarBody") paints.push_back(c["paint"]);
        if (o.is_object() && o.contains("children"))
            for (const Json& c : o["children"]) walk(c);
    };
    Json scene = Json::parse(text);
    for (const Json& o : scene["objects"]) walk(o);
    // The count is settled first, as the two lines below index into the list.
    ASSERT_EQ(paints.size(), 2u) << "both cars of the level painted";
    // With two paints the level's first car takes the second of them, and the next car wraps round
    // to the first.
    EXPECT_EQ(paints[0], Json::parse("[0, 0, 1, 0.5]")) << "level 1's first car takes turn 1";
    // The paint was given as three numbers; the fourth is filled in as 1.
    EXPECT_EQ(paints[1], Json::parse("[1, 0, 0, 1]"));

    // The 1.5 is above the range for a colour. The message counts paints from 1, so the faulty
    // second one is called 2.
    EXPECT_FALSE(generate("[[1, 0, 0], [0, 1.5, 0]]", text, errors));
    EXPECT_NE(errors.find("carPaints 2 must be a colour"), std::string::npos) << errors;
    fs::remove_all(dir);
}

TEST(LevelParser, BrokenJsonIsReportedNotThrown) {
    std::vector<std::string> errors;
    LevelDescription out;
    EXPECT_FALSE(ParseLevel("{\"level\": 3,", "f.json", 3, out, errors));
    ASSERT_EQ(errors.size(), 1u);
    // The text breaks off before it can be read as JSON, so the level number in the message comes
    // from the caller.
    EXPECT_NE(errors[0].find("f.json: level 3: not valid JSON"), std::string::npos);
    // A number beyond a double is reported the same way (the parser throws another kind for it).
    errors.clear();
    // 1e400 is beyond the largest double, about 1.8e308, so reading the number itself fails. The
    // 1e300 in the table of faults still fits a double and is caught later, by the range check.
    EXPECT_FALSE(ParseLevel(R"({"level": 3, "start": [1e400, 0]})", "f.json", 3, out, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("number overflow"), std::string::npos) << errors[0];
}

// Nesting deeper than the game's loaders take is refused before it is parsed (the JSON library
// copies by recursion: 30,000 levels overflowed the stack), in a level file and in the scene the
// generator would write, where a level's extra objects sit six levels below the top.
TEST(LevelParser, NestingTheGameWouldRefuseIsNeverWritten) {
    // Lists within lists with an empty one innermost: nested(3) is [[[]]].
    auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '[') +
               std::string(static_cast<size_t>(depth), ']');
    };
    std::vector<std::string> errors;
    LevelDescription out;
    // Joined as text, so that the test never builds, copies or frees such a deep JSON value
    // itself.
    std::string deep =
        R"({"level": 3, "objects": [{"name": "Deep", "extra": )" + nested(30000) + "}]}";
    EXPECT_FALSE(ParseLevel(deep, "f.json", 3, out, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("f.json: level 3: nested deeper than 256 levels at line 1, column"),
              std::string::npos)
        << errors[0];

    std::string dir = ::testing::TempDir() + "deep-objects-" + std::to_string(::getpid());
    fs::create_directories(dir);
    std::ofstream(dir + "/region.json") << R"({"scene": "R", "levels": ["a.json"]})";
    // The limit is 256. In the level file the list sits inside 5 containers, and in the scene,
    // below the Levels object and its level, inside 9. A depth of 247 gives 9 + 247 = 256 and is
    // written. 248 passes in the level file with 253 but makes 257 in the scene, so the second
    // check must refuse it. 252 already makes 257 in the level file.
    const struct {
        int depth;  // of the extra object's list value, inside the level file's 3
        bool written;
    } cases[] = {{247, true}, {248, false}, {252, false}};
    for (const auto& c : cases) {
        Json level = GoodLevel(1);
        std::string text = level.dump();
        // Inserted just before the closing brace of the dumped level, which makes the objects one
        // more field of it.
        text.insert(text.size() - 1, R"(, "objects": [{"name": "Deep", "components": [{"type":)"
                                     R"( "Gauge", "marks": )" +
                                         nested(c.depth) + "}]}]");
        std::ofstream(dir + "/a.json", std::ios::trunc) << text;
        std::string scene, why;
        EXPECT_EQ(GenerateSceneText(dir + "/region.json", scene, why), c.written)
            << c.depth << ": " << why;
        if (c.written) {
            // The scene is put through the engine's own nesting check, so the generator's limit
            // and the game's cannot drift apart unnoticed. An empty string means no complaint.
            EXPECT_EQ(engine::limits::CheckNesting(scene), "") << "the game loads what is written";
        } else {
            // A refused scene must leave no partial text that a caller could write out.
            EXPECT_TRUE(scene.empty());
            EXPECT_NE(why.find("nested deeper than 256 levels"), std::string::npos) << why;
        }
    }
    fs::remove_all(dir);
}

// A chase's rival stops where its ride ends: a ride that ends short of the finish gate (or is
// missing) would hand the player the win, and is refused naming the ride.
TEST(LevelParser, AChaseRideMustReachTheFinish) {
    // The directory copies the layout of the content, with rides beside levels, because the
    // generator is given only the region file's path and has to find the ride from there.
    fs::path content = fs::path(::testing::TempDir()) / ("chase-" + std::to_string(::getpid()));
    fs::create_directories(content / "levels/r");
    fs::create_directories(content / "rides");
    Json level = GoodLevel(1);
    level.erase("cars");
    level.erase("carsToEliminate");
    level["chase"] = Json::parse(R"({"ride": "rival"})");
    std::ofstream(content / "levels/r/a.json") << level.dump();
    std::ofstream(content / "levels/r/region.json") << R"({"scene": "R", "levels": ["a.json"]})";
    LevelDescription parsed;
    std::vector<std::string> lines;
    // Parsed here only to build the track, which turns a distance along the road into the world
    // position where a ride should end.
    ASSERT_TRUE(ParseLevel(level.dump(), "a.json", 1, parsed, lines));
    Track track(parsed);
    // The end point is at 260, but the shortfall is measured to the near side of the gate: a ride
    // ending at 250 is reported about 7.4 m short, not 10. That puts the near side at about 257.4,
    // which is why 257.6 is still accepted.
    const struct {
        const char* what;
        double endsAt;  // along the track; < 0: no ride file
        const char* says;
    } cases[] = {{"at the gate", 260, nullptr},
                 {"at the gate's near side", 257.6, nullptr},
                 {"ten metres short", 250, "the ride \"rival\" ends 7.4"},
                 {"standing at the start", 5, "m short of the finish gate"},
                 {"missing", -1, "rides/rival.ride: file not found"}};
    for (const auto& c : cases) {
        // Removes the previous case's ride; otherwise the last case would find one.
        fs::remove(content / "rides/rival.ride");
        if (c.endsAt >= 0) {
            Ride ride;
            ride.samples.resize(RideFile::kMinSamples);
            Vec3 at = track.Centre(c.endsAt).position;
            // Only the last sample is given a position, so the outcome depends on where the ride
            // ends and not on the way there.
            ride.samples.back().position = {static_cast<float>(at.x), static_cast<float>(at.y),
                                            static_cast<float>(at.z)};
            std::string error;
            ASSERT_TRUE(RideFile::Write(content / "rides/rival.ride", ride, error)) << error;
        }
        std::string text, errors;
        bool written = GenerateSceneText(content / "levels/r/region.json", text, errors);
        // A case without an expected message is one that must be accepted.
        EXPECT_EQ(written, c.says == nullptr) << c.what << ": " << errors;
        if (c.says) {
            EXPECT_NE(errors.find(c.says), std::string::npos) << c.what << ": " << errors;
        }
    }
    fs::remove_all(content);
}

// Every region's scene takes the shared objects of levels/race.json after its own, in their
// order; a region object of a shared one's name (or prefab) takes that one's place. A broken
// shared file is named.
TEST(LevelParser, RegionsShareTheRaceObjectsAndReplaceThemByName) {
    ScratchDir levels;
    levels.Write("r/a.json", GoodLevel(1).dump());
    levels.Write("r/region.json", R"({"scene": "R", "levels": ["a.json"], "objects": [
                   {"name": "Sun"}, {"name": "MiniMap", "layer": 3}]})");
    // Returns the object names in scene order, with the prefab standing in where an object has no
    // name. Errors are appended to the caller's string, and the names read so far are returned
    // even on failure.
    auto names = [&](std::string& errors) {
        RegionDescription region;
        std::vector<std::string> lines;
        std::vector<std::string> out;
        if (!ReadRegion(levels / "r/region.json", region, lines))
            for (const std::string& l : lines) errors += l + "\n";
        for (const Json& o : region.objects) out.push_back(o.value("name", o.value("prefab", "")));
        return out;
    };
    std::string errors;
    // The shared file is optional: without it the region has just its own objects.
    EXPECT_EQ(names(errors), (std::vector<std::string>{"Sun", "MiniMap"})) << "no shared file";
    // The shared MiniMap has only a prefab, and that matches the name of the region's own MiniMap,
    // so it is dropped. RaceManager is listed under its given name, GameManager, and the two
    // shared objects that remain follow the region's own in file order.
    levels.Write("race.json", R"({"objects": [{"prefab": "RaceManager", "name": "GameManager"},
                   {"prefab": "MiniMap"}, {"prefab": "RaceScreens"}]})");
    EXPECT_EQ(names(errors),
              (std::vector<std::string>{"Sun", "MiniMap", "GameManager", "RaceScreens"}))
        << errors;
    // Two faults in one file, an object with neither name nor prefab and a misspelt field. Both
    // must be reported, so reading may not stop at the first.
    levels.Write("race.json", R"({"objects": [{"layer": 2}], "object": []})");
    names(errors);
    EXPECT_NE(
        errors.find((levels / "race.json").string() + ": every shared object needs a \"name\""),
        std::string::npos)
        << errors;
    EXPECT_NE(errors.find("unknown field \"object\""), std::string::npos) << errors;
}

// A region in a scratch directory, run through the levelgen program itself.
class LevelGenTool : public ::testing::Test {
  protected:
    // Two sound levels, so that a test can spoil one and see whether the good one is still held
    // back.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("levelgen-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        Write("region.json", R"({"scene": "R", "levels": ["a.json", "b.json"]})");
        Write("a.json", GoodLevel(1).dump());
        Write("b.json", GoodLevel(2).dump());
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs the program with the region file and the scene to write, and collects its error output
    // through a file. A process that did not exit normally gives -1, so a crash cannot pass for
    // the exit code 2 that the tests expect of bad input.
    int Run(std::string& err) {
        std::string cmd = std::string(LEVELGEN_EXE) + " " + (dir_ / "region.json").string() + " " +
                          (dir_ / "R.scene.json").string() + " 2>" + (dir_ / "err.txt").string();
        int status = std::system(cmd.c_str());
        err = Read(dir_ / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir_;
};

TEST_F(LevelGenTool, WritesTheSceneItBuilds) {
    std::string err;
    ASSERT_EQ(Run(err), 0) << err;
    std::string text, errors;
    // The program's file is compared with the text the library makes in this process, so both must
    // come from the same generator code.
    ASSERT_TRUE(GenerateSceneText(dir_ / "region.json", text, errors)) << errors;
    EXPECT_EQ(Read(dir_ / "R.scene.json"), text);
    // No temporary file may stay beside the scene after a successful run.
    EXPECT_FALSE(fs::exists(dir_ / "R.scene.json.tmp"));
}

TEST_F(LevelGenTool, BadLevelExitsWithTwoAndLeavesTheOldSceneAlone) {
    // An earlier result to lose: the failing run must leave these bytes exactly as they are.
    Write("R.scene.json", "old scene");
    Json bad = GoodLevel(2);
    // Only the second level is bad, which shows that one fault holds back the whole region.
    bad["cars"][0]["path"] = Json::parse("[[40, -3]]");
    Write("b.json", bad.dump());
    std::string err;
    EXPECT_EQ(Run(err), 2);
    EXPECT_NE(err.find((dir_ / "b.json").string() + ": level 2: car 1: path has 1 point(s)"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("nothing written"), std::string::npos);
    EXPECT_EQ(Read(dir_ / "R.scene.json"), "old scene");
    EXPECT_FALSE(fs::exists(dir_ / "R.scene.json.tmp"));
}

TEST_F(LevelGenTool, MissingLevelFileIsNamed) {
    Write("region.json", R"({"scene": "R", "levels": ["a.json", "gone.json"]})");
    std::string err;
    EXPECT_EQ(Run(err), 2);
    // The file cannot be read, so the level number 2 is taken from its place in the region's list.
    EXPECT_NE(err.find("gone.json: level 2: cannot be read"), std::string::npos) << err;
    // The good first level alone must not produce a scene.
    EXPECT_FALSE(fs::exists(dir_ / "R.scene.json"));
}

// The regions are the numbered directories that hold a region file, in number order; anything
// else in the levels directory is not a region.
TEST(Regions, AreTheNumberedDirectoriesWithARegionFile) {
    ScratchDir levels;
    // region10 is written first and would also sort before region2 as text, so the expected order
    // proves that numbers are compared. region02 is refused for its leading zero and would
    // otherwise be a second directory for region 2.
    for (const char* dir : {"region10", "region2", "region1", "region02", "regionx", "region"})
        levels.Write(std::string(dir) + "/region.json", "{}");
    levels.Write("region3/level01.json", "{}");  // no region file
    levels.Write("region4.json", "{}");
    EXPECT_EQ(RegionNumbers(levels.Path()), (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(RegionFile(levels.Path(), 2), levels / "region2/region.json");
    // A levels directory that does not exist gives an empty list instead of throwing, which leaves
    // the caller to report it.
    EXPECT_TRUE(RegionNumbers(levels / "missing").empty());
    // Tied to the content itself: adding or removing a region there means changing this list.
    EXPECT_EQ(RegionNumbers(DIRTBIKE_CONTENT_DIR "/levels"), (std::vector<int>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace levelgen
