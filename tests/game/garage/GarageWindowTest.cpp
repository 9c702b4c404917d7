// The showroom in the real window on a virtual display: the viewed bike stands in the middle of
// the picture, in its own paint, and another bike replaces it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

// Pixels lie row by row, three bytes each, so the pixel at x, y starts at (y * w + x) * 3. The
// vector stays empty when the file could not be loaded.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

Picture Load(const fs::path& file) {
    Picture p;
    int n = 0;
    // The last argument makes stb_image deliver three channels whatever the file holds, which the
    // fixed stride of 3 depends on; `n` only receives the file's own channel count. With a missing
    // file the width stays 0, and the test's check for 1280 stops it before any pixel is indexed.
    if (unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 3)) {
        p.rgb.assign(data, data + static_cast<size_t>(p.w) * p.h * 3);
        stbi_image_free(data);
    }
    return p;
}

// Pixels of the middle third of the picture that pass `test`.
template <class F>
int CountInMiddle(const Picture& p, F test) {
    int n = 0;
    // Whole-number thirds: at 1280x720 this covers rows 240 to 479 and columns 426 to 852, or
    // 102,480 pixels, so a threshold of 3000 is about 3% of the area.
    for (int y = p.h / 3; y < 2 * p.h / 3; ++y)
        for (int x = p.w / 3; x < 2 * p.w / 3; ++x) {
            const unsigned char* c = &p.rgb[(static_cast<size_t>(y) * p.w + x) * 3];
            n += test(c[0], c[1], c[2]);
        }
    return n;
}

TEST(GarageWindow, TheViewedBikeStandsInTheMiddleOfTheShowroom) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
    // The process id keeps the directories of test processes running at the same time apart.
    fs::path dir = fs::temp_directory_path() / ("dirtbike-garage-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before the game is started on it.
    std::ofstream(dir / "shot.scenario") << "start Garage\n"
                                            "wait 1\n"
                                            "screenshot "
                                         << (dir / "bike0.png").string()
                                         << "\n"
                                            "click Canvas/Cars/Next\n"
                                            "wait 1\n"
                                            "screenshot "
                                         << (dir / "bike1.png").string() << "\n";
    // The screen size given here is what the width checks below expect, and -a lets xvfb-run pick
    // a free display number. The game's output goes to out.txt, which survives a failed run
    // because the assertion returns before the directory is removed.
    std::string cmd = "xvfb-run -a -s '-screen 0 1280x720x24' '" + std::string(DIRTBIKE_EXE) +
                      "' --scenario '" + (dir / "shot.scenario").string() + "' --data-dir '" +
                      (dir / "profile").string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "out.txt");

    Picture first = Load(dir / "bike0.png"), second = Load(dir / "bike1.png");
    ASSERT_EQ(first.w, 1280);
    ASSERT_EQ(second.w, 1280);
    // Each colour needs one strong channel and limits on the other two, so grey does not count:
    // 130, 130, 130 passes neither test, while 200, 40, 30 is red.
    auto red = [](int r, int g, int b) { return r > 120 && g < 70 && b < 70; };
    auto blue = [](int r, int g, int b) { return b > 120 && r < 80 && g < 130; };
    EXPECT_GT(CountInMiddle(first, red), 3000) << "bike 0 is red";
    EXPECT_LT(CountInMiddle(first, blue), 300);
    EXPECT_GT(CountInMiddle(second, blue), 3000) << "bike 1 is blue";
    // Measured against the first picture, since the showroom may hold some red of its own: with
    // 4000 red pixels before, at most 999 may remain.
    EXPECT_LT(CountInMiddle(second, red), CountInMiddle(first, red) / 4);
    fs::remove_all(dir);
}

// The player's way: the pointer onto the next-bike arrow and the buy button, clicked. Headless,
// the same script cannot point anywhere and fails.
TEST(GarageWindow, ABikeIsBoughtWithTheMouse) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
    fs::path dir = fs::temp_directory_path() / ("dirtbike-mouse-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path script = dir / "mouse.scenario";
    // The balance must still be 5000 after the arrow is clicked, and 3200 after the purchase, as
    // bike 1 costs 1800.
    std::ofstream(script) << "pref PlayerTotalCash 5000\n"
                             "start Garage\n"
                             "wait 0.5\n"
                             "mouse Canvas/Cars/Next\n"
                             "expect GarageManager.currentCar = 1\n"
                             "expect pref PlayerTotalCash = 5000\n"
                             // The focus followed the pointer, and the keys go on from there.
                             "expect FocusNavigator.SelectedName() = \"Next\"\n"
                             "tap UpArrow\n"
                             "wait-frames 1\n"
                             "expect FocusNavigator.SelectedName() = \"BuyCarBtn\"\n"
                             "mouse Canvas/BuyCarBtn\n"
                             "expect pref car_1 = 1\n"
                             "expect pref Selectedcar = 1\n"
                             "expect pref PlayerTotalCash = 3200\n"
                             "wait 0.2\n"
                             "expect text Canvas/TopBar/CashBox/Cash = \"3200\"\n";
    // An empty `how` runs the game directly with --headless; otherwise it is the wrapper command
    // put in front. Each run gets its own profile directory and log under `name`, so the bike
    // bought in the first run is not already owned in the second.
    auto run = [&](const std::string& how, const std::string& name) {
        return std::system((how + "'" + std::string(DIRTBIKE_EXE) + "' " +
                            (how.empty() ? "--headless " : "") + "--scenario '" + script.string() +
                            "' --data-dir '" + (dir / name).string() + "' > '" +
                            (dir / (name + ".txt")).string() + "' 2>&1")
                               .c_str());
    };
    EXPECT_EQ(run("xvfb-run -a -s '-screen 0 1280x720x24' ", "window"), 0)
        << "see " << (dir / "window.txt");
    EXPECT_NE(run("", "headless"), 0) << "no pointer without a window";
    fs::remove_all(dir);
}

}  // namespace
