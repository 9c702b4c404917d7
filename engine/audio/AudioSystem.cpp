/*
 * Keeps one world's audio sources as plain pointers, in the order they joined, and at frame end
 * advances those the listener's pause does not hold.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world) {
    sources_.reserve(64);
    world_.AddSystem(this);
}

AudioSystem::~AudioSystem() {
    world_.RemoveSystem(this);
}

AudioSystem& AudioSystem::Of(const Component& c) {
    return c.gameObject()->world().Service<AudioSystem>();
}

void AudioSystem::Add(AudioSource* s) {
    // A source listed twice would advance twice per frame, so a repeated Add does nothing.
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
    std::erase(sources_, s);
}

void AudioSystem::FrameEnd(float dt) {
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i];
        if (AudioListener::pause && !s->ignoreListenerPause) continue;
        s->Advance(dt);
    }
}

}  // namespace engine
