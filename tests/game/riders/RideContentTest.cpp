// Rides as scene content: a scene names its ride ("ride:NAME") and the recorder starts with its
// samples; a damaged ride fails the scene's load with the file named. The rival's prefab is the
// player's bike with the rival's controller, tuned the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneLoader.h"
#include "game/riders/PathRecorder.h"
#include "game/riders/RideFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Loads scenes against a throwaway content folder that holds one readable ride and two that a load
// must refuse. SetUp writes the rides and points the shared content root at the folder, Load wraps
// a ride reference in a one-object scene, and the tests look at the outcome through the result and
// PathRecorder::instance. The root outlives a test, so TearDown puts the real one back before the
// folder goes.
class RideContent : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        dir = fs::temp_directory_path() / ("ride_content_" + std::to_string(::getpid()));
        fs::create_directories(dir / "rides");
        Content::SetRoot(dir);
        // Cleared so that a recorder found after the load came from this test's scene and not from
        // an earlier one.
        PathRecorder::instance = nullptr;
        Ride ride;
        ride.samples.resize(RideFile::kMinSamples);
        // One value set in sample 3 tells samples read from the file apart from a list merely
        // resized to the same length.
        ride.samples[3].accel = 0.75f;
        std::string error;
        ASSERT_TRUE(RideFile::Write(dir / "rides" / "good.ride", ride, error)) << error;
        std::vector<uint8_t> bytes = RideFile::Encode(ride);
        // The header still states the full count, so the file now ends inside its last sample.
        bytes.resize(bytes.size() - 30);
        std::ofstream(dir / "rides" / "cut.ride", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // Changed after the other two rides were made. Write accepts this one because the file
        // itself is well formed; the step length is refused when the scene loads.
        ride.stepLength = 0.01f;
        ASSERT_TRUE(RideFile::Write(dir / "rides" / "fast.ride", ride, error)) << error;
    }
    void TearDown() override {
        Content::SetRoot(DIRTBIKE_CONTENT_DIR);
        fs::remove_all(dir);
    }
    LoadResult Load(const std::string& ride) {
        std::string text = R"({"objects": [{"name": "Rival", "components": [
            {"type": "PathRecorder", "ride": ")" +
                           ride + R"("}]}]})";
        return SceneLoader::LoadText(text, "content/scenes/Chase.scene.json", *scene);
    }
    fs::path dir;
    World world;
    // Must stay below world: members are initialised in the order they are declared, and this
    // initialiser calls into world.
    Scene* scene = world.CreateScene("Chase", 0);
};

}  // namespace

TEST_F(RideContent, TheRecorderStartsWithTheNamedRide) {
    LoadResult r = Load("ride:good");
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0].ToString());
    ASSERT_NE(PathRecorder::instance.get(), nullptr);
    ASSERT_EQ(PathRecorder::instance->mechanics.size(), RideFile::kMinSamples);
    EXPECT_EQ(PathRecorder::instance->mechanics[3].accel, 0.75f);
    EXPECT_EQ(PathRecorder::instance->index, 0);
}

TEST_F(RideContent, ABadRideFailsTheSceneNamingTheFile) {
    struct Case {
        const char* ride;
        const char* message;
    };
    // The last case must be refused for the form of its name; a "file not found" message would not
    // satisfy it.
    for (const Case& c : {Case{"ride:cut", "rides/cut.ride: truncated"},
                          Case{"ride:missing", "rides/missing.ride: file not found"},
                          Case{"ride:fast", "recorded with a 0.0100 s physics step"},
                          Case{"ride:../good", "not a ride name"}}) {
        LoadResult r = Load(c.ride);
        EXPECT_FALSE(r.ok) << c.ride;
        std::string all;
        for (const ContentError& e : r.errors) all += e.ToString() + "\n";
        EXPECT_NE(all.find(c.message), std::string::npos) << c.ride << ":\n" << all;
    }
}

namespace {

Json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return Json::parse(in);
}

// Gives the first component of that type, or null when there is none. The pointer reaches into the
// object passed in, which must outlive it and must have a "components" entry.
const Json* ComponentOf(const Json& object, const std::string& type) {
    for (const Json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// References into the player's bike, as they read in the rival's.
Json Renamed(Json v) {
    if (v.is_object()) {
        for (auto& [k, x] : v.items()) {
            // Matches the root itself or a path below it: "Bike/Seat" drops its first 4 characters
            // and becomes "RivalBike/Seat", while "BikeStand" stays as it is. The string check
            // comes first because get would throw on another type.
            if (k == "ref" && x.is_string() &&
                (x == "Bike" || x.get<std::string>().rfind("Bike/", 0) == 0))
                x = "RivalBike" + x.get<std::string>().substr(4);
            else
                x = Renamed(x);
        }
    } else if (v.is_array()) {
        for (auto& x : v) x = Renamed(x);
    }
    return v;
}

}  // namespace

// The prefab is made by scripts/make-rival-prefab; run it again when this fails.
TEST(RivalBikePrefab, IsThePlayersBikeTunedTheSame) {
    fs::path prefabs = fs::path(DIRTBIKE_CONTENT_DIR) / "prefabs";
    Json bike = ReadJson(prefabs / "Bike.prefab.json");
    Json rival = ReadJson(prefabs / "RivalBike.prefab.json");
    EXPECT_EQ(rival.value("tag", ""), "Enemy");
    const Json* player = ComponentOf(bike, "BikeControl");
    const Json* ai = ComponentOf(rival, "BikeControlAI");
    ASSERT_TRUE(player && ai);
    EXPECT_TRUE(ComponentOf(rival, "PathRecorder"));
    // Walks the player's fields, so a setting added to the player must reach the rival too, while
    // a field that the rival alone has is not compared. The skipped fields may differ or be
    // absent.
    for (auto& [field, value] : player->items()) {
        if (field == "type" || field == "SoundsObj" || field == "endCam" || field == "speedEffect")
            continue;
        ASSERT_TRUE(ai->contains(field)) << field << " missing on the rival";
        EXPECT_EQ((*ai)[field], Renamed(value)) << field << " differs on the rival";
    }
    for (const char* type : {"Rigidbody", "BoxCollider"}) {
        ASSERT_TRUE(ComponentOf(bike, type) && ComponentOf(rival, type)) << type;
        EXPECT_EQ(*ComponentOf(rival, type), *ComponentOf(bike, type)) << type;
    }
}
