// Region 1's level 1 from a fresh profile in the real window on a virtual X server, played on
// keys pressed on the X display alone (xkeys, so through the window's own key source): Return on
// the objective panel, on each instruction panel and on the success pop-up, the throttle held and
// the arrows steering by the minimap the whole way. Nothing waits on the wall clock: the keys
// answer what the game shows (its pictures of each panel, logged as they are taken, and the
// minimap's track line), so a slow machine or a bike tuned another way rides the same plan.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

// This program's one source: the image reader is defined here.
#define STB_IMAGE_IMPLEMENTATION
#include "tests/apps/desktop/WindowPictures.h"

using namespace windowtest;

namespace {

// The focus frame's bright yellow.
bool FocusFrame(int r, int g, int b) {
    return r > 235 && g > 210 && g < 250 && b > 80 && b < 160;
}

struct Framed {
    const char* picture;
    int x0, y0, x1, y1;  // the button, with room for its frame around it
    const char* what;
};

TEST(KeyboardWindow, Level1FromAFreshProfileOnKeysAlone) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    if (OnXvfb("'" XKEYS_EXE "'") == kNoKeyboard) GTEST_SKIP() << "no XTest to press keys with";
    fs::path dir = FreshDir("keys");
    fs::path script = ScenarioIn("level1-by-keys.scenario", dir);
    const std::string out = (dir / "report.json.out").string();
    auto onPicture = [&](const std::string& name) {
        return " until '" + out + "' " + name + ".png tap Return";
    };
    // The minimap's player arrow sits at the middle of its viewport (1082-1260 x 111-290).
    const std::string keys = "'" XKEYS_EXE "'" + onPicture("objective") +
                             " down Up steer 1171 200" + onPicture("tutorial-start") +
                             onPicture("tutorial-hazard") + onPicture("tutorial-end") + " until '" +
                             out + "' success.png steer off up Up tap Return";
    ASSERT_EQ(OnXvfb(keys + " & k=\\$!; " + GameOn(script, dir) + "; s=\\$?; kill \\$k; exit \\$s"),
              0)
        << "see " << out << " and " << (dir / "report.json");

    // Each panel showed its focus on the button Return pressed.
    const Framed shown[] = {
        {"objective", 505, 408, 775, 502, "Start"},
        {"tutorial-start", 475, 417, 805, 523, "LET'S GO"},
        {"tutorial-hazard", 475, 417, 805, 523, "GOT IT, with the throttle held since before"},
        {"tutorial-end", 475, 417, 805, 523, "GOT IT"},
        {"success", 765, 509, 1015, 611, "NEXT"},
    };
    for (const Framed& f : shown) {
        Picture p = Load(dir / (std::string(f.picture) + ".png"));
        ASSERT_EQ(p.w, 1280) << f.picture;
        EXPECT_GT(p.Count(f.x0, f.y0, f.x1, f.y1, FocusFrame), 1200) << f.picture << ": " << f.what;
    }
    fs::remove_all(dir);
}

}  // namespace
