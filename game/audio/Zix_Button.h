// A button that registers for its click sound with the live sound manager while it is enabled.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class SoundManager;

class Zix_Button : public engine::Button {
    REFLECT_TYPE(Zix_Button)
  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class SoundManager;
    // onClick can only gain listeners, so the click sound is one listener, added once, that
    // plays while a manager holds the registration. Re-enabling the button then never stacks a
    // second sound.
    void SetClickSound(SoundManager* manager, bool cross);
    engine::Handle<SoundManager> clickSoundManager_;
    bool clickSoundCross_ = false;
    bool clickSoundListening_ = false;
};
