// Plays every audible audio source, a frame's worth at a time: the engine's sources say what is
// heard and from where (AudioSource::CollectVoices), OpenAL Soft places and renders them
// (SourcePlayer), the master bus keeps the mix under its ceiling, and the mix goes to the SDL
// audio device and, when asked, to a WAV file. Without a device (or without OpenAL) the game
// stays silent and says so once in the log; the file still gets every frame's sound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/desktop/MasterBus.h"
#include "apps/desktop/SourcePlayer.h"
#include "apps/desktop/WavWriter.h"

namespace desktop {

class AudioOut {
  public:
    ~AudioOut();
    // Opens the device; with `capture`, also that file for the mix. False with `error` set only
    // when the file cannot be made (no device is not an error).
    bool Open(const std::filesystem::path* capture, std::string& error);
    // Renders `seconds` of sound from the sources as they stand now and plays (and writes) it.
    void Frame(float seconds);
    SourcePlayer& player() { return player_; }
    MasterBus& master() { return master_; }
    bool open() const { return device_ != 0; }

  private:
    static constexpr int kRate = 44100;
    uint32_t device_ = 0;
    double carry_ = 0;  // fractions of a sample left over between frames
    SourcePlayer player_{kRate};
    MasterBus master_{kRate};
    WavWriter file_;
    // Kept between frames: rendering does not allocate every frame.
    std::vector<float> rendered_;
    std::vector<int16_t> buffer_;
};

}  // namespace desktop
