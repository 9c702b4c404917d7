// Keyboard and gamepad focus for menus and panels: one button at a time holds the focus, the arrows
// (or a stick, through the "Horizontal" and "Vertical" axes) move it to the nearest button in that
// direction on screen, Tab and Shift+Tab step through the buttons in reading order, Submit
// (Return, a gamepad's A) presses it and Cancel (Escape, B) presses the topmost scope's back
// button. Focus stays inside the topmost FocusScope shown (the last one drawn, on any canvas); a
// navigator acts only when that scope is on its own canvas, and without any scope it does nothing,
// so a screen without one (a race being ridden) keeps its keys to itself.
//
// The mouse moving onto a pressable button of that scope moves the focus there too, so the keys
// go on from where the pointer is; a pointer resting still never takes the focus back from them.
// A scope's own button (a panel tapped anywhere to go on) is the pointer's alone: the focus moves
// among the buttons on it.
//
// Input is read in LateUpdate, after every script's Update, and a scope that was shown or came to
// the front this frame takes input from the next frame on: the key press that opened a
// confirmation never also presses a button on it, and a direction held since before it came (the
// throttle when an instruction panel stops the race) moves nothing until pushed again.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"

namespace engine {

enum class FocusDirection { Up, Down, Left, Right };
REFLECT_ENUM(FocusDirection, Up, Down, Left, Right)

class FocusNavigator : public Behaviour {
    REFLECT_TYPE(FocusNavigator)
  public:
    Handle<Button> selected;
    // A held direction repeats after this long, then every `repeatSeconds` (real time).
    float repeatDelay = 0.4f;
    float repeatSeconds = 0.15f;

    void LateUpdate() override;

    // The topmost scope shown on any canvas, or null: the panel in front.
    static FocusScope* CurrentScope();
    // The pressable buttons of the current scope in reading order (top row first, left to
    // right). The list is the navigator's own, kept for the next call (so a frame's look at the
    // panel allocates nothing): it holds until Candidates is asked again.
    const std::vector<Button*>& Candidates() const;
    bool Move(FocusDirection direction);
    // Next (+1) or previous (-1) in reading order, wrapping round.
    bool Step(int by);
    bool Submit();
    bool Cancel();
    // The focused button's object name, empty when nothing has the focus (scripts, inspector).
    std::string SelectedName() const;

    // The candidate nearest to `from` in `direction` (canvas space, y up), or -1. Buttons in the
    // same row or column (overlapping `from` across the direction) come first, then others within
    // 45 degrees; among them misalignment across the direction counts double.
    static int Nearest(const Rect& from, const std::vector<Rect>& candidates,
                       FocusDirection direction);
    // Where a button sits on its canvas, in canvas units (y up).
    static Rect CanvasRect(const Button& button);
    // The pressable button of `scope` under a point of the window (pixels, y up), the one drawn
    // last when several overlap (a button on a button), or null.
    static Button* ButtonAt(FocusScope& scope, float x, float y);
    // The root canvas `object` is drawn on (its own or its outermost ancestor's), or null. A
    // navigator looks after the scopes drawn on its canvas.
    static const GameObject* CanvasOf(const GameObject& object);

  private:
    void KeepSelectionValid(const std::vector<Button*>& candidates, FocusScope* scope,
                            bool scopeChanged);
    void ReadDirections();
    void FollowPointer(FocusScope* scope);
    Handle<FocusScope> scope_;
    // The focus while another canvas's scope is in front.
    Handle<Button> parked_;
    float heldX_ = 0, heldY_ = 0;
    float repeatIn_ = 0;
    // Where the focused button was when last seen, so a focus whose button goes can stay near.
    Rect lastRect_{};
    bool hasLastRect_ = false;
    // The scope's first button is not shown yet: no focus until it is, or until a key moves it.
    bool waitingForFirst_ = false;
    // Where the pointer was at the last LateUpdate.
    float pointerX_ = 0, pointerY_ = 0;
    bool pointerSeen_ = false;
    // Candidates' answer and its sorting room, reused from call to call.
    mutable std::vector<Button*> candidates_;
    mutable std::vector<std::pair<Rect, Button*>> placed_;
};

}  // namespace engine
