// Every parsing case of the public JSON test suite fed to every content loader: a parsed document
// or an error naming the file (and, for text that does not parse, the position). Never a crash,
// an escaping exception or a hang; nesting deep enough to exhaust the parser's stack is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "TestTypes.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;

namespace {

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(JsonSuite, EveryCaseLoadsOrGivesACleanError) {
    std::filesystem::path dir = std::filesystem::path(DIRTBIKE_JSON_SUITE_DIR) / "test_parsing";
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no JSON test suite at " << dir;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 100u);

    TempContent content;
    World world;
    Scene* scene = world.CreateScene("Suite");
    int parsedY = 0;
    for (const auto& file : files) {
        std::string name = file.filename().string();
        char kind = name[0];
        std::string text = Slurp(file);
        content.Write("scenes/Case.scene.json", text);
        content.Write("prefabs/Case.prefab.json", text);
        content.Write("assets/Case.json", text);
        content.Write("build.json", text);
        Assets::ClearCache();
        Prefabs::ClearCache();
        ContentErrors::Clear();

        LoadResult r = SceneLoader::LoadScene("Case", *scene);
        GameObject* prefab = Prefabs::Template("Case");
        std::string error;
        auto asset = Assets::Load("Case.json", TypeOf<Asset>(), error);
        bool buildOk = BuildList::Load(content.root());

        const std::string sceneLabel = content.Label("scenes/Case.scene.json");
        if (kind == 'n') {
            EXPECT_FALSE(r.ok) << name;
            EXPECT_EQ(prefab, nullptr) << name;
            EXPECT_EQ(asset, nullptr) << name;
            EXPECT_FALSE(buildOk) << name;
        }
        if (!r.ok) {
            ASSERT_FALSE(r.errors.empty()) << name;
            EXPECT_EQ(r.errors[0].file, sceneLabel) << name;
            const std::string& m = r.errors[0].message;
            bool unparsed = m.rfind("parse error", 0) == 0 || m.rfind("nested deeper", 0) == 0;
            if (unparsed) {
                EXPECT_NE(m.find("line "), std::string::npos) << name << ": " << m;
            }
            if (kind == 'y') {
                EXPECT_FALSE(unparsed) << name << " is valid JSON: " << m;
                parsedY += !unparsed;
            }
        }
        for (const auto& e : ContentErrors::All()) EXPECT_FALSE(e.file.empty()) << name;
        world.Frame(1.f / 60);  // clears what failed loads left marked for destruction
    }
    EXPECT_GT(parsedY, 50);
}

}  // namespace
