// The menus in the real window on a virtual X server: pictures checked by pixels where the title,
// the focus frame and an unlocked and a locked level must be, and the keyboard alone taking the
// player from the main menu to level selection.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    // Pixels in [x0, x1) x [y0, y1) for which `is` holds.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(int, int, int)>& is) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* c = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                n += is(c[0], c[1], c[2]);
            }
        return n;
    }
};

Picture Load(const fs::path& file) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<size_t>(p.w) * p.h * 3);
        stbi_image_free(data);
    }
    return p;
}

bool TitleGold(int r, int g, int b) {
    return r > 230 && g > 160 && g < 210 && b < 90;
}
bool PadlockGold(int r, int g, int b) {
    return r > 220 && g > 165 && g < 205 && b < 80;
}
bool White(int r, int g, int b) {
    return r > 230 && g > 230 && b > 230;
}
bool FocusYellow(int r, int g, int b) {
    return r > 240 && g > 215 && b > 90 && b < 150;
}

class MenuWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
        dir = fs::temp_directory_path() / ("dirtbike-menus-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs a scenario in the window; "SHOTS" in it becomes this test's directory.
    int RunInWindow(const std::string& scenario) {
        std::ifstream in(fs::path(DIRTBIKE_TESTDATA_DIR_DESKTOP) / scenario);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        for (size_t at; (at = s.find("SHOTS")) != std::string::npos;)
            s.replace(at, 5, dir.string());
        fs::path script = dir / scenario;
        std::ofstream(script) << s;
        std::string cmd = "xvfb-run -a -s '-screen 0 1280x720x24' '" + std::string(DIRTBIKE_EXE) +
                          "' --scenario '" + script.string() + "' --report '" +
                          (dir / "report.json").string() + "' > '" + (dir / "out.txt").string() +
                          "' 2>&1";
        return std::system(cmd.c_str());
    }
    fs::path dir;
};

TEST_F(MenuWindow, MainMenuAndLevelSelectionLookRight) {
    ASSERT_EQ(RunInWindow("menu-shots.scenario"), 0);
    Picture menu = Load(dir / "main-menu.png");
    ASSERT_EQ(menu.w, 1280);
    ASSERT_EQ(menu.h, 720);
    EXPECT_GT(menu.Count(370, 100, 910, 200, TitleGold), 4000) << "the title";
    // The focus frame around PLAY, and PLAY's own label.
    EXPECT_GT(menu.Count(418, 312, 862, 428, FocusYellow), 1500) << "the focus frame";
    EXPECT_GT(menu.Count(560, 340, 720, 400, White), 400) << "PLAY's label";

    Picture levels = Load(dir / "level-selection.png");
    ASSERT_EQ(levels.w, 1280);
    // Level 1 open: its number, no padlock. Level 2 locked: a padlock.
    EXPECT_GT(levels.Count(491, 235, 621, 335, White), 300) << "level 1's number";
    EXPECT_EQ(levels.Count(491, 235, 621, 335, PadlockGold), 0) << "level 1 is open";
    EXPECT_GT(levels.Count(641, 235, 771, 335, PadlockGold), 600) << "level 2's padlock";
}

TEST_F(MenuWindow, TheKeyboardAloneReachesLevelSelection) {
    EXPECT_EQ(RunInWindow("menus-by-keyboard.scenario"), 0);
}

}  // namespace
