// Wires the desktop front end (apps/desktop) into the game's run: the window opens, every frame
// reads its input and draws what the frame left. Compiled in only when the front end is built.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "apps/desktop/DesktopApp.h"
#include "apps/dirtbike/FrontEnd.h"
#include "apps/dirtbike/InputReplay.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Paths.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/Content.h"
#include "engine/ui/RectTransform.h"
#include "sdk/bikekit/DriveInput.h"

namespace dirtbike {
namespace {

// Until the menus exist, a plain start opens the test track with the bike ready to ride.
constexpr const char* kFallbackStart = "TestTrack";
constexpr long long kDefaultScreenshotFrames = 120;

int RunInWindow(const RunOptions& given) {
    RunOptions options = given;
    desktop::DesktopApp app;
    desktop::WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.fullscreen = options.fullscreen;
    std::string error;
    const std::filesystem::path* audioOut = options.audioOut ? &*options.audioOut : nullptr;
    if (!app.Open(w, audioOut, error)) {
        if (app.opened()) {
            // The window is there, the sound file is not: the run would not give what was asked.
            std::cerr << "dirtbike: " << error << "\n";
            return kExitError;
        }
        std::cerr << "dirtbike: " << error << "; running headless\n";
        options.headless = true;
        return RunHeadlessAndReport(options);
    }
    app.SetAdLook(options.phoneAds ? desktop::AdLook::Phone : desktop::AdLook::Desktop);
    // A plain run plays until the window closes; a screenshot run renders its frames on the fixed
    // frame length so the picture is the same every time.
    bool capture = options.screenshot.has_value();
    if (!options.hasScenario()) {
        if (capture && !options.frames) options.frames = kDefaultScreenshotFrames;
        if (!capture && !options.frames) options.frames = 0;
        if (!options.startScene) {
            std::filesystem::path root =
                options.contentDir ? *options.contentDir : engine::Content::Root();
            engine::BuildList::Load(root);
            if (engine::BuildList::Count() == 0 &&
                std::filesystem::exists(root / "scenes" /
                                        (std::string(kFallbackStart) + ".scene.json")))
                options.startScene = kFallbackStart;
        }
    }
    long long lastFrame = options.frames.value_or(0);
    long long frame = 0;
    float length = 1.f / 60.f;
    bool captureFailed = false;
    desktop::StatsLine stats;
    auto frameEnded = std::chrono::steady_clock::now();
    FramePresenter presenter;
    std::optional<engine::Vector2> laidOut;
    presenter.beforeFrame = [&] {
        bool open = app.BeforeFrame([&](const desktop::DrivingInput& d) {
            if (presenter.recorder) {
                engine::Json record;
                engine::detail::ReadRecord(&d.drive, engine::TypeOf<sdk::DriveInput>(), record);
                RecordDrive(*presenter.recorder, record);
            }
            // No player's bike yet is fine: the controls wait for one.
            sdk::DrivePlayerBike(d.drive);
        });
        // The UI is laid out in the window's size, and the pointer is in its pixels.
        engine::Vector2 size = engine::RectTransform::rootSize;
        if (presenter.recorder && (!laidOut || laidOut->x != size.x || laidOut->y != size.y)) {
            RecordLayout(*presenter.recorder, size.x, size.y);
            laidOut = size;
        }
        return open;
    };
    // A recording is played back on 1/60 s frames, so it is made on them too.
    bool fixedFrames = capture || options.hasScenario() || options.recordInput;
    presenter.frameLength = [&] {
        length = fixedFrames ? 1.f / 60.f : app.MeasuredFrameLength();
        return length;
    };
    desktop::DesktopApp::InputListener told;
    told.uiPress = [&](const engine::GameObject& button) {
        if (presenter.recorder) RecordUiPress(*presenter.recorder, button);
    };
    told.adSkip = [&] {
        if (presenter.recorder) RecordAdSkip(*presenter.recorder);
    };
    told.touch = [&](const char* control, bool down) {
        if (presenter.recorder) RecordTouch(*presenter.recorder, control, down);
    };
    app.Listen(told);
    presenter.afterFrame = [&] {
        ++frame;
        std::filesystem::path shot = capture ? *options.screenshot : std::filesystem::path();
        // A scenario pictures its end (or its `screenshot` lines) through `capture` below.
        bool last = capture && !options.hasScenario() && lastFrame > 0 && frame == lastFrame;
        std::string shotError;
        std::filesystem::path shots = engine::Paths::DataDir() / "screenshots";
        if (!app.AfterFrame(length, shots, last ? &shot : nullptr, shotError)) {
            std::cerr << "dirtbike: " << shotError << "\n";
            captureFailed = true;
        }
        if (options.stats) {
            auto now = std::chrono::steady_clock::now();
            std::string line =
                stats.Add(app.drawStats(), std::chrono::duration<double>(now - frameEnded).count());
            frameEnded = now;
            if (!line.empty()) std::cout << line << std::endl;
        }
    };
    presenter.capture = [&](const std::filesystem::path& file) {
        std::string shotError;
        if (!app.Capture(file, shotError)) return shotError;
        return std::string();
    };
    presenter.pointAndClick = [&](const engine::GameObject* object) {
        return app.PointAndClick(object);
    };
    if (options.stats)
        presenter.drawing = [&] {
            desktop::RunDrawStats run = stats.run();
            engine::Json d = engine::Json::object();
            d["frames"] = run.frames;
            // Rounded to a microsecond: the figure is a wall time, not a game state.
            d["msPerFrame"] = std::round(run.msPerFrame * 1000.0) / 1000.0;
            d["mostDrawCalls"] = run.mostDrawCalls;
            d["mostTriangles"] = run.mostTriangles;
            return d;
        };
    options.presenter = &presenter;
    options.headless = false;
    int status = RunHeadlessAndReport(options);
    return captureFailed ? kExitError : status;
}

struct Registrar {
    Registrar() { RegisterWindowLoop(RunInWindow); }
} registrar;

}  // namespace
}  // namespace dirtbike
