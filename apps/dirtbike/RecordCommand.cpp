#include "apps/dirtbike/RecordCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/dirtbike/FrontEnd.h"
#include "apps/dirtbike/Runner.h"
#include "apps/tools/levelgen/LevelParser.h"
#include "engine/platform/Debug.h"
#include "game/riders/RideFile.h"
#include "game/riders/RideTaker.h"

namespace dirtbike {

namespace fs = std::filesystem;

namespace {

struct Recording {
    int region = 1;  // from 1
    int level = 0;   // within the region, from 1
    std::string scene;
    float speedLimit = 0.f, side = 0.f;
    bool window = false;     // ridden on the keyboard in a window; else by the autopilot
    bool tutorials = false;  // left in the level
};

// The play scene as a player reaches the level: the level chosen, the race's start pressed, the
// ride taken from "Go" (the rival put away) until the level is decided.
std::string RecordingScript(const Recording& r) {
    std::ostringstream s;
    s << "set GameConstants.ActiveRegion " << r.region - 1 << "\n"
      << "set GameConstants.levelToReport " << r.level << "\n"
      << "start " << r.scene << "\n";
    // Before the scene's first frame, so that no volume has had a bike in it yet.
    if (!r.tutorials) s << "call TutorialInitiator.PutAwayAll()\n";
    s << "wait 1\n";
    if (r.speedLimit > 0)
        s << "set BikeControl.bikeSetting.LimitForwardSpeed " << r.speedLimit << "\n";
    s << "call RideTaker.Begin(" << r.side << ")\n"
      << "click RaceCanvas/ObjectivePanel/Start\n"
      // The jet and gun levels open on an announcement whose Start is the same button again;
      // elsewhere a second press changes nothing once the countdown runs.
      << "call GameManager.StartLevel()\n"
      << "wait-until BikeControl.enabled = true 10\n";
    if (!r.window) s << "autopilot on\n";
    s << "wait-until RideTaker.finished = true 900\n";
    return s.str();
}

std::string Listed(const std::vector<int>& regions) {
    std::string all;
    for (int n : regions) all += (all.empty() ? "" : ", ") + std::to_string(n);
    return all;
}

// Finds the recording's play scene from the region's description, checking that the region and
// the level exist: empty when they do, else why not.
std::string FindLevel(Recording& r, const RunOptions& options) {
    const fs::path levels = ContentRootOf(options) / "levels";
    const std::vector<int> regions = levelgen::RegionNumbers(levels);
    if (regions.empty()) return "no regions in " + levels.string();
    if (std::find(regions.begin(), regions.end(), r.region) == regions.end())
        return "--region " + std::to_string(r.region) + ": no such region (" +
               (regions.size() == 1 ? "there is region " : "there are regions ") + Listed(regions) +
               ")";
    levelgen::RegionDescription region;
    std::vector<std::string> errors;
    if (!levelgen::ReadRegion(levelgen::RegionFile(levels, r.region), region, errors)) {
        std::string all;
        for (const std::string& e : errors) all += "\n  " + e;
        return "region " + std::to_string(r.region) + " cannot be read:" + all;
    }
    const int count = static_cast<int>(region.levels.size());
    if (r.level < 1 || r.level > count)
        return "--level " + std::to_string(r.level) + ": region " + std::to_string(r.region) +
               " has levels 1-" + std::to_string(count);
    r.scene = region.scene;
    return {};
}

// Rides the recording and writes the ride when the level was won; returns the exit status.
int RideAndWrite(const Recording& r, RunOptions options, const std::string& out) {
    const std::string which =
        "region " + std::to_string(r.region) + " level " + std::to_string(r.level);
    options.headless = !r.window;
    options.scenario =
        "record-region-" + std::to_string(r.region) + "-level-" + std::to_string(r.level);
    options.scenarioText = RecordingScript(r);
    RideTaker::taken = Ride{};
    RideTaker::finished = false;
    RideTaker::won = false;
    int code = kExitPassed;
    if (r.window) {
        code = RunDirtbike(options);
    } else {
        engine::Debug::SetEcho(false);
        RunResult result = RunHeadless(options);
        code = result.exitCode;
        if (code != kExitPassed) std::cerr << result.diagnostics;
    }
    if (code != kExitPassed || !RideTaker::finished) {
        std::cerr << "dirtbike record: " << which
                  << " was not ridden to its end; nothing written\n";
        return code == kExitError ? kExitError : kExitFailed;
    }
    if (!RideTaker::won) {
        // A rival replaying a lost ride would crash or fall where the recording did.
        std::cerr << "dirtbike record: " << which
                  << " was lost before its finish; nothing written\n";
        return kExitFailed;
    }
    std::string error;
    if (!RideFile::Write(out, RideTaker::taken, error)) {
        std::cerr << "dirtbike record: " << error << "\n";
        return kExitError;
    }
    std::cout << "dirtbike record: " << out << ": " << RideTaker::taken.samples.size()
              << " samples (" << RideTaker::taken.samples.size() * RideTaker::taken.stepLength
              << " s)\n";
    return kExitPassed;
}

}  // namespace

int RunRecord(int argc, char** argv) {
    CLI::App app("dirtbike record: ride a level and write the ride for a rival", "dirtbike record");
    Recording r;
    std::string out, tutorials = "skip";
    bool headless = false;
    app.add_option("--level", r.level, "Level N of the region (from 1)")->required();
    app.add_option("--region", r.region,
                   "The region R the level is in (default 1; the regions of content/levels)");
    app.add_option("--out", out, "The ride file to write (e.g. content/rides/NAME.ride)")
        ->required()
        ->type_name("FILE");
    app.add_flag("--headless", headless, "Ride with the autopilot, without a window");
    app.add_option("--speed-limit", r.speedLimit,
                   "The bike's forward speed limit while recording (a slower rival)")
        ->check(CLI::PositiveNumber);
    app.add_option("--side", r.side,
                   "Ride the autopilot's route this many metres to the right (a rival's lane)");
    app.add_option("--tutorials", tutorials,
                   "skip (default): the level's tutorials are put away before the ride; show: "
                   "they stop the ride as for a new player (in a window only)")
        ->check(CLI::IsMember({"skip", "show"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : kExitError;
    }
    r.window = !headless && HasWindowLoop() && DisplayAvailable();
    r.tutorials = tutorials == "show";
    if (r.tutorials && !r.window) {
        std::cerr << "dirtbike record: --tutorials show needs a window (the autopilot cannot "
                     "answer a tutorial's panel); nothing written\n";
        return kExitError;
    }
    RunOptions options;
    if (std::string why = FindLevel(r, options); !why.empty()) {
        std::cerr << "dirtbike record: " << why << "; nothing written\n";
        return kExitError;
    }
    return RideAndWrite(r, options, out);
}

}  // namespace dirtbike
