// A sound: its samples and how to play them. Clips are read from content/clips/NAME.wav once and
// shared; scene files name them "clip:NAME".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip : public Asset {
    REFLECT_TYPE(AudioClip)
  public:
    int frequency = 44100;  // sample frames per second
    int channels = 1;
    std::vector<float> samples;  // interleaved by channel, -1..1

    // Seconds of sound.
    float length() const;
    // Sample frames (per channel).
    int sampleCount() const;
    // One channel for mixers that play mono: the samples themselves for a mono clip, else the
    // average of the channels (made once, when the clip is built).
    const std::vector<float>& monoSamples() const { return channels == 1 ? samples : mono_; }
    // Different for every clip made in this run: a player that keeps its own copy of the samples
    // knows the clip by it, where a later clip may be given a freed clip's address.
    uint64_t serial() const { return serial_; }

    // A clip made in code (engine sounds, tests).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency);
    // content/clips/NAME.wav, read once per content folder and shared. Null with `error` naming
    // the file and what is wrong when there is no such clip or it cannot be read.
    static std::shared_ptr<AudioClip> Load(std::string_view name, std::string& error);
    static void ClearCache();

  private:
    void BuildMono();
    static uint64_t NextSerial();
    std::vector<float> mono_;
    uint64_t serial_ = NextSerial();
};

}  // namespace engine
