/*
 * Records a ride by writing a scenario script as text and letting the ordinary runner play it,
 * with a person riding in a window or the autopilot riding headless. The ride comes back through
 * RideTaker's statics, which RunRecord clears before the run and reads after it. The file is
 * written only once the run has passed, the ride has finished and the level was won.
 */
#include "apps/dirtbike/RecordCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

#include "apps/dirtbike/FrontEnd.h"
#include "apps/dirtbike/Runner.h"
#include "engine/platform/Debug.h"
#include "game/riders/RideFile.h"
#include "game/riders/RideTaker.h"

namespace dirtbike {

namespace {

// The play scene as a player reaches level N: the level chosen, the objective's start pressed,
// the ride taken from "Go" (the rival put away) until the level is decided.
std::string RecordingScript(int level, float speedLimit, float side, bool autopilot) {
    // The order matters: the level is chosen before `start` so that the scene wakes with it, and
    // RideTaker is begun before the click that starts the objective. The autopilot comes on once
    // the bike is enabled. The last wait allows 900 s, which is 54000 frames at 60 a second and so
    // within a scenario's default limit of 216000.
    std::ostringstream s;
    s << "set GameConstants.ActiveRegion 0\n"
      << "set GameConstants.levelToReport " << level << "\n"
      << "start Gameplay_Region_1\n"
      << "wait 1\n";
    // 0 means the option was not given, and the bike keeps its own limit.
    if (speedLimit > 0) s << "set BikeControl.bikeSetting.LimitForwardSpeed " << speedLimit << "\n";
    s << "call RideTaker.Begin(" << side << ")\n"
      << "click RaceCanvas/ObjectivePanel/Start\n"
      << "wait-until BikeControl.enabled = true 10\n";
    if (autopilot) s << "autopilot on\n";
    s << "wait-until RideTaker.finished = true 900\n";
    return s.str();
}

}  // namespace

int RunRecord(int argc, char** argv) {
    CLI::App app("dirtbike record: ride a level of region 1 and write the ride for a rival",
                 "dirtbike record");
    int level = 0;
    std::string out;
    bool headless = false;
    float speedLimit = 0.f, side = 0.f;
    app.add_option("--level", level, "Level N of region 1 (1-10)")
        ->required()
        ->check(CLI::Range(1, 10));
    app.add_option("--out", out, "The ride file to write (e.g. content/rides/NAME.ride)")
        ->required()
        ->type_name("FILE");
    app.add_flag("--headless", headless, "Ride with the autopilot, without a window");
    app.add_option("--speed-limit", speedLimit,
                   "The bike's forward speed limit while recording (a slower rival)")
        ->check(CLI::PositiveNumber);
    app.add_option("--side", side,
                   "Ride the autopilot's route this many metres to the right (a rival's lane)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Without streams passed in, exit prints the help or the error itself.
        int code = app.exit(e);
        return code == 0 ? 0 : kExitError;
    }
    // The same test as in RunDirtbike, made here because the script must already say who rides: it
    // turns the autopilot on exactly when no window is chosen.
    bool window = !headless && HasWindowLoop() && DisplayAvailable();
    RunOptions options;
    options.headless = !window;
    options.scenario = "record-level-" + std::to_string(level);
    options.scenarioText = RecordingScript(level, speedLimit, side, !window);
    // Cleared so that an earlier ride in this process cannot pass for this one.
    RideTaker::taken = Ride{};
    RideTaker::finished = false;
    RideTaker::won = false;
    int code = kExitPassed;
    if (window) {
        code = RunDirtbike(options);
    } else {
        engine::Debug::SetEcho(false);
        RunResult r = RunHeadless(options);
        code = r.exitCode;
        if (code != kExitPassed) std::cerr << r.diagnostics;
    }
    // A passing status alone does not prove that the ride ended, so `finished` is asked too. A run
    // that passed without finishing returns kExitFailed; only kExitError is handed on as it is.
    if (code != kExitPassed || !RideTaker::finished) {
        std::cerr << "dirtbike record: level " << level
                  << " was not ridden to its end; nothing written\n";
        return code == kExitError ? kExitError : kExitFailed;
    }
    if (!RideTaker::won) {
        // A rival replaying a lost ride would crash or fall where the recording did.
        std::cerr << "dirtbike record: level " << level
                  << " was lost before its finish; nothing written\n";
        return kExitFailed;
    }
    std::string error;
    if (!RideFile::Write(out, RideTaker::taken, error)) {
        std::cerr << "dirtbike record: " << error << "\n";
        return kExitError;
    }
    // Samples times step length gives the ride's duration: 3000 samples at 0.02 s would be 60 s.
    std::cout << "dirtbike record: " << out << ": " << RideTaker::taken.samples.size()
              << " samples (" << RideTaker::taken.samples.size() * RideTaker::taken.stepLength
              << " s)\n";
    return kExitPassed;
}

}  // namespace dirtbike
