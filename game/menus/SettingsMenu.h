// The settings screen, reached from the main menu and the pause panel: music and effects volumes
// in steps of a tenth, full screen on or off, and the keyboard's and gamepad's controls listed.
// Every change holds at once (the window follows engine::PlayerSettings) and is written to the
// settings file; a file that cannot be written costs one line, the change still holds.
//
// The screen is a panel in front of the one that opened it, so leaving it (its back button,
// Escape, a gamepad's B) shows that one again with its focus.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

class SettingsMenu : public engine::Behaviour {
    REFLECT_TYPE(SettingsMenu)
  public:
    engine::Handle<engine::Text> musicValue;
    engine::Handle<engine::Text> effectsValue;
    engine::Handle<engine::Text> fullscreenLabel;

    void OnEnable() override;

    void Open();
    void Close();
    void MusicDown() { StepMusic(-1); }
    void MusicUp() { StepMusic(+1); }
    void EffectsDown() { StepEffects(-1); }
    void EffectsUp() { StepEffects(+1); }
    void SwitchFullscreen();

  private:
    void StepMusic(int by);
    void StepEffects(int by);
    void Changed();
    void Show() const;
};
