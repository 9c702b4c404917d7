// `dirtbike record`: the autopilot's ride of a chase level comes out the same every time, covers
// the course from the rival's start, lands in the file named and, put in the level, is replayed
// by the rival to where it ended; levels that stop a new player are ridden through; wrong options
// write nothing and say why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "apps/dirtbike/RecordCommand.h"
#include "apps/dirtbike/Runner.h"
#include "engine/platform/Debug.h"
#include "game/riders/RideFile.h"
#include "game/state/GameConstants.h"

namespace fs = std::filesystem;

namespace {

// One recording per process, as the command runs: the race's class-level flags are left as an
// earlier run in this process ended (a chase lost, a level decided).
int Record(std::vector<std::string> args) {
    GameConstants::islevelCompleted = false;
    GameConstants::isLevelFailed = false;
    GameConstants::isGamePaused = false;
    GameConstants::IsBikeLoaded = false;
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return dirtbike::RunRecord(static_cast<int>(argv.size()), argv.data());
}

fs::path Temp(const std::string& name) {
    return fs::temp_directory_path() / ("record_test_" + std::to_string(::getpid()) + "_" + name);
}

}  // namespace

TEST(RecordCommand, TheAutopilotsRideOfAChaseIsTheSameEveryTime) {
    const fs::path a = Temp("a.ride"), b = Temp("b.ride");
    for (const fs::path& out : {a, b})
        ASSERT_EQ(Record({"record", "--level", "3", "--headless", "--side", "3", "--speed-limit",
                          "70", "--out", out.string()}),
                  0);
    Ride first, second;
    std::string error;
    ASSERT_TRUE(RideFile::Read(a, first, error)) << error;
    ASSERT_TRUE(RideFile::Read(b, second, error)) << error;
    EXPECT_FALSE(fs::exists(a.string() + ".tmp"));
    ASSERT_GT(first.samples.size(), 500u);
    ASSERT_EQ(first.samples.size(), second.samples.size());
    float travelled = 0.f;
    for (size_t i = 0; i < first.samples.size(); ++i) {
        ASSERT_EQ(first.samples[i].position.x, second.samples[i].position.x) << i;
        ASSERT_EQ(first.samples[i].position.z, second.samples[i].position.z) << i;
        if (i > 0)
            travelled += (first.samples[i].position - first.samples[i - 1].position).magnitude();
        EXPECT_LE(first.samples[i].LimitForwardSpeedRecorded, 70.f) << "the slower rival";
    }
    EXPECT_GT(travelled, 780.f) << "from the start to the finish of the 820 m course";
    fs::remove(a);
    fs::remove(b);
}

// The rival, its ride the tool's recording in place of level 3's, is on the recording's last
// sample when its cursor gets there, the player standing still meanwhile.
TEST(RecordCommand, ARecordingPutInTheLevelReplaysToWhereItEnded) {
    const fs::path out = Temp("end.ride"), content = Temp("content");
    ASSERT_EQ(
        Record({"record", "--level", "3", "--headless", "--side", "3", "--out", out.string()}), 0);
    Ride taken;
    std::string error;
    ASSERT_TRUE(RideFile::Read(out, taken, error)) << error;
    ASSERT_GT(taken.samples.size(), 500u);
    fs::remove_all(content);
    fs::copy(DIRTBIKE_CONTENT_DIR, content, fs::copy_options::recursive);
    fs::copy_file(out, content / "rides" / "region1_level03.ride",
                  fs::copy_options::overwrite_existing);

    const engine::Vector3 end = taken.samples.back().position;
    std::ostringstream script;
    script.precision(9);
    script << "set GameConstants.levelToReport 3\n"
           << "start Gameplay_Region_1\n"
           << "wait 1\n"
           << "click RaceCanvas/ObjectivePanel/Start\n"
           << "wait-until BikeControl.enabled = true 10\n"
           << "wait-until PathRecorder.index = " << taken.samples.size() - 1 << " 120\n";
    script << "expect BikeControlAI.myRigidbody.position() = [" << end.x << ", " << end.y << ", "
           << end.z << "]\n";
    dirtbike::RunOptions options;
    options.scenario = "replay-the-recording";
    options.scenarioText = script.str();
    options.contentDir = content;
    engine::Debug::SetEcho(false);
    dirtbike::RunResult result = dirtbike::RunHeadless(options);
    EXPECT_EQ(result.exitCode, dirtbike::kExitPassed) << result.diagnostics;
    // The script compares within its own tolerance; the reported position is held to 1e-4 m.
    const engine::Json& expectations = result.report["expectations"];
    ASSERT_FALSE(expectations.empty());
    const engine::Json& at = expectations.back()["actual"];
    ASSERT_TRUE(at.is_array() && at.size() == 3) << at.dump();
    const engine::Vector3 replayed(at[0].get<float>(), at[1].get<float>(), at[2].get<float>());
    EXPECT_LE((replayed - end).magnitude(), 1e-4f);
    fs::remove_all(content);
    fs::remove(out);
}

// Every level rides through whatever opens or stops it for a new player: level 1's instruction
// panels, level 4's jet announcement and boost explanation, level 5's gun announcement.
TEST(RecordCommand, LevelsThatStopForANewPlayerAreRiddenToTheirEnd) {
    for (const char* level : {"1", "4", "5"}) {
        SCOPED_TRACE(std::string("level ") + level);
        const fs::path out = Temp(std::string("level") + level + ".ride");
        ASSERT_EQ(Record({"record", "--region", "1", "--level", level, "--headless",
                          "--speed-limit", "60", "--out", out.string()}),
                  0);
        Ride ride;
        std::string error;
        ASSERT_TRUE(RideFile::Read(out, ride, error)) << error;
        EXPECT_GT(ride.samples.size(), 500u) << "from \"Go\" to the finish";
        fs::remove(out);
    }
}

TEST(RecordCommand, WrongOptionsWriteNothingAndSayWhy) {
    const fs::path out = Temp("bad.ride");
    struct Case {
        std::vector<std::string> args;
        const char* says;  // on standard error; empty: CLI11's own message
    } cases[] = {
        {{"--level", "0"}, "--level 0: region 1 has levels 1-10"},
        {{"--level", "11"}, "--level 11: region 1 has levels 1-10"},
        {{"--region", "6", "--level", "1"},
         "--region 6: no such region (there are regions 1, 2, 3, 4, 5)"},
        {{"--region", "0", "--level", "1"}, "--region 0: no such region"},
        {{"--level", "1", "--tutorials", "show"}, "--tutorials show needs a window"},
        {{"--level", "1", "--tutorials", "never"}, ""},
        {{"--region", "north", "--level", "1"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"record", "--headless", "--out", out.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream err;
        std::streambuf* was = std::cerr.rdbuf(err.rdbuf());
        int code = Record(args);
        std::cerr.rdbuf(was);
        SCOPED_TRACE(err.str());
        EXPECT_EQ(code, 2);
        EXPECT_NE(err.str().find(c.says), std::string::npos);
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_EQ(Record({"record", "--level", "3", "--headless"}), 2) << "no --out";
}
