// The engine's audio sources as the mixer hears them: each frame the sources say what plays, how
// loud and from where (AudioSource::CollectVoices), and this mixes it. The same mix goes to the
// device and to the --audio-out file, so what the file holds is what the player heard.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/desktop/Mixer.h"
#include "engine/audio/AudioSource.h"

namespace desktop {

class SourceMixer {
  public:
    explicit SourceMixer(int outputRate);
    Mixer& mixer() { return mixer_; }
    // `frames` stereo frames of what `sources` play now, into `out`.
    void Mix(const std::vector<engine::AudioSource*>& sources, int frames,
             std::vector<int16_t>& out);

  private:
    Mixer mixer_;
    // Kept between frames so mixing does not allocate every frame.
    std::vector<engine::AudioVoice> sourceVoices_;
    std::vector<Voice> voices_;
};

}  // namespace desktop
