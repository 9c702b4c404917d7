/*
 * Shows the player's sound and display settings and changes them in place in
 * engine::PlayerSettings::Current(). Each change goes through Changed, which saves the settings
 * and then redraws the labels, so the panel keeps no copy of its own.
 */
#include "game/menus/SettingsMenu.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/platform/PlayerSettings.h"

namespace {

constexpr int kVolumeSteps = 10;

// A volume moved by whole steps, landing on a step however the file had it.
float Stepped(float volume, int by) {
    // Rounds to the nearest step before moving: 0.34 becomes step 3, and one step up gives 0.4.
    // Steps stay within 0 to 10, so pressing on at either end changes nothing.
    int step = static_cast<int>(std::lround(volume * kVolumeSteps)) + by;
    if (step < 0) step = 0;
    if (step > kVolumeSteps) step = kVolumeSteps;
    return static_cast<float>(step) / kVolumeSteps;
}

std::string Percent(float volume) {
    return std::to_string(std::lround(volume * 100)) + "%";
}

}  // namespace

void SettingsMenu::OnEnable() {
    // Reads the settings afresh at each opening, since they may have changed while the panel was
    // hidden.
    Show();
}

void SettingsMenu::Open() {
    gameObject()->SetActive(true);
}

void SettingsMenu::Close() {
    gameObject()->SetActive(false);
}

void SettingsMenu::StepMusic(int by) {
    // A reference into the shared settings, so the assignment below is the change itself.
    float& v = engine::PlayerSettings::Current().musicVolume;
    v = Stepped(v, by);
    Changed();
}

void SettingsMenu::StepEffects(int by) {
    float& v = engine::PlayerSettings::Current().effectsVolume;
    v = Stepped(v, by);
    Changed();
}

void SettingsMenu::SwitchFullscreen() {
    bool& on = engine::PlayerSettings::Current().fullscreen;
    on = !on;
    Changed();
}

void SettingsMenu::Changed() {
    engine::PlayerSettings::SaveCurrent();
    Show();
}

void SettingsMenu::Show() const {
    const engine::PlayerSettings& s = engine::PlayerSettings::Current();
    if (musicValue) musicValue->text = Percent(s.musicVolume);
    if (effectsValue) effectsValue->text = Percent(s.effectsVolume);
    if (fullscreenLabel)
        fullscreenLabel->text = s.fullscreen ? "FULL SCREEN: ON" : "FULL SCREEN: OFF";
}

REGISTER_TYPE(SettingsMenu) {
    t.Base<engine::Behaviour>();
    FIELDS(musicValue, effectsValue, fullscreenLabel);
    t.Op("Open", &SettingsMenu::Open);
    t.Op("Close", &SettingsMenu::Close);
    t.Op("MusicDown", &SettingsMenu::MusicDown);
    t.Op("MusicUp", &SettingsMenu::MusicUp);
    t.Op("EffectsDown", &SettingsMenu::EffectsDown);
    t.Op("EffectsUp", &SettingsMenu::EffectsUp);
    t.Op("SwitchFullscreen", &SettingsMenu::SwitchFullscreen);
}
