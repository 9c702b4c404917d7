/*
 * Hands the delay to the AudioSource found on the same object, from Start when playOnStart is set
 * or from a call to Play. Without such a source nothing happens.
 */
#include "game/audio/AudioSourceDelay.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"

void AudioSourceDelay::Start() {
    if (playOnStart) Play();
}

void AudioSourceDelay::Play() {
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayDelayed(delay);
}

REGISTER_TYPE(AudioSourceDelay) {
    t.Base<engine::Behaviour>();
    t.Field("delay", &AudioSourceDelay::delay);
    t.Field("playOnStart", &AudioSourceDelay::playOnStart);
    t.Op("Play", &AudioSourceDelay::Play);
}
