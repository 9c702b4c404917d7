#pragma once

#include <functional>
#include <string_view>

#include "engine/platform/KeyCode.h"

namespace engine {

// Keyboard, axis and button state for the current frame. A front end (window events) or a script
// feeds it with SetKey / SetAxis / SetButton; the engine calls EndFrame after each frame's updates,
// so "pressed this frame" lasts exactly the frame in which the key went down.
//
// Axes are raw: keys give -1, 0 or 1 with no smoothing, which keeps headless runs deterministic
// and the bike's own input filtering the only one.
class Input {
  public:
    // down = true presses the key (a no-op while it is held), false releases it.
    static void SetKey(KeyCode key, bool down);
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame
    static bool AnyKey();
    static bool AnyKeyDown();

    // "Horizontal": RightArrow/D minus LeftArrow/A; "Vertical": UpArrow/W minus DownArrow/S.
    // An override set with SetAxis (a gamepad stick, a script) is combined with the keys by
    // taking whichever is stronger. SetAxis with a new name defines that axis.
    // An unknown name reads 0 and is reported once per name.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static void SetAxis(std::string_view name, float value);  // clamped to [-1, 1]
    static void ClearAxis(std::string_view name);

    // "Jump" = Space, "Submit" = Return, "Cancel" = Escape, "Fire1" = LeftControl, each or-ed
    // with a button state set by SetButton (which also defines new button names).
    // An unknown name reads false and is reported once per name.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static void SetButton(std::string_view name, bool down);

    // The mouse pointer in window pixels from the bottom-left corner (y up, as canvas space
    // has it). A front end sets it while the pointer is over its window; `present` stays false
    // until then (headless runs, a touch screen).
    struct Pointer {
        float x = 0, y = 0;
        bool present = false;
    };
    static Pointer mousePosition();
    static void SetMousePosition(float x, float y);

    // Clears the pressed- and released-this-frame sets (keys and buttons).
    static void EndFrame();
    // Every key and button let go, as when something else takes the keyboard (a full-screen ad
    // over the game): what was held reads released this frame, nothing reads pressed. Axis
    // overrides and the pointer stay.
    static void ReleaseAll();
    // Everything released, overrides and reported names forgotten (tests, scene restarts). The
    // observer stays.
    static void Reset();

    // One change to the input state, as a recorder of a run's input sees it: only what changes
    // the state is told (a key pressed while held, an axis set to the value it has, the same
    // pointer position again are not).
    struct Change {
        enum class Kind { Key, Axis, ClearAxis, Button, Pointer, ReleaseAll };
        Kind kind = Kind::Key;
        KeyCode key = KeyCode::A;  // Key
        std::string_view name;     // Axis, ClearAxis, Button
        bool down = false;         // Key, Button
        float value = 0;           // Axis (clamped as stored)
        float x = 0, y = 0;        // Pointer
    };
    // Told of every change from now on (one observer; an empty one stops it).
    static void SetObserver(std::function<void(const Change&)> observer);
};

}  // namespace engine
