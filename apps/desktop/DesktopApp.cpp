#include "apps/desktop/DesktopApp.h"

#include "apps/desktop/Screenshot.h"
#include "engine/core/Time.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace desktop {

bool DesktopApp::Open(const WindowOptions& options, const std::filesystem::path* audioOut,
                      std::string& error) {
    if (!window_.Open(options, error)) return false;
    fullscreenAsked_ = options.fullscreen;
    if (!gl_.Init(error) || !speedEffect_.Init(error)) return false;
    opened_ = true;
    if (!audio_.Open(audioOut, error)) return false;
    last_ = std::chrono::steady_clock::now();
    return true;
}

bool DesktopApp::BeforeFrame(const std::function<void(const DrivingInput&)>& drive) {
    if (!window_.PumpEvents()) return false;
    FollowSettings();
    if (scriptedClick_) {
        window_.SetPointer(scriptedClick_->x, scriptedClick_->y, !scriptedClick_->pressed);
        if (scriptedClick_->pressed)
            scriptedClick_.reset();
        else
            scriptedClick_->pressed = true;
    }
    // UI lays out in the window's size.
    engine::RectTransform::rootSize = {static_cast<float>(window_.width()),
                                       static_cast<float>(window_.height())};
    // A full-screen ad takes the clicks, and the keys and gamepad go to nothing under it: a
    // Return or Escape pressed while it plays must not resume the race or turn the revive down
    // behind it.
    bool covered = ads_.Covering();
    if (covered) {
        if (ads_.HandleClick(window_.mouse()) && listener_.adSkip) listener_.adSkip();
        engine::Input::ReleaseAll();
    } else {
        ui_.HandleClick(window_.mouse(), listener_.uiPress);
        // The menus' focus follows the pointer; the engine counts y up from the bottom.
        const MouseState& m = window_.mouse();
        if (m.inside)
            engine::Input::SetMousePosition(m.x, static_cast<float>(window_.height()) - m.y);
    }
    const GamepadState pad = covered ? GamepadState{} : window_.gamepad();
    ApplyMenuInput(ReadMenu(pad));
    DrivingInput in = ReadDriving([](engine::KeyCode k) { return engine::Input::GetKey(k); }, pad);
    bool onScreen =
        !covered && touch_.Drive(in, window_.mouse(), [this](const engine::GameObject* go) {
            return ui_.DrawnRect(go);
        });
    DriveOffScreen(onScreen, in, drive);
    return true;
}

// The window plays what the player's settings say: read at the first frame, then followed when
// the settings screen changes them. F11 and Alt+Enter change them too and are kept for the next
// start. --fullscreen holds for this run whatever the file says, and the screen shows it so.
void DesktopApp::FollowSettings() {
    engine::PlayerSettings& s = engine::PlayerSettings::Current();
    if (!applied_) {
        if (fullscreenAsked_)
            s.fullscreen = window_.fullscreen();
        else
            window_.SetFullscreen(s.fullscreen);
    } else if (window_.fullscreen() != shownFullscreen_) {
        s.fullscreen = window_.fullscreen();
        engine::PlayerSettings::SaveCurrent();
    } else if (s.fullscreen != applied_->fullscreen) {
        window_.SetFullscreen(s.fullscreen);
    }
    if (!applied_ || s.musicVolume != applied_->musicVolume ||
        s.effectsVolume != applied_->effectsVolume)
        audio_.player().SetBusVolumes(s.musicVolume, s.effectsVolume);
    applied_ = s;
    shownFullscreen_ = window_.fullscreen();
}

// Like the on-screen controls, the keys drive the bike when they change, not on every frame: a
// bike that nothing on the window touches keeps what its other driver (the autopilot, a
// scenario's `input`) gave it, as it does headless. While the on-screen controls take the keys,
// they let go of the bike themselves when they hide, so what is still held then is given anew.
void DesktopApp::DriveOffScreen(bool onScreen, const DrivingInput& in,
                                const std::function<void(const DrivingInput&)>& drive) {
    if (onScreen) {
        offScreenDrive_.reset();
        return;
    }
    if (offScreenDrive_ ? *offScreenDrive_ == in.drive : in.drive == sdk::DriveInput{}) return;
    offScreenDrive_ = in.drive;
    if (drive) drive(in);
}

// The gamepad joins the keys in the engine's input: its axes beside the arrows, A beside Return
// ("Submit") and B beside Escape ("Cancel"), which the menus' focus reads.
void DesktopApp::ApplyMenuInput(const MenuInput& m) {
    if (!window_.gamepad().connected) {
        if (padAxes_) {
            engine::Input::ClearAxis("Horizontal");
            engine::Input::ClearAxis("Vertical");
            padAxes_ = false;
        }
    } else {
        engine::Input::SetAxis("Horizontal", m.x);
        engine::Input::SetAxis("Vertical", m.y);
        padAxes_ = true;
    }
    engine::Input::SetButton("Submit", m.submit);
    engine::Input::SetButton("Cancel", m.cancel);
}

void DesktopApp::Listen(InputListener listener) {
    listener_ = std::move(listener);
    touch_.told = listener_.touch;
}

std::string DesktopApp::PointAndClick(const engine::GameObject* object) {
    std::optional<engine::Rect> drawn = ui_.DrawnRect(object);
    if (!drawn) return "not drawn in the last frame (inactive, or not on a canvas)";
    scriptedClick_ = ScriptedClick{drawn->x + drawn->width / 2, drawn->y + drawn->height / 2};
    return {};
}

float DesktopApp::MeasuredFrameLength() {
    auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    // A stall (a dragged window, a debugger) must not become one huge step.
    return std::clamp(dt, 1.f / 1000.f, 0.1f);
}

bool DesktopApp::AfterFrame(float frameLength, const std::filesystem::path& screenshotDir,
                            const std::filesystem::path* capture, std::string& error) {
    Draw();
    // The game under a full-screen ad is heard only faintly.
    audio_.master().SetDucked(ads_.Covering());
    audio_.Frame(frameLength);
    if (window_.screenshotRequested()) {
        std::error_code ec;
        std::filesystem::create_directories(screenshotDir, ec);
        auto file = screenshotDir / ("dirtbike-" + std::to_string(engine::Time::frameCount) + "-" +
                                     std::to_string(++shots_) + ".png");
        std::string shotError;
        if (WriteScreenshot(file, shotError))
            engine::Debug::Log("screenshot saved to {}", file.string());
        else
            engine::Debug::LogError(shotError);
    }
    bool ok = !capture || WriteScreenshot(*capture, error);
    window_.Present();
    return ok;
}

void DesktopApp::Draw() {
    scene_.Draw(gl_, window_.width(), window_.height());
    speedEffect_.Draw(engine::Camera::main(), window_.width(), window_.height());
    labels_.Draw(gl_, window_.width(), window_.height());
    ui_.Draw(
        gl_, window_.width(), window_.height(), window_.mouse(),
        [this](const engine::GameObject* go) { return touch_.Holds(go); },
        [this](const engine::GameObject* go) { return touch_.Hides(go); });
    ads_.Draw(gl_, window_.width(), window_.height(), window_.mouse(), touch_.Riding());
}

bool DesktopApp::Capture(const std::filesystem::path& file, std::string& error) {
    Draw();
    return WriteScreenshot(file, error);
}

bool DesktopApp::WriteScreenshot(const std::filesystem::path& file, std::string& error) {
    // The back buffer still holds the frame until it is presented.
    Image img = ReadBackBuffer(window_.width(), window_.height());
    return WritePng(img, file.string(), error);
}

}  // namespace desktop
