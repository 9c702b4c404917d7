/*
 * Gathers the voices of all sources, turns them into the mixer's own form and mixes them in one
 * call.
 */
#include "apps/desktop/SourceMixer.h"

#include "engine/audio/AudioClip.h"

namespace desktop {

SourceMixer::SourceMixer(int outputRate) : mixer_(outputRate) {
    sourceVoices_.reserve(256);
    voices_.reserve(256);
}

void SourceMixer::Mix(const std::vector<engine::AudioSource*>& sources, int frames,
                      std::vector<int16_t>& out) {
    voices_.clear();
    sourceVoices_.clear();
    for (engine::AudioSource* s : sources) s->CollectVoices(sourceVoices_);
    for (const auto& v : sourceVoices_) {
        // A voice without a clip has no samples to point at.
        if (!v.clip) continue;
        // The samples are passed by address, so the clips must outlive the Mix call below.
        voices_.push_back({&v.clip->monoSamples(), v.clip->frequency, v.position, v.volume, v.pitch,
                           v.loop, v.pan, v.throughPause});
    }
    mixer_.Mix(voices_, frames, out);
}

}  // namespace desktop
