// `dirtbike check-content` and `levelgen --all` on a copy of the game's content with one broken
// file: each names the file and says what is wrong, levelgen writes no scene, and the check fails;
// on the content as committed the check holds.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "apps/dirtbike/CheckContentCommand.h"
#include "apps/dirtbike/Runner.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Content.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps the bytes as
// they are, so two reads can be compared exactly.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed by the end of
// the statement and a tool started next sees the new text. The folder must already exist, as
// ofstream does not create one.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Edits one JSON file of the content in place.
void Edit(const fs::path& file, const std::function<void(Json&)>& change) {
    // ordered_json keeps the keys in the order of the file, so the edit moves nothing but what
    // `change` touches. Text that is not JSON throws here and fails the test.
    Json doc = Json::parse(Read(file));
    change(doc);
    Write(file, doc.dump(2) + "\n");
}

// The check run in-process on `content`: its exit status and what it printed.
int Check(const fs::path& content, std::string& out) {
    // The content root is shared by the whole process and stays on `content` after the return; the
    // fixture's TearDown points it back at the committed content.
    engine::Content::SetRoot(content);
    engine::BuildList::Reset();
    // argv needs a writable char*, which a string literal does not convert to, hence the local
    // array.
    char name[] = "check-content";
    char* argv[] = {name};
    // Only stdout is captured, and each capture has to be ended by GetCapturedStdout before
    // another can begin.
    testing::internal::CaptureStdout();
    int status = dirtbike::RunCheckContent(1, argv);
    out = testing::internal::GetCapturedStdout();
    return status;
}

// levelgen --all over the content's levels into its scenes: the exit status and its errors.
int Levelgen(const fs::path& content, std::string& err) {
    // The errors go beside the content folder, not into it, so running the tool adds no file to
    // the content under test.
    const fs::path errFile = content.parent_path() / "levelgen.err";
    const std::string command = std::string(LEVELGEN_EXE) + " --all " +
                                (content / "levels").string() + " " +
                                (content / "scenes").string() + " 2>" + errFile.string();
    int status = std::system(command.c_str());
    err = Read(errFile);
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back as
    // 512, which WEXITSTATUS turns into 2 again. A run ended by a signal gives -1, which matches
    // no expected status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every file of the scenes folder with its text.
std::map<std::string, std::string> Scenes(const fs::path& content) {
    // Keyed by file name, so the order in which the directory is listed does not matter, and
    // comparing two of these maps shows a scene added, removed or changed.
    std::map<std::string, std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(content / "scenes"))
        out[e.path().filename().string()] = Read(e.path());
    return out;
}

// Gives a test its own copy of the committed content under the temp directory, so files can be
// broken without touching the originals. The process id in the name keeps test processes running
// side by side apart.
class BrokenContent : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("check_content_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(DIRTBIKE_CONTENT_DIR, content(), fs::copy_options::recursive);
    }
    void TearDown() override {
        // The root is put back before the copy is deleted, so a later test in this process does
        // not start on a folder that is gone.
        engine::Content::SetRoot(DIRTBIKE_CONTENT_DIR);
        engine::BuildList::Reset();
        fs::remove_all(root_);
    }
    fs::path content() const { return root_ / "content"; }
    fs::path root_;
};

TEST_F(BrokenContent, EachToolNamesTheBrokenFileAndWritesNothing) {
    const struct {
        const char* what;
        const char* file;  // below the content folder: the file the tools must name
        std::function<void(const fs::path& content)> breakIt;
        // Text expected in the check's output and, where levelgenReadsIt is true, in levelgen's
        // errors as well.
        const char* says;
        bool levelgenReadsIt;
    } cases[] = {
        {"a region without one of its level files", "levels/region1/level05.json",
         [](const fs::path& c) { fs::remove(c / "levels/region1/level05.json"); },
         "level 5: cannot be read", true},
        {"a level numbered out of place", "levels/region1/level05.json",
         [](const fs::path& c) {
             // The file keeps its name, level05.json, and its place in the region, so number and
             // place disagree: 6 against 5.
             Edit(c / "levels/region1/level05.json", [](Json& l) { l["level"] = 6; });
         },
         "the file says level 6 but the region lists it as level 5", true},
        {"a chase naming a missing ride", "levels/region1/level03.json",
         [](const fs::path& c) {
             Edit(c / "levels/region1/level03.json",
                  [](Json& l) { l["chase"]["ride"] = "no_such_ride"; });
         },
         "rides/no_such_ride.ride", true},
        {"two regions claiming one scene", "levels/region2/region.json",
         [](const fs::path& c) {
             // The old region2 goes first, since fs::copy reports an error on a file that already
             // exists. Afterwards both regions claim Gameplay_Region_1, and the complaint has to
             // name region2's file.
             fs::remove_all(c / "levels/region2");
             fs::copy(c / "levels/region1", c / "levels/region2", fs::copy_options::recursive);
         },
         "scene \"Gameplay_Region_1\" is already the scene of", true},
        {"a play scene edited by hand", "scenes/Gameplay_Region_1.scene.json",
         [](const fs::path& c) {
             // The scene stays well-formed JSON with one object renamed, so it is the comparison
             // with levelgen's result that has to catch it.
             Edit(c / "scenes/Gameplay_Region_1.scene.json",
                  [](Json& s) { s["objects"][0]["name"] = "Moon"; });
         },
         "not what levelgen makes", false},
        {"a prefab with an unknown field", "prefabs/Ramp.prefab.json",
         [](const fs::path& c) {
             Edit(c / "prefabs/Ramp.prefab.json", [](Json& p) { p["colour"] = "red"; });
         },
         "unknown key \"colour\"", false},
        {"an asset of an unknown type", "assets/GunsData.json",
         [](const fs::path& c) {
             Edit(c / "assets/GunsData.json", [](Json& a) { a["type"] = "GunData5"; });
         },
         "GunData5", false},
        {"a damaged ride", "rides/region1_level08.ride",
         [](const fs::path& c) { fs::resize_file(c / "rides/region1_level08.ride", 100); },
         "rides/region1_level08.ride", false},
        {"a scene of the build list that is not there", "scenes/GameOver.scene.json",
         [](const fs::path& c) { fs::remove(c / "scenes/GameOver.scene.json"); }, "GameOver",
         false},
        {"a file out of the writer's form", "assets/CarsData.json",
         [](const fs::path& c) {
             // The same data, but dump() without an indent puts it all on one line, so only the
             // layout is wrong.
             Write(c / "assets/CarsData.json",
                   Json::parse(Read(c / "assets/CarsData.json")).dump());
         },
         "not in the content writer's form", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for every case, so that one breakage is not still there to cause or hide the
        // next one's message.
        fs::remove_all(content());
        fs::copy(DIRTBIKE_CONTENT_DIR, content(), fs::copy_options::recursive);
        c.breakIt(content());
        // levelgen is given full paths, so its errors are searched for the full path; the check's
        // output is searched only for the part from "content/" on.
        const std::string named = (content() / c.file).string();

        std::string out;
        EXPECT_EQ(Check(content(), out), dirtbike::kExitFailed);
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_NE(out.find(std::string("content/") + c.file), std::string::npos) << out;

        // For the other cases levelgen is not run: their breakage is in a file it is not expected
        // to complain about.
        if (!c.levelgenReadsIt) continue;
        // Taken after the breakage and after the check, so any difference found below comes from
        // levelgen alone.
        const auto before = Scenes(content());
        std::string err;
        EXPECT_EQ(Levelgen(content(), err), 2);
        EXPECT_NE(err.find(named), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(err.find("nothing written"), std::string::npos) << err;
        EXPECT_EQ(Scenes(content()), before) << "levelgen wrote a scene";
    }
}

// The committed content holds, so the check can stand in the suite.
TEST(CheckContent, TheCommittedContentHolds) {
    // Runs on the committed folder itself, not on a copy. The root it leaves set is the same one
    // the fixture restores, so no clean-up is needed.
    std::string out;
    EXPECT_EQ(Check(DIRTBIKE_CONTENT_DIR, out), dirtbike::kExitPassed) << out;
    EXPECT_NE(out.find("all content holds"), std::string::npos) << out;
}

}  // namespace
