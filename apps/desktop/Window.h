// The SDL2 window with an OpenGL 3.3 core context, and the events it turns into engine input.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/desktop/Bindings.h"

struct SDL_Window;
struct SDL_Keysym;
typedef struct _SDL_GameController SDL_GameController;

namespace desktop {

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "dirtbike";
};

struct MouseState {
    float x = 0, y = 0;
    bool down = false;
    bool clicked = false;   // went down this frame
    bool released = false;  // went up this frame
    bool inside = false;    // over the window (a scripted pointer always is)
};

class Window {
  public:
    ~Window();
    // False with `error` set when there is no display or no GL 3.3 context.
    bool Open(const WindowOptions& options, std::string& error);
    // Reads pending events: keys go to engine::Input, mouse and gamepad are kept here.
    // Returns false once the window was closed.
    bool PumpEvents();
    void Present();
    int width() const { return width_; }
    int height() const { return height_; }
    const MouseState& mouse() const { return mouse_; }
    const GamepadState& gamepad() const { return pad_; }
    // A pointer at (x, y) window pixels, its left button down or up, in place of the real one for
    // this frame (the click and release edges follow from the last state).
    void SetPointer(float x, float y, bool down);
    // Full screen on the desktop's own resolution, or back to the window; F11 and Alt+Enter
    // switch it at any time.
    bool fullscreen() const;
    void SetFullscreen(bool on);
    // F12 went down since the last pump.
    bool screenshotRequested() const { return screenshot_; }

  private:
    static bool IsFullscreenSwitch(const SDL_Keysym& key);
    void OpenController(int index);
    // The window and its GL context with `samples` per pixel (0: none); false, with neither,
    // when the display cannot give both.
    bool OpenGlWindow(const WindowOptions& options, unsigned flags, int samples);
    // Whether the context draws in software (Mesa's llvmpipe or softpipe, as under Xvfb).
    static bool SoftwareRenderer();
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;
    SDL_GameController* controller_ = nullptr;
    int width_ = 0, height_ = 0;
    MouseState mouse_;
    float rawX_ = 0, rawY_ = 0;  // window points
    GamepadState pad_;
    bool screenshot_ = false;
};

}  // namespace desktop
