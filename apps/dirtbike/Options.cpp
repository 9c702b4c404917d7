/*
 * Turns the command line into a ParsedOptions. CLI11 is told of each option together with a local
 * variable to fill, parses argv into those locals, and only after a clean parse are they copied
 * into RunOptions. An option left out keeps a sentinel (an empty string, or -1 for frames), so
 * that the copying step can leave RunOptions's own default alone. Help, version and bad usage all
 * leave early with `exit` set and the text to print stored in the result, as nothing here writes
 * to the terminal itself. The long help text is put together from Description and kFooter.
 */
#include "apps/dirtbike/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <sstream>

#include "apps/dirtbike/FrontEnd.h"

namespace dirtbike {
namespace {

// Text at the head of --help. Both wordings of `how` stop in mid-sentence and must read on into "
// on fixed 1/60 s frames", so a change to either ending has to fit the shared tail.
std::string Description() {
    std::string how =
        HasWindowLoop()
            ? "Starts the game in a window when there is a display. Headless (--headless or no\n"
              "display) the game runs"
            : "Starts the game. This build has no window: the game runs headless,";
    return "dirtbike - an off-road motorbike racing game.\n\n" + how +
           " on fixed 1/60 s frames\n"
           "with a seeded random generator; with --scenario a script drives it and a JSON report "
           "says\n"
           "what happened, byte for byte the same on every run of the same script.";
}

// Printed below the option list as it stands, with line breaks and columns set by hand. It is only
// text: a script command, default or limit changed elsewhere has to be changed here too. The frame
// counts follow from 1/60 s frames: 600 frames are 10 s, and an hour is 60 * 60 * 60 = 216000.
const char* const kFooter =
    "Examples:\n"
    "  dirtbike --headless --scenario tests/scenarios/demo.scenario --report report.json\n"
    "      run a scenario; exit status 0 when every expectation holds, 1 when one fails\n"
    "      or progress could not be saved, 2 on a script or content error or a profile\n"
    "      another instance of the game holds\n"
    "  dirtbike --headless --frames 600 --data-dir /tmp/profile\n"
    "      run the game for 10 s of game time on a throw-away profile\n"
    "  dirtbike --record-input run.replay    then    dirtbike --replay run.replay\n"
    "      keep a run's input, then play it back headless to its final state hash\n"
    "  dirtbike\n"
    "      play in a window (when this build has one and there is a display)\n"
    "  xvfb-run dirtbike --screenshot shot.png --frames 120\n"
    "      render 120 frames on a virtual display and keep the last as a picture\n"
    "\n"
    "Scenario scripts: one command a line, # starts a comment, \"text\" in double quotes.\n"
    "  pref KEY VALUE            seed the store before the first frame (integer or \"text\")\n"
    "  start SCENE               start from SCENE instead of build index 0\n"
    "  spawn TYPE [TYPE...] [as NAME]\n"
    "                            new object with these components in the active scene\n"
    "  instantiate PREFAB [as NAME]\n"
    "  load SCENE                load SCENE now (in place of the loaded ones)\n"
    "  set TARGET VALUE          write a field; on class-level state (GameConstants.x,\n"
    "                            Time.timeScale) before `start` it is set before the scene wakes\n"
    "  call TARGET [ARGS...]     run an operation\n"
    "  click PATH                press the button at a hierarchy path (\"Canvas/Panel/Play\")\n"
    "  mouse PATH                in a window: the pointer onto PATH as drawn, pressed, released\n"
    "  input NAME VALUE          accelFwd accelBack steerAmount brake shift\n"
    "  hold KEY | release KEY | tap KEY\n"
    "  wait SECONDS | wait-frames N\n"
    "  wait-scene NAME [TIMEOUT] | wait-until EXPR [TIMEOUT]     (default timeout 10 s)\n"
    "  ads rewarded available|unavailable | ads next-video complete|skip|fail\n"
    "  ads init success|silent | autopilot on|off\n"
    "  bot on [SETTING [SEED]] | bot off\n"
    "                            the race's objective played on the player's bike: SETTING\n"
    "                            from 0 (careful) to 1 (reckless), default 0.5; SEED default 1\n"
    "  screenshot FILE           picture the window as it stands (a headless run logs a note)\n"
    "  expect EXPR | quit\n"
    "  if EXPR then COMMAND      run COMMAND only when EXPR holds (e.g. a first launch's screen)\n"
    "TARGET: TYPE.member[.member...], e.g. LevelsDataInfo.TimeText.text, "
    "GameConstants.ActiveRegion,\n"
    "  GameConstants.GetUnlockedLevels(), Foo.items[2], Time.timeScale, an asset type for its\n"
    "  file (RegionsLevelsDetails.TotalLevels()); overloads are picked by the values passed.\n"
    "VALUE: 3, 1.5, \"text\", true, false, null, [1, 2, 3], @NAME (an object), @NAME.TYPE (its\n"
    "  component), asset:FILE, clip:NAME.\n"
    "EXPR: TARGET OP VALUE (OP: = != < <= > >=), TARGET (true), pref KEY OP VALUE,\n"
    "  event \"NAME\" [FIELD OP VALUE...] [count N] (FIELD: kind, or a parameter like status),\n"
    "  active PATH, text PATH = \"...\", scene NAME, log \"substring\" [count N];\n"
    "  not EXPR holds when EXPR does not.\n"
    "Numbers compare to within 1e-4 (relative beyond 1). Waits are at most a day; a scenario\n"
    "stops with an error after an hour of frames (216000) unless --frames says otherwise.\n"
    "Without --data-dir a scenario runs on a fresh temporary profile; without --report the report\n"
    "goes to standard output. --screenshot FILE with a scenario pictures its end.";

}  // namespace

// The std::string comes first because two character pointers cannot be joined with +.
std::string VersionText() {
    return std::string("dirtbike ") + DIRTBIKE_VERSION;
}

// Bad usage comes back as a result, not as an exception. The caller has to look at `exit` before
// using `run`, which is untouched or only partly meaningful when `exit` is set.
ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions p;
    CLI::App app(Description(), "dirtbike");
    app.footer(kFooter);
    app.set_version_flag("--version", VersionText(), "Print the version and exit");
    // Width of the column with the option names. The descriptions below carry their own line
    // breaks, chosen to suit the room left beside it.
    app.get_formatter()->column_width(26);

    // CLI11 keeps references to these variables and writes to them during parse, so each has to
    // live in this function until parse has returned.
    bool headless = false;
    std::string scenario, report, dataDir, contentDir;
    uint64_t seed = 1;
    // 0 is a real value (no limit), so "not given" needs a negative number. The check on --frames
    // refuses negative input, which keeps -1 from being typed by a user.
    long long frames = -1;
    app.add_flag("--headless", headless,
                 HasWindowLoop() ? "Run without a window"
                                 : "Run without a window (every run is, in this build)");
    app.add_option("--scenario", scenario, "Run the scenario script FILE")->type_name("FILE");
    app.add_option("--report", report, "Write the JSON report to FILE")->type_name("FILE");
    app.add_option("--data-dir", dataDir, "Keep the profile (store, logs) in DIR")
        ->type_name("DIR");
    std::string logFile;
    bool summary = false;
    app.add_option("--log", logFile,
                   "Write the game's debug lines to FILE (made afresh) instead of the terminal")
        ->type_name("FILE");
    app.add_flag("--summary", summary,
                 "At the end print what was played: scenes, the race, cash and gold before and\n"
                 "after, events sent (in place of the report on standard output)");
    app.add_option("--seed", seed, "Seed of the random generator (default 1)")->type_name("N");
    app.add_option("--content-dir", contentDir,
                   "Read the content from DIR (default: $DIRTBIKE_CONTENT, else the content\n"
                   "installed beside the program)")
        ->type_name("DIR");
    // The validator's description is emptied so that the help shows just N as the type, without
    // the validator's own wording beside it.
    app.add_option("--frames", frames,
                   "Frames to run without a scenario (default 3600, 0: until the game quits);\n"
                   "with one, the most frames it may take (default 216000, 0: no limit)")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber.description(""));

    std::string recordInput, replay;
    app.add_option("--record-input", recordInput,
                   "Keep every input of the run (keys, pad, clicks, the scenario's\n"
                   "commands) in FILE with the seed, the store, the version and the\n"
                   "content's hash; a window run then goes on fixed 1/60 s frames")
        ->type_name("FILE");
    app.add_option("--replay", replay,
                   "Play the recording FILE back headless and print the final state\n"
                   "hash (poses, store, scene); refused from another version or content")
        ->type_name("FILE");
    // Options are looked up by name here, so this has to come after all three are added. A
    // recording already carries the script commands of its run, so a scenario next to it would be
    // a second source of input; giving both is a usage error.
    app.get_option("--replay")->excludes("--scenario")->excludes("--record-input");

    bool fullscreen = false;
    std::string size, screenshot, audioOut, ads = "desktop";
    app.add_flag("--fullscreen", fullscreen, "Open the window full screen");
    bool stats = false;
    app.add_flag("--stats", stats,
                 "In the window, print a line a second: frames, frame time, draw calls, triangles");
    app.add_option("--size", size, "Window size, e.g. 1280x720 (default)")->type_name("WxH");
    app.add_option("--screenshot", screenshot,
                   "Render --frames N frames (default 120) in the window, write the last one to\n"
                   "FILE as a PNG and end; with --scenario, picture the window when it ends")
        ->type_name("FILE");
    app.add_option("--audio-out", audioOut,
                   "Write the window's sound mix, as played, to FILE (16-bit stereo WAV)")
        ->type_name("FILE");
    // IsMember accepts exactly these two spellings, so the comparison with "phone" further down
    // needs no third case: whatever is not "phone" is "desktop".
    app.add_option("--ads", ads,
                   "How the window shows ads: desktop (default: no banners, interstitials\n"
                   "unseen, rewarded videos as a short skippable bonus card) or phone (banners,\n"
                   "full-screen interstitials and videos, for trying the flows as on a phone)")
        ->type_name("desktop|phone")
        ->check(CLI::IsMember({"desktop", "phone"}));

    // CLI11 reports --help and --version by throwing too, as kinds of ParseError, so this one
    // handler serves them as well as real mistakes.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit would print to the standard streams by default; given these two it writes the
        // help or version text to `out` and the error message to `err`, for the caller to print.
        std::ostringstream out, err;
        int code = app.exit(e, out, err);
        p.exit = true;
        p.output = out.str();
        p.error = err.str();
        // Help and version exit 0; any usage error is a script-level error for callers.
        p.exitCode = code == 0 ? 0 : kExitError;
        return p;
    }
    // Reached only when the whole line parsed. Flags are copied as they are, since false already
    // means "not given".
    RunOptions& r = p.run;
    r.headless = headless;
    r.scenario = scenario;
    // An empty string counts as not given, so `--report ""` does the same as no --report, and the
    // member keeps the value RunOptions starts with.
    if (!report.empty()) r.report = report;
    if (!dataDir.empty()) r.dataDir = dataDir;
    if (!contentDir.empty()) r.contentDir = contentDir;
    if (!logFile.empty()) r.logFile = logFile;
    if (!recordInput.empty()) r.recordInput = recordInput;
    if (!replay.empty()) r.replay = replay;
    r.summary = summary;
    // Copied without a test, so the default of 1 set above applies whatever RunOptions starts
    // with.
    r.seed = seed;
    // -1 leaves RunOptions's value in place, while 0 is passed on as the user's wish for no limit.
    if (frames >= 0) r.frames = frames;
    r.fullscreen = fullscreen;
    r.stats = stats;
    if (!screenshot.empty()) r.screenshot = screenshot;
    if (!audioOut.empty()) r.audioOut = audioOut;
    r.phoneAds = ads == "phone";
    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0, rest = 0;
        // Exactly three conversions must succeed; the fourth, `rest`, is there to catch trailing
        // characters. "1280x720" gives 3 and passes, "1280x" gives 2, and "1280x720p" gives 4, so
        // both of those are refused. The separator may be x or X, and both ends of the size limits
        // are allowed: 160x120 and 16384x16384 pass.
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 ||
            (x != 'x' && x != 'X') || w < 160 || h < 120 || w > 16384 || h > 16384) {
            // Reported the same way as CLI11's own errors, with `output` left empty. By now `run`
            // holds the other options, but `exit` tells the caller not to start it.
            p.exit = true;
            p.error = "--size: expected WIDTHxHEIGHT, e.g. 1280x720 (at least 160x120), got " +
                      size + "\n";
            p.exitCode = kExitError;
            return p;
        }
        // Width and height change together or not at all; without --size both keep RunOptions's
        // defaults.
        r.width = w;
        r.height = h;
    }
    return p;
}

}  // namespace dirtbike
