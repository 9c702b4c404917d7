// The last stage of the mix, between what OpenAL renders and the 16-bit samples the device and
// the --audio-out file take. It keeps the mix from clipping, whatever plays at once: the sum is
// taken down by a fixed headroom, then a peak limiter holds every sample under kCeiling
// (-1.5 dBFS). The limiter acts at once on a peak and lets go over kRelease seconds, so a crash
// over the engine's roar dips the mix briefly instead of cracking. The whole mix can be ducked
// (an ad over the game).
//
// OpenAL Soft has an output limiter of its own, but it holds the mix only under full scale; this
// one keeps the headroom the game promises, and works on what is rendered, so the device and the
// file get the same samples.
#pragma once

#include <cstdint>
#include <vector>

namespace desktop {

class MasterBus {
  public:
    static constexpr float kCeiling = 0.8414f;  // -1.5 dBFS
    static constexpr float kRelease = 0.25f;    // seconds for the limiter to let go
    static constexpr float kHeadroom = 0.7f;  // -3 dB: everything at once rarely needs the limiter

    explicit MasterBus(int outputRate) : rate_(outputRate) {}

    // Ducked: the whole mix a good deal quieter, glided into and out of over a fifth of a second.
    void SetDucked(bool ducked) { duckTarget_ = ducked ? kDuckGain : 1.f; }

    // Stereo frames, left and right interleaved, from `in` (full scale at 1) into `out`, whose
    // storage is reused from call to call.
    void Process(const std::vector<float>& in, std::vector<int16_t>& out);

    int rate() const { return rate_; }

  private:
    static constexpr float kDuckGain = 0.25f;

    int rate_;
    float duck_ = 1, duckTarget_ = 1;
    float limiterGain_ = 1;
};

}  // namespace desktop
