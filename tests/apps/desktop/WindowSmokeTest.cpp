// Opens the real window on a virtual X server, renders a few frames and checks the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/apps/desktop/WindowPictures.h"

// The image reader of the window tests' program is defined here, once.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace fs = std::filesystem;

using windowtest::Load;
using windowtest::Picture;

namespace {
bool Reddish(const unsigned char* c) {
    return c[0] > 150 && c[1] < 80 && c[2] < 80;
}

int Shoot(const fs::path& content, const fs::path& shot, const fs::path& data, int frames = 10) {
    std::string cmd =
        "xvfb-run -a -s '-screen 0 1280x720x24' '" + std::string(DIRTBIKE_EXE) + "'" +
        (content.empty() ? std::string() : " --content-dir '" + content.string() + "'") +
        " --data-dir '" + data.string() + "' --screenshot '" + shot.string() + "' --frames " +
        std::to_string(frames) + " > '" + (data / "out.txt").string() + "' 2>&1";
    return std::system(cmd.c_str());
}
}  // namespace

TEST(WindowSmoke, RendersTheSceneAndTheCanvasUnderXvfb) {
    if (std::system("command -v xvfb-run > /dev/null") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = fs::temp_directory_path() / ("dirtbike-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path shot = dir / "shot.png";
    ASSERT_EQ(Shoot(fs::path(DIRTBIKE_TESTDATA_DIR_DESKTOP) / "content", shot, dir), 0);
    Picture p = Load(shot);
    ASSERT_EQ(p.w, 1280);
    ASSERT_EQ(p.h, 720);
    // Sky at the top, the red ball in the middle, the green button bottom right.
    const unsigned char* sky = p.at(640, 100);
    EXPECT_GT(sky[2], sky[0]) << "sky is blue";
    int red = 0;
    for (int y = 330; y < 420; ++y)
        for (int x = 590; x < 690; ++x) red += Reddish(p.at(x, y));
    EXPECT_GT(red, 500) << "the ball is drawn";
    const unsigned char* button = p.at(1150, 660);
    EXPECT_GT(button[1], button[0] + 50) << "the button is drawn over the scene";
    // The label's white text is somewhere in the top-left corner.
    int white = 0;
    for (int y = 20; y < 70; ++y)
        for (int x = 20; x < 340; ++x)
            white += p.at(x, y)[0] > 230 && p.at(x, y)[1] > 230 && p.at(x, y)[2] > 230;
    EXPECT_GT(white, 200) << "text is drawn";
    fs::remove_all(dir);
}

// The game's own content: with no menus yet, a plain start opens the test track.
TEST(WindowSmoke, OpensTheTestTrackWithTheBikeAndItsControls) {
    if (std::system("command -v xvfb-run > /dev/null") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = fs::temp_directory_path() / ("dirtbike-track-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path shot = dir / "shot.png";
    ASSERT_EQ(Shoot({}, shot, dir, 120), 0);
    Picture p = Load(shot);
    ASSERT_EQ(p.w, 1280);
    // Not a single colour: count distinct colours on a coarse grid.
    std::set<int> colours;
    for (int y = 0; y < p.h; y += 8)
        for (int x = 0; x < p.w; x += 8) {
            const unsigned char* c = p.at(x, y);
            colours.insert(c[0] << 16 | c[1] << 8 | c[2]);
        }
    EXPECT_GT(colours.size(), 8u);
    fs::remove_all(dir);
}

// Keys reach the bike only through the window's bindings: headless, the same script fails.
TEST(WindowSmoke, ForwardKeyRidesTheBikeAndRaisesTheEnginePitch) {
    if (std::system("command -v xvfb-run > /dev/null") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = fs::temp_directory_path() / ("dirtbike-drive-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path script = fs::path(DIRTBIKE_TESTDATA_DIR_DESKTOP) / "drive-in-window.scenario";
    std::string run = "'" + std::string(DIRTBIKE_EXE) + "' --scenario '" + script.string() +
                      "' --report '" + (dir / "report.json").string() + "' > '" +
                      (dir / "out.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(("xvfb-run -a -s '-screen 0 1280x720x24' " + run).c_str()), 0);
    int headless = std::system(("'" + std::string(DIRTBIKE_EXE) + "' --headless --scenario '" +
                                script.string() + "' --report '" +
                                (dir / "headless.json").string() + "' > /dev/null 2>&1")
                                   .c_str());
    EXPECT_NE(headless, 0) << "without the window nothing presses the pedal";
    fs::remove_all(dir);
}
