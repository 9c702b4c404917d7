// What the window tests share: pictures the game saved, read back for pixel checks, and scenarios
// from fixtures/ run in the real window on a virtual X server. Defining the image reader is left to
// one source of the test program (WindowSmokeTest.cpp).
#pragma once

#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace windowtest {

namespace fs = std::filesystem;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * w + x) * 3];
    }
    // Pixels in [x0, x1) x [y0, y1) for which `is` holds.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(int, int, int)>& is) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* c = at(x, y);
                n += is(c[0], c[1], c[2]);
            }
        return n;
    }
    // The mean of the red, green and blue channels over [x0, x1) x [y0, y1).
    double Brightness(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* c = at(x, y);
                sum += c[0] + c[1] + c[2];
            }
        return sum / (3.0 * (x1 - x0) * (y1 - y0));
    }
};

inline Picture Load(const fs::path& file) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<size_t>(p.w) * p.h * 3);
        stbi_image_free(data);
    }
    return p;
}

inline bool HaveXvfb() {
    return std::system("command -v xvfb-run > /dev/null") == 0;
}

// A fresh directory for one test's pictures and report.
inline fs::path FreshDir(const std::string& tag) {
    fs::path dir =
        fs::temp_directory_path() / ("dirtbike-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// fixtures/`scenario` copied into `dir` with "SHOTS" in it replaced by `dir`; the copy's path.
inline fs::path ScenarioIn(const std::string& scenario, const fs::path& dir) {
    std::ifstream in(fs::path(DIRTBIKE_TESTDATA_DIR_DESKTOP) / scenario);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    for (size_t at; (at = s.find("SHOTS")) != std::string::npos;) s.replace(at, 5, dir.string());
    fs::path script = dir / scenario;
    std::ofstream(script) << s;
    return script;
}

// The game on `script` with its report (`report` in `dir`) and its output beside it (`report` +
// ".out"), with `options` added to the command line, as a shell command; headless when `window`
// is false.
inline std::string GameOn(const fs::path& script, const fs::path& dir,
                          const std::string& report = "report.json", bool window = true,
                          const std::string& options = "") {
    std::string out = report + ".out";
    return "'" + std::string(DIRTBIKE_EXE) + (window ? "'" : "' --headless") + " --scenario '" +
           script.string() + "' --report '" + (dir / report).string() + "' " + options + " > '" +
           (dir / out).string() + "' 2>&1";
}

// Runs fixtures/`scenario` in a 1280x720 window, or headless, with "SHOTS" in it replaced by
// `dir` (where its report, `report` in `dir`, and its output go too), with `options` added to
// the command line; the game's exit status.
inline int RunScenario(const std::string& scenario, const fs::path& dir, bool window,
                       const std::string& report, const std::string& options = "") {
    std::string game = GameOn(ScenarioIn(scenario, dir), dir, report, window, options);
    std::string cmd = window ? "xvfb-run -a -s '-screen 0 1280x720x24' " + game : game;
    return std::system(cmd.c_str());
}

inline constexpr int kNoKeyboard = 77;  // xkeys: no display or no XTest

// `command` run on a fresh virtual X server; its exit status.
inline int OnXvfb(const std::string& command) {
    std::string run = "xvfb-run -a -s '-screen 0 1280x720x24' sh -c \"" + command + "\"";
    int status = std::system(run.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int RunInWindow(const std::string& scenario, const fs::path& dir) {
    return RunScenario(scenario, dir, true, "report.json");
}

}  // namespace windowtest
