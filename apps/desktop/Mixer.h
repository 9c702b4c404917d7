// Mixes playing voices into the device's stereo sample stream. Pure logic: the front end fills
// voices from the engine's audio sources each frame and queues (or writes) what this returns.
//
// The master bus keeps the mix from clipping, whatever plays at once: the sum is taken down by a
// fixed headroom, then a peak limiter holds every sample under kCeiling (-1.5 dBFS). The limiter
// acts at once on a peak and lets go over kRelease seconds, so a crash over the engine's roar
// dips the mix briefly instead of cracking. The music and the effects have a bus each, with their
// own volumes (the player's settings), and the whole mix can be ducked (an ad over the game).
#pragma once

#include <cstdint>
#include <vector>

namespace desktop {

struct Voice {
    const std::vector<float>* samples = nullptr;  // mono, -1..1
    int sampleRate = 44100;
    double position = 0;  // seconds into the clip where this frame's audio starts
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float pan = 0;       // -1 left .. 1 right
    bool music = false;  // on the music bus, else on the effects bus
};

class Mixer {
  public:
    static constexpr float kCeiling = 0.8414f;  // -1.5 dBFS
    static constexpr float kRelease = 0.25f;    // seconds for the limiter to let go

    explicit Mixer(int outputRate) : rate_(outputRate) {}

    // Each 0..1; a fresh mixer plays both at 1.
    void SetBusVolumes(float music, float effects);
    // Ducked: the whole mix a good deal quieter, glided into and out of over a fifth of a second.
    void SetDucked(bool ducked) { duckTarget_ = ducked ? kDuckGain : 1.f; }

    // `frames` stereo frames (left, right interleaved) at the output rate into `out`, whose
    // storage is reused from call to call.
    void Mix(const std::vector<Voice>& voices, int frames, std::vector<int16_t>& out);

    int rate() const { return rate_; }

  private:
    static constexpr float kDuckGain = 0.25f;
    void AddVoice(const Voice& v, int frames, float gain);
    void MasterBus(int frames, std::vector<int16_t>& out);

    int rate_;
    float music_ = 1, effects_ = 1;
    float duck_ = 1, duckTarget_ = 1;
    float limiterGain_ = 1;
    std::vector<float> acc_;  // stereo, interleaved
};

}  // namespace desktop
