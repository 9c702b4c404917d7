#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

void AudioSystem::Attach() {
    World* w = World::CurrentOrNull();
    if (!w) return;
    if (w->serial() != world_) {
        sources_.clear();
        sources_.reserve(64);
        world_ = w->serial();
    }
    w->AddSystem(this);
}

void AudioSystem::Add(AudioSource* s) {
    Attach();
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
    std::erase(sources_, s);
}

void AudioSystem::FrameEnd(float dt) {
    // Another world may still hold this system: only the one whose sources these are moves them.
    World* w = World::CurrentOrNull();
    if (!w || w->serial() != world_) return;
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i];
        if (AudioListener::pause && !s->ignoreListenerPause) continue;
        s->Advance(dt);
    }
}

}  // namespace engine
