/*
 * Opens one SDL window with a GL context and turns SDL's event queue into per-frame input. Open
 * has to succeed before PumpEvents or Present is used: it settles on a multisampled or plain
 * window, loads the GL functions and picks up a gamepad. PumpEvents then runs once a frame,
 * passing keys on to engine::Input and rebuilding the mouse and gamepad state that the getters
 * hand out. The drawable size is shared by the resize, full screen and mouse code, and is kept in
 * pixels, not window points.
 */
#include "apps/desktop/Window.h"

#include <SDL.h>

#include "apps/desktop/Gl.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"

namespace desktop {
using engine::KeyCode;

namespace {
// Letters, digits and function keys are mapped by their distance from the first of the run, so
// KeyCode must keep each of these runs unbroken and in order: SDLK_c lands on KeyCode::A + 2. A
// key not handled here gives nullopt, and PumpEvents then drops it.
std::optional<KeyCode> Translate(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        default:
            return std::nullopt;
    }
}
}  // namespace

Window::~Window() {
    // SDL objects go before SDL itself, and the context before the window it was made for. The
    // pointers are not cleared on the way, so the last test can still tell whether there was a
    // window or context.
    if (controller_) SDL_GameControllerClose(controller_);
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || gl_) SDL_Quit();
}

bool Window::OpenGlWindow(const WindowOptions& options, unsigned flags, int samples) {
    // SDL chooses the pixel format when the window is created, so the sample count has to be set
    // before that and a different count needs a new window.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) return false;
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        // Without a context the window goes too, which lets Open call again with other settings
        // and not leak the first one.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    return gl_ != nullptr;
}

bool Window::SoftwareRenderer() {
    // Needs a current context, which SDL_GL_CreateContext has just made so. glGetString belongs to
    // the oldest part of GL and can be called before glewInit. A null name becomes an empty
    // string, which matches neither renderer and so counts as hardware.
    auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string renderer = name ? name : "";
    return renderer.find("llvmpipe") != std::string::npos ||
           renderer.find("softpipe") != std::string::npos;
}

bool Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // These stay set for each OpenGlWindow call below; only the multisampling attributes change
    // between attempts.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Edges smoothed by 4x multisampling where the display offers it on graphics hardware. A
    // display without it, or GL drawn in software (where it would cost more than twice the
    // frame), gets a window with hard edges.
    bool smooth = OpenGlWindow(options, flags, 4);
    if (!smooth) OpenGlWindow(options, flags, 0);
    if (smooth && SoftwareRenderer()) {
        // Both pointers are cleared because OpenGlWindow returns before it touches gl_ when the
        // window fails; an old context pointer would then look valid to the destructor.
        SDL_GL_DeleteContext(gl_);
        SDL_DestroyWindow(window_);
        gl_ = nullptr;
        window_ = nullptr;
        OpenGlWindow(options, flags, 0);
    }
    if (!window_) {
        error =
            std::string("cannot open a window with an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    if (!gl_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    // Has GLEW look up entry points even where the driver's extension list does not name them, as
    // happens on core profiles. It must be set before glewInit.
    glewExperimental = GL_TRUE;
    GLenum glew = glewInit();
    // GLEW may report "unknown error" on core contexts without GLX extensions; GL itself works.
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY && !glGenVertexArrays) {
        error = "cannot load OpenGL functions";
        return false;
    }
    glGetError();  // glewInit can leave an error behind on core profiles
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // Takes a pad that was plugged in before the start. SDL also queues an "added" event for it,
    // which OpenController ignores once it holds one.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
    return true;
}

void Window::OpenController(int index) {
    // One pad at a time: the first that opens is kept until it is removed, and others are passed
    // over.
    if (controller_ || !SDL_IsGameController(index)) return;
    controller_ = SDL_GameControllerOpen(index);
    if (controller_)
        engine::Debug::Log("gamepad connected: {}", SDL_GameControllerName(controller_));
}

// F11, or Alt with Enter, as on most desktop games.
bool Window::IsFullscreenSwitch(const SDL_Keysym& key) {
    bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT));
}

bool Window::fullscreen() const {
    // Asks SDL each time and keeps no flag of its own, so a switch that failed cannot leave a
    // wrong answer behind.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Debug::LogWarning("could not switch full screen {}: {}", on ? "on" : "off",
                                  SDL_GetError());
        return;
    }
    // Read at once, so width() and height() are right before the resize event is pumped.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

bool Window::PumpEvents() {
    // Local to this call: a quit is reported by the pump that reads it and not remembered for the
    // next.
    bool open = true;
    // The edges last for one pump, while mouse_.down carries over until the button comes up.
    mouse_.clicked = mouse_.released = false;
    screenshot_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, or holding F11 would flip the window back and forth and
                // holding F12 would ask for one screenshot after another.
                if (e.key.repeat) break;
                if (e.type == SDL_KEYDOWN && IsFullscreenSwitch(e.key.keysym)) {
                    // Taken here whatever the game shows: Alt+Enter's Return is not a menu's.
                    SetFullscreen(!fullscreen());
                    break;
                }
                if (auto k = Translate(e.key.keysym.sym)) {
                    engine::Input::SetKey(*k, e.type == SDL_KEYDOWN);
                    if (*k == KeyCode::F12 && e.type == SDL_KEYDOWN) screenshot_ = true;
                }
                break;
            case SDL_MOUSEMOTION:
                rawX_ = static_cast<float>(e.motion.x);
                rawY_ = static_cast<float>(e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A press and release read in one pump leave clicked and released both true with
                // down false, so a quick click is not lost.
                if (e.button.button == SDL_BUTTON_LEFT) mouse_.down = mouse_.clicked = true;
                rawX_ = static_cast<float>(e.button.x);
                rawY_ = static_cast<float>(e.button.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouse_.down = false;
                    mouse_.released = true;
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
                OpenController(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // SDL gives a device index in the "added" event but an instance id in the
                // "removed" one, hence the lookup before comparing. Another pad's removal leaves
                // ours open.
                if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                       controller_)) == e.cdevice.which) {
                    SDL_GameControllerClose(controller_);
                    controller_ = nullptr;
                    engine::Debug::Log("gamepad disconnected");
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    SDL_GL_GetDrawableSize(window_, &width_, &height_);
                break;
            default:
                break;
        }
    }
    // Mouse positions are in window points; scale to drawable pixels on high-density screens.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // With 1280 points across 2560 pixels, a raw x of 100 becomes 200. This is redone each pump,
    // as the window can change size while the mouse rests. A zero window size skips the division.
    mouse_.x = ww > 0 ? rawX_ * static_cast<float>(width_) / ww : rawX_;
    mouse_.y = wh > 0 ? rawY_ * static_cast<float>(height_) / wh : rawY_;
    mouse_.inside = SDL_GetMouseFocus() == window_;
    // Built afresh after the event loop, since pumping is what updates SDL's controller state.
    // Nothing from the last pump survives an unplugged pad.
    pad_ = {};
    if (controller_) {
        auto axis = [&](SDL_GameControllerAxis a) {
            // Full right or down gives 1; the other end, -32768, comes out a hair below -1.
            // Triggers run from 0 to 1.
            return SDL_GameControllerGetAxis(controller_, a) / 32767.f;
        };
        auto button = [&](SDL_GameControllerButton b) {
            return SDL_GameControllerGetButton(controller_, b) != 0;
        };
        pad_.connected = true;
        pad_.leftX = axis(SDL_CONTROLLER_AXIS_LEFTX);
        pad_.leftY = axis(SDL_CONTROLLER_AXIS_LEFTY);
        pad_.dpadUp = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
        pad_.dpadDown = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        pad_.dpadLeft = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        pad_.dpadRight = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        pad_.leftTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        pad_.rightTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        pad_.a = button(SDL_CONTROLLER_BUTTON_A);
        pad_.b = button(SDL_CONTROLLER_BUTTON_B);
        pad_.x = button(SDL_CONTROLLER_BUTTON_X);
        pad_.y = button(SDL_CONTROLLER_BUTTON_Y);
        pad_.rightShoulder = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        pad_.leftShoulder = button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        pad_.back = button(SDL_CONTROLLER_BUTTON_BACK);
    }
    return open;
}

void Window::SetPointer(float x, float y, bool down) {
    // Call this after PumpEvents, which would overwrite the position and edges. rawX_ and rawY_
    // are left alone, so the next pump returns to the real pointer's place. Holding down over two
    // calls gives clicked on the first only.
    mouse_.x = x;
    mouse_.y = y;
    mouse_.clicked = down && !mouse_.down;
    mouse_.released = !down && mouse_.down;
    mouse_.down = down;
    mouse_.inside = true;
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace desktop
