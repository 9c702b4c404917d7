#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

REGISTER_TYPE(AudioListener) {
    t.Base<Behaviour>();
    t.Static("pause", &AudioListener::pause);
    t.Static("volume", &AudioListener::volume);
}

namespace {
// Kept up to date by enable and disable, so sources never search the scene for it.
std::vector<AudioListener*>& Enabled() {
    static std::vector<AudioListener*> list;
    return list;
}
}  // namespace

AudioListener* AudioListener::Current() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

void AudioListener::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
        Enabled().push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace engine
