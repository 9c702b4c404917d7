// The desktop front end as a whole: the window, the scene and UI drawn each frame, sound, input
// for the on-screen driving controls, and screenshots.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "apps/desktop/AdOverlay.h"
#include "apps/desktop/AudioOut.h"
#include "apps/desktop/GlRenderer.h"
#include "apps/desktop/SceneView.h"
#include "apps/desktop/SpeedEffectView.h"
#include "apps/desktop/TouchDriver.h"
#include "apps/desktop/UiView.h"
#include "apps/desktop/Window.h"
#include "apps/desktop/WorldLabelView.h"
#include "engine/platform/PlayerSettings.h"

namespace desktop {

class DesktopApp {
  public:
    // Opens the window, its GL resources and the sound (with `audioOut`, the mix also goes to
    // that WAV file); false with `error` set when that is not possible. opened() tells a window
    // that opened from one that did not.
    bool Open(const WindowOptions& options, const std::filesystem::path* audioOut,
              std::string& error);
    bool opened() const { return opened_; }
    void SetAdLook(AdLook look) { ads_.SetLook(look); }
    // Reads events; keys go to the engine's input. The driving controls press the scene's
    // on-screen controls when it has them, else go to `drive` each time they change.
    // False once the window was closed.
    bool BeforeFrame(const std::function<void(const DrivingInput&)>& drive);
    // Real seconds since the previous frame, within sane bounds.
    float MeasuredFrameLength();
    // Draws the scene and the UI, plays the frame's sound, shows it; F12 saves a screenshot into
    // `screenshotDir`. With `capture` the frame is also written there; false with `error` set when
    // that fails.
    bool AfterFrame(float frameLength, const std::filesystem::path& screenshotDir,
                    const std::filesystem::path* capture, std::string& error);
    bool WriteScreenshot(const std::filesystem::path& file, std::string& error);
    // What the last frame's drawing cost.
    const DrawStats& drawStats() const { return gl_.stats(); }
    // Draws the world as it stands (no sound, nothing shown) and writes it to `file`.
    bool Capture(const std::filesystem::path& file, std::string& error);
    // A scripted mouse click on `object` as last drawn: the pointer goes to its middle, the
    // left button is down for the next frame and up on the one after. Empty, or why not.
    std::string PointAndClick(const engine::GameObject* object);

    // What the window gives the game beside engine::Input, told as it happens (a recording of the
    // run listens); the keys and gamepad driving the bike directly go through BeforeFrame's
    // `drive`.
    struct InputListener {
        std::function<void(const engine::GameObject& button)> uiPress;
        std::function<void()> adSkip;
        std::function<void(const char* control, bool down)> touch;
    };
    void Listen(InputListener listener);

  private:
    void FollowSettings();
    void ApplyMenuInput(const MenuInput& m);
    void DriveOffScreen(bool onScreen, const DrivingInput& in,
                        const std::function<void(const DrivingInput&)>& drive);
    void Draw();

    Window window_;
    GlRenderer gl_;
    SceneView scene_;
    SpeedEffectView speedEffect_;
    WorldLabelView labels_;
    UiView ui_;
    AdOverlay ads_;
    TouchDriver touch_;
    AudioOut audio_;
    // The settings the window last played; none before the first frame (read then, once the
    // run has placed the profile's directories).
    std::optional<engine::PlayerSettings> applied_;
    bool fullscreenAsked_ = false;  // --fullscreen: for this run, whatever the settings say
    bool shownFullscreen_ = false;
    std::chrono::steady_clock::time_point last_{};
    int shots_ = 0;
    bool opened_ = false;
    struct ScriptedClick {
        float x = 0, y = 0;
        bool pressed = false;
    };
    std::optional<ScriptedClick> scriptedClick_;
    bool padAxes_ = false;
    // What the keys last gave the bike outside the on-screen controls; none since those last had
    // the keys.
    std::optional<sdk::DriveInput> offScreenDrive_;
    InputListener listener_;
};

}  // namespace desktop
