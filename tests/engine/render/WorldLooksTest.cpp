// The data a scene's look is made of: the Atmosphere's and the land's limits as the loader holds
// them, and the land's relief against the road it was laid around.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Mesh.h"
#include "engine/render/Relief.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

// Loads a scene with one object carrying `component` and returns its errors, one a line.
std::string LoadErrors(const std::string& component) {
    ScratchDir dir;
    Content::SetRoot(dir.Path());
    dir.Write("scenes/Look.scene.json",
              R"({"objects": [{"name": "Air", "components": [)" + component + "]}]}");
    World world;
    Scene* scene = world.CreateScene("Look");
    LoadResult r = SceneLoader::LoadScene("Look", *scene);
    std::string out;
    for (const ContentError& e : r.errors) out += e.field + ": " + e.message + "\n";
    return out;
}

}  // namespace

TEST(WorldLooks, OutOfRangeLookValuesAreRefusedWithTheFieldNamed) {
    struct Case {
        std::string component, error;
    } cases[] = {
        {R"({"type": "Atmosphere", "fogStart": 50, "fogEnd": 700})", ""},
        {R"({"type": "Atmosphere", "skyZenith": [0.2, 1.4, 0.8, 1]})",
         "Atmosphere.skyZenith: a colour channel 1.4 is out of range (0 to 1)\n"},
        {R"({"type": "Atmosphere", "foliageColor": [0.2, -0.1, 0.2, 1]})",
         "Atmosphere.foliageColor: a colour channel -0.1 is out of range (0 to 1)\n"},
        {R"({"type": "Atmosphere", "ambientIntensity": 3})",
         "Atmosphere.ambientIntensity: 3 is out of range (0 to 2)\n"},
        {R"({"type": "Atmosphere", "fogStart": 500, "fogEnd": 200})",
         "Atmosphere.fogEnd: must lie beyond fogStart\n"},
        {R"({"type": "Atmosphere", "fogStart": -5})",
         "Atmosphere.fogStart: -5 is out of range (0 to 20000)\n"},
        {R"({"type": "Atmosphere", "weather": "Rain", "weatherStrength": 0.8,
             "lampsBelowSunHeight": 25})",
         ""},
        {R"({"type": "Atmosphere", "weather": "Snow"})", "Atmosphere.weather"},
        {R"({"type": "Atmosphere", "weatherStrength": 1.5})",
         "Atmosphere.weatherStrength: 1.5 is out of range (0 to 1)\n"},
        {R"({"type": "Atmosphere", "lampsBelowSunHeight": 120})",
         "Atmosphere.lampsBelowSunHeight: 120 is out of range (-90 to 90)\n"},
        {R"({"type": "Terrain", "height": 500})", "Terrain.height: out of range (0 to 200 m)\n"},
        {R"({"type": "Terrain", "road": [[0, 0, 0], [0, 0, 10]], "roadHalfWidth": [7]})",
         "Terrain.roadHalfWidth: needs one value per point of \"road\"\n"},
        {R"({"type": "PropField", "props": [{"kind": "Tree", "scale": [1, 0, 1]}]})",
         "PropField.props[0].scale: each size must be above 0 and at most 100\n"},
        {R"({"type": "PropField", "props": [{"kind": "Spaceship"}]})", "PropField.props"},
    };
    for (const Case& c : cases) {
        std::string errors = LoadErrors(c.component);
        if (c.error.empty())
            EXPECT_EQ(errors, "") << c.component;
        else
            EXPECT_NE(errors.find(c.error), std::string::npos) << c.component << "\n" << errors;
    }
}

// Lamps come on as the sun goes down: below the height the region gives, never in full day.
TEST(WorldLooks, LampsAreLitWhileTheSunStandsLow) {
    Atmosphere air;  // lamps below 10 degrees
    auto sunAt = [](float degrees) {
        float a = degrees * Mathf::Deg2Rad;
        return Vector3(0, -std::sin(a), std::cos(a));  // the way its light travels
    };
    const struct {
        float sunHeight, lampsBelow;
        bool lit;
    } cases[] = {{50, 10, false}, {12, 10, false}, {8, 10, true},  {-20, 10, true},
                 {50, 60, true},  {8, -5, false},  {-10, -5, true}};
    for (const auto& c : cases) {
        air.lampsBelowSunHeight = c.lampsBelow;
        EXPECT_EQ(air.LampsLit(sunAt(c.sunHeight)), c.lit)
            << "sun " << c.sunHeight << ", lamps below " << c.lampsBelow;
    }
}

// A mesh file is read as any asset, and one whose lists do not fit together is refused with the
// file and the list named, rather than drawn with triangles missing.
TEST(WorldLooks, AMeshFileWhoseTrianglesDoNotFitIsRefusedNamingTheList) {
    const std::string three = R"("vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]])";
    const struct {
        std::string fields, error;
    } cases[] = {
        {three + R"(, "triangles": [0, 1, 2])", ""},
        {three + R"(, "triangles": [0, 1, 5])",
         "Mesh.triangles: triangles[2] = 5 is not one of the 3 vertices"},
        {three + R"(, "triangles": [0, 1])",
         "Mesh.triangles: 2 triangle indices, not a multiple of three"},
        {three + R"(, "triangles": [0, 1, 2], "colors": [[1, 0, 0, 1]])",
         "Mesh.colors: 1 colours for 3 vertices"},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        Content::SetRoot(dir.Path());
        dir.Write("assets/Ramp.json", R"({"type": "Mesh", )" + c.fields + "}");
        World world;
        ContentErrors::Clear();
        std::shared_ptr<Mesh> mesh = Assets::Load<Mesh>("Ramp.json");
        std::string errors;
        for (const ContentError& e : ContentErrors::All()) errors += e.ToString() + "\n";
        if (c.error.empty()) {
            EXPECT_NE(mesh, nullptr) << errors;
            continue;
        }
        EXPECT_EQ(mesh, nullptr) << c.fields;
        EXPECT_NE(errors.find("Ramp.json: " + c.error), std::string::npos) << errors;
    }
    ContentErrors::Clear();
}

TEST(WorldLooks, LandMeetsTheRoadAndRisesAndFallsFurtherOut) {
    // A straight road 400 m long climbing 20 m, 7 m either side of its centre.
    std::vector<Vector3> road;
    for (int i = 0; i <= 40; ++i) road.push_back({0, i * 0.5f, i * 10.f});
    Relief land(road, std::vector<float>(road.size(), 7.f), 14.f, 3);
    for (float z : {0.f, 125.f, 390.f}) {
        float roadY = z * 0.05f;
        // Just under the road's surface across the road and its edges.
        for (float x : {-7.5f, 0.f, 7.5f})
            EXPECT_NEAR(land.HeightAt(x, z), roadY - Relief::kSink, 1e-3f) << x << ", " << z;
        EXPECT_NEAR(land.EdgeDistance(10.f, z), 3.f, 1e-3f);
    }
    // Out in the country the land has relief: hills above the road and hollows below it.
    float highest = -1e9f, lowest = 1e9f;
    for (float x = 80; x < 600; x += 20)
        for (float z = 0; z < 400; z += 20) {
            float rel = land.HeightAt(x, z) - z * 0.05f;
            highest = std::max(highest, rel);
            lowest = std::min(lowest, rel);
        }
    EXPECT_GT(highest, 3.f);
    EXPECT_LT(lowest, -3.f);
    // The same road and seed give the same land; another seed other land.
    Relief again(road, std::vector<float>(road.size(), 7.f), 14.f, 3);
    Relief other(road, std::vector<float>(road.size(), 7.f), 14.f, 4);
    EXPECT_EQ(land.HeightAt(200, 200), again.HeightAt(200, 200));
    EXPECT_NE(land.HeightAt(200, 200), other.HeightAt(200, 200));
}
