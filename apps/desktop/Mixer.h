// Mixes playing voices into the device's sample stream. Pure logic: the front end fills voices
// from the engine's audio sources each frame and queues what this returns.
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
};

// `frames` output samples at `outputRate`, mono, clipped to 16 bits.
void Mix(const std::vector<Voice>& voices, int outputRate, int frames, std::vector<int16_t>& out);

}  // namespace desktop
