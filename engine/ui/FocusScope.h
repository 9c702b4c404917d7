// A panel that keyboard and gamepad focus stays inside while it is the topmost one shown: the
// front panel of a menu, a confirmation, a list. It says where focus starts and which of its
// buttons the back key (Escape, a gamepad's B) presses. A scope that another comes in front of
// (a settings panel over the pause panel) keeps its focused button and has it again when it is in
// front once more; a scope shown afresh starts at firstSelected.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"

namespace engine {

class FocusScope : public Behaviour {
    REFLECT_TYPE(FocusScope)
  public:
    // Where focus starts; the first button in screen order when unset. One set but not shown or
    // pressable yet is waited for, with no focus meanwhile (Return presses nothing; an arrow or
    // Tab starts from the first button in screen order).
    Handle<Button> firstSelected;
    // Pressed by the back key; none: the back key does nothing here.
    Handle<Button> cancelButton;

    void OnEnable() override;
    // The frame in which it was last shown; it takes no input in that frame.
    long long shownFrame() const { return shownFrame_; }

  private:
    friend class FocusNavigator;
    long long shownFrame_ = -1;
    // The focus it had when another scope came in front of it while it stayed shown.
    Handle<Button> coveredFocus_;
};

}  // namespace engine
