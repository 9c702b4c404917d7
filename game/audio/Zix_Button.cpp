/*
 * Signs the button up with the live sound manager while it is enabled, and picks the click sound
 * at the moment of the click.
 */
#include "game/audio/Zix_Button.h"

#include "engine/core/Reflection.h"
#include "game/audio/SoundManager.h"

void Zix_Button::OnEnable() {
    if (SoundManager* manager = SoundManager::instance.get()) manager->AddButton(this);
}

void Zix_Button::OnDisable() {
    if (SoundManager* manager = SoundManager::instance.get()) manager->RemoveButton(this);
}

// Later calls only swap the stored manager and sound kind, which the listener reads on each click;
// a null manager silences the button.
void Zix_Button::SetClickSound(SoundManager* manager, bool cross) {
    clickSoundManager_ = manager;
    clickSoundCross_ = cross;
    if (clickSoundListening_ || !manager) return;
    clickSoundListening_ = true;
    // The event belongs to this button and dies with it, so `this` outlives the listener.
    onClick.AddListener([this] {
        SoundManager* m = clickSoundManager_.get();
        if (!m) return;
        if (clickSoundCross_)
            m->ButtonCross();
        else
            m->ButtonClick();
    });
}

REGISTER_TYPE(Zix_Button) {
    t.Base<engine::Button>();
}
