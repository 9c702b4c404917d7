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

namespace {}  // namespace

TEST(RecordWindow, TheKeysHeldAreWhatTheRideRecords) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    if (OnXvfb("'" XKEYS_EXE "'") == kNoKeyboard) GTEST_SKIP() << "no XTest to press keys with";
    fs::path dir = FreshDir("record");
    const std::string ride = (dir / "keys.ride").string();
    const std::string out = (dir / "out.txt").string();
    // The keys from "Go" on, as the recorder logs it (the window's frames run as fast as it
    // draws them, so a wait on the wall clock says nothing of game time). Standing, the handlebar
    // is swung right and left (the bike turns no way while it stands), then the throttle is held
    // to the finish: level 3 runs straight, some 30 s.
    const std::string keys = "'" XKEYS_EXE "' until '" + out +
                             "' 'Recording the ride' down Right wait 0.3 up Right down Left"
                             " wait 0.6 up Left wait 0.5 down Up wait 300";
    const std::string record =
        "'" DIRTBIKE_EXE "' record --level 3 --out '" + ride + "' > '" + out + "' 2>&1";
    ASSERT_EQ(OnXvfb(keys + " & k=\\$!; " + record + "; s=\\$?; kill \\$k; exit \\$s"), 0)
        << "see " << out;

    Ride taken;
    std::string error;
    ASSERT_TRUE(RideFile::Read(ride, taken, error)) << error;
    ASSERT_GT(taken.samples.size(), 500u);
    size_t firstThrottle = taken.samples.size(), throttled = 0;
    float right = 0.f, left = 0.f, travelled = 0.f;
    for (size_t i = 0; i < taken.samples.size(); ++i) {
        const Mechanics& m = taken.samples[i];
        if (m.accel == 1.f) firstThrottle = std::min(firstThrottle, i), ++throttled;
        right = std::max(right, m.steer);
        left = std::min(left, m.steer);
        if (i > 0) travelled += (m.position - taken.samples[i - 1].position).magnitude();
    }
    EXPECT_EQ(throttled, taken.samples.size() - firstThrottle) << "the forward key held to the end";
    EXPECT_GT(right, 0.5f) << "the right key";
    EXPECT_LT(left, -0.5f) << "the left key";
    EXPECT_GT(travelled, 780.f) << "from the start to the finish of the 820 m course";
    fs::remove_all(dir);
}
