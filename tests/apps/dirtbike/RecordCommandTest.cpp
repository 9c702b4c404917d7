// `dirtbike record`: the autopilot's ride of a chase level comes out the same every time, covers
// the course from the rival's start, and lands in the file named; wrong options write nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "apps/dirtbike/RecordCommand.h"
#include "engine/platform/Debug.h"
#include "game/riders/RideFile.h"

namespace fs = std::filesystem;

namespace {

int Record(std::vector<std::string> args) {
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

TEST(RecordCommand, WrongOptionsWriteNothing) {
    const fs::path out = Temp("bad.ride");
    EXPECT_EQ(Record({"record", "--level", "0", "--headless", "--out", out.string()}), 2);
    EXPECT_EQ(Record({"record", "--level", "3", "--headless"}), 2);
    EXPECT_FALSE(fs::exists(out));
}
