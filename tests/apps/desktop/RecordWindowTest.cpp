// `dirtbike record` in the real window on a virtual X server, ridden on the keyboard: keys pressed
// on the X display (by xkeys, so through the window's own key source) hold the throttle and
// swerve the bike, and the ride file written reads back with those inputs from start to finish.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/riders/RideFile.h"
#include "tests/apps/desktop/WindowPictures.h"

using namespace windowtest;

namespace {

constexpr int kNoKeyboard = 77;  // xkeys: no display or no XTest

// `command` run on a fresh virtual X server; its exit status.
int OnXvfb(const std::string& command) {
    std::string run = "xvfb-run -a -s '-screen 0 1280x720x24' sh -c \"" + command + "\"";
    int status = std::system(run.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(RecordWindow, TheKeysHeldAreWhatTheRideRecords) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    if (OnXvfb("'" XKEYS_EXE "'") == kNoKeyboard) GTEST_SKIP() << "no XTest to press keys with";
    fs::path dir = FreshDir("record");
    const std::string ride = (dir / "keys.ride").string();
    // The ride runs in real time: the throttle held from the first seconds (the pedal answers
    // from "Go", some 6 s in), a swerve right and back left well into the ride. Level 3 runs
    // straight on to its finish, some 30 s after "Go".
    const std::string keys = "'" XKEYS_EXE
                             "' wait 2 down Up wait 14 down Right wait 0.4 up Right down Left"
                             " wait 0.4 up Left wait 300";
    const std::string record = "'" DIRTBIKE_EXE "' record --level 3 --out '" + ride + "' > '" +
                               (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(OnXvfb(keys + " & k=\\$!; " + record + "; s=\\$?; kill \\$k; exit \\$s"), 0)
        << "see " << (dir / "out.txt");

    Ride taken;
    std::string error;
    ASSERT_TRUE(RideFile::Read(ride, taken, error)) << error;
    ASSERT_GT(taken.samples.size(), 500u);
    size_t throttled = 0;
    float right = 0.f, left = 0.f, travelled = 0.f;
    for (size_t i = 0; i < taken.samples.size(); ++i) {
        const Mechanics& m = taken.samples[i];
        throttled += m.accel == 1.f;
        right = std::max(right, m.steer);
        left = std::min(left, m.steer);
        if (i > 0) travelled += (m.position - taken.samples[i - 1].position).magnitude();
    }
    EXPECT_GT(throttled, taken.samples.size() * 9 / 10) << "the forward key held throughout";
    EXPECT_GT(right, 0.5f) << "the right key";
    EXPECT_LT(left, -0.5f) << "the left key";
    EXPECT_GT(travelled, 780.f) << "from the start to the finish of the 820 m course";
    fs::remove_all(dir);
}
