// What once crashed, hung or ate the machine, each now a clear refusal naming what was refused:
// nesting past the limit, files that are not regular files, rides too short to race, a pile of
// racing cars, a scene of too many objects, a missing content directory, a time scale no frame can
// keep up with (engine/core/Limits.h).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "Fixtures.h"
#include "engine/core/Limits.h"
#include "game/riders/RideFile.h"

namespace {

using dirtbike::kExitError;

std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A content tree whose build list starts on scene "S" holding `objects`.
void SceneOf(const ScratchDir& content, const std::string& objects) {
    content.Write("build.json", R"({"scenes": ["S"]})");
    content.Write("scenes/S.scene.json", R"({"objects": [)" + objects + "]}");
}

// A rival's scene naming ride:R, for a ride file that is not what it should be.
void RideScene(const ScratchDir& content) {
    SceneOf(content,
            R"({"name": "Rival", "components": [{"type": "PathRecorder", "ride": "ride:R"}]})");
    std::filesystem::create_directories(content / "rides");
}

TEST(Limits, EachReproductionIsAClearRefusal) {
    struct Case {
        const char* what;
        std::function<void(const ScratchDir&)> content;  // null: an empty content tree
        std::string script;
        int exitCode;
        std::string says;
        bool gameContent = false;  // run on the game's own content
    };
    const std::string cars = [] {
        std::string s = "start TestTrack\n";
        for (int i = 0; i < 33; ++i) s += "instantiate RacingCar\n";
        return s + "wait 0.1\n";
    }();
    const Case cases[] = {
        {"a list value 100,000 deep", nullptr, "spawn Gauge\nset Gauge.marks " + Nested(100000),
         kExitError, "is nested deeper than 256 levels at line 1, column 257"},
        {"a whole number beyond 64 bits", nullptr, "wait-frames 18446744073709551617\n", kExitError,
         "the whole number \"18446744073709551617\" is beyond what a number here holds"},
        {"an int field given 2^32 + 1", nullptr, "spawn Gauge\nset Gauge.presses 4294967297\n",
         kExitError, "the number 4294967297 is out of range"},
        {"a scene 30,000 deep",
         [](const ScratchDir& c) {
             SceneOf(c, R"({"name": "A", "components": [{"type": "Gauge", "marks": )" +
                            Nested(30000) + "}]}");
         },
         "wait 0.1\n", kExitError, "S.scene.json: nested deeper than 256 levels"},
        {"a FIFO for a scene",
         [](const ScratchDir& c) {
             c.Write("build.json", R"({"scenes": ["S"]})");
             std::filesystem::create_directories(c / "scenes");
             ASSERT_EQ(::mkfifo((c / "scenes/S.scene.json").c_str(), 0600), 0);
         },
         "wait 0.1\n", kExitError, "S.scene.json: is a FIFO, not a regular file"},
        {"a FIFO for a ride",
         [](const ScratchDir& c) {
             RideScene(c);
             ASSERT_EQ(::mkfifo((c / "rides/R.ride").c_str(), 0600), 0);
         },
         "wait 0.1\n", kExitError, "rides/R.ride: is a FIFO, not a regular file"},
        {"a FIFO for a sound clip",
         [](const ScratchDir& c) {
             SceneOf(c,
                     R"({"name": "A", "components": [{"type": "AudioSource", "clip": "clip:X"}]})");
             std::filesystem::create_directories(c / "clips");
             ASSERT_EQ(::mkfifo((c / "clips/X.wav").c_str(), 0600), 0);
         },
         // Refused by name without waiting on it; a clip that cannot be read plays as silence.
         "wait 0.1\nexpect log \"clips/X.wav: is a FIFO, not a regular file\" count 1\n",
         dirtbike::kExitPassed, ""},
        {"a directory for a ride",
         [](const ScratchDir& c) {
             RideScene(c);
             std::filesystem::create_directories(c / "rides/R.ride");
         },
         "wait 0.1\n", kExitError, "rides/R.ride: is a directory, not a file"},
        {"a well-sealed ride of one sample",
         [](const ScratchDir& c) {
             RideScene(c);
             Ride one;
             one.samples.resize(1);
             std::vector<uint8_t> bytes = RideFile::Encode(one);
             c.Write("rides/R.ride", std::string(bytes.begin(), bytes.end()));
         },
         "wait 0.1\n", kExitError, "rides/R.ride: 1 samples, a ride holds 50 to 90000"},
        {"more objects than a scene file may describe",
         [](const ScratchDir& c) {
             std::string objects = R"({"name": "O"})";
             for (size_t i = 0; i < engine::limits::kMaxObjectsPerFile; ++i)
                 objects += R"(, {"name": "O"})";
             SceneOf(c, objects);
         },
         "wait 0.1\n", kExitError, "more than 50000 objects in one file"},
        {"33 racing cars made at one spot", nullptr, cars, kExitError,
         "RacingCar: more than 32 racing cars at once; this one stays parked", true},
        {"a time scale of a million", nullptr,
         "spawn Gauge\nset Time.timeScale 1e6\nwait 0.1\nset Time.timeScale 1\nwait 0.1\n"
         "expect log \"asks for more than\" count 1\n",
         dirtbike::kExitPassed, ""},
    };
    for (const Case& c : cases) {
        ScratchDir content;
        dirtbike::RunOptions o;
        if (c.content) {
            c.content(content);
            o.contentDir = content.Path();
        }
        if (c.gameContent) o.contentDir = DIRTBIKE_CONTENT_DIR;
        dirtbike::RunResult r = RunScript(c.script, {}, o);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << ErrorText(r);
        EXPECT_NE(ErrorText(r).find(c.says), std::string::npos) << c.what << "\n" << ErrorText(r);
    }
}

// The runner's check of its content directory, whether it is missing or a file.
TEST(Limits, AMissingContentDirectoryIsAnError) {
    ScratchDir scratch;
    const struct {
        std::filesystem::path dir;
        const char* says;
    } cases[] = {{scratch / "nonexistent", "does not exist"},
                 {scratch.Write("file", "x"), "is not a directory"}};
    for (const auto& c : cases) {
        dirtbike::RunOptions o;
        o.contentDir = c.dir;
        dirtbike::RunResult r = RunScript("wait 0.1\n", {}, o);
        EXPECT_EQ(r.exitCode, kExitError) << c.dir;
        EXPECT_NE(ErrorText(r).find("the content directory " + c.dir.string() + " " + c.says),
                  std::string::npos)
            << ErrorText(r);
    }
}

}  // namespace
