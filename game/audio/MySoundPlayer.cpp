/*
 * Forwards a click to the shared SoundManager; while no manager is registered the click is silent.
 */
#include "game/audio/MySoundPlayer.h"

#include "engine/core/Reflection.h"
#include "game/audio/SoundManager.h"

void MySoundPlayer::ButtonClick() {
    if (SoundManager* manager = SoundManager::instance.get()) manager->ButtonClick();
}

REGISTER_TYPE(MySoundPlayer) {
    t.Base<engine::Behaviour>();
    t.Op("ButtonClick", &MySoundPlayer::ButtonClick);
}
