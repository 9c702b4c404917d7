#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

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

// Sources that play through pauses run on real time, so the music goes on under a pause panel
// whose time scale is 0; the others on game time.
void AudioSystem::FrameEnd(float dt) {
    if (AudioListener* l = AudioListener::Current()) l->TrackMotion(dt);
    for (AudioSource* s : sources_) s->TrackMotion(dt);
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i];
        if (s->ignoreListenerPause)
            s->Advance(Time::unscaledDeltaTime);
        else if (!AudioListener::pause)
            s->Advance(dt);
    }
}

}  // namespace engine
