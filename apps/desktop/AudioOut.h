// Sends every playing audio source to the SDL audio device, a frame's worth at a time. Without a
// device the game stays silent and says so once in the log.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/desktop/Mixer.h"
#include "engine/audio/AudioSource.h"

namespace desktop {

class AudioOut {
  public:
    ~AudioOut();
    void Open();
    // Mixes `seconds` of sound from the sources as they stand now and queues it.
    void Frame(float seconds);
    bool open() const { return device_ != 0; }

  private:
    uint32_t device_ = 0;
    int rate_ = 44100;
    double carry_ = 0;  // fractions of a sample left over between frames
    // Kept between frames so mixing does not allocate every frame.
    std::vector<engine::AudioVoice> sourceVoices_;
    std::vector<Voice> voices_;
    std::vector<int16_t> buffer_;
};

}  // namespace desktop
