#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "apps/tools/clipgen/Svf.h"

namespace clipgen {

enum class Wave { Sine, Triangle, Saw, Square };

// Attack (linear), then an exponential decay towards `sustain` (none when `decay` is 0),
// then after the note's duration a smooth release to silence.
struct Env {
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 0.0;
    double release = 0.01;

    double At(double t, double duration) const;
};

// A pitched voice. The frequency glides exponentially to `freqEnd` over the duration.
struct Tone {
    double start = 0.0;
    double dur = 0.1;
    double freq = 440.0;
    double freqEnd = 0.0;  // 0: no glide
    Wave wave = Wave::Sine;
    Env env;
    double gain = 1.0;
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
};

// Seeded noise through a filter whose cutoff glides from `cutoff` to `cutoffEnd`.
// A density below 1 gives sparse impulses (crackle, gravel) instead of white noise.
struct Noise {
    double start = 0.0;
    double dur = 0.1;
    Env env;
    double gain = 1.0;
    Svf::Mode filter = Svf::Mode::LowPass;
    double cutoff = 2000.0;
    double cutoffEnd = 0.0;  // 0: fixed cutoff
    double q = 0.707;
    std::uint64_t seed = 1;
    double density = 1.0;
};

// Two-operator FM: bells, chimes, metallic pings. The modulation fades with the envelope.
struct Bell {
    double start = 0.0;
    double dur = 0.5;
    double freq = 880.0;
    double ratio = 1.4;
    double index = 2.0;
    Env env{.attack = 0.001, .decay = 0.2, .sustain = 0.0, .release = 0.05};
    double gain = 1.0;
};

// A plucked string from decaying harmonics: upper partials die faster, as on a real string.
struct Pluck {
    double start = 0.0;
    double dur = 0.5;
    double freq = 220.0;
    double gain = 1.0;
    double brightness = 1.0;
    int harmonics = 8;
};

// A mono float buffer that voices are mixed into; times are in seconds.
class Track {
  public:
    Track(int sampleRate, std::size_t frames);

    int SampleRate() const { return sampleRate_; }
    std::size_t Size() const { return data_.size(); }
    double Seconds() const { return double(data_.size()) / sampleRate_; }
    std::vector<float>& Data() { return data_; }
    const std::vector<float>& Data() const { return data_; }

    void Add(const Tone& tone);
    void Add(const Noise& noise);
    void Add(const Bell& bell);
    void Add(const Pluck& pluck);
    void Mix(const Track& other, double start, double gain);

    void LowPass(double hz, double q = 0.707);
    void HighPass(double hz, double q = 0.707);
    // tanh saturation, scaled so a full-scale input stays full scale.
    void Saturate(double drive);
    // Multiplies by 1 + depth * sin(2 pi hz t): tremolo, flutter.
    void Tremolo(double hz, double depth);
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    void Normalize(double peak);

    // Loop seams. CrossfadeLoop blends the material past the loop end into its head, for steady
    // textures (engine, noise). FoldLoop adds everything past the end back onto the start, so notes
    // ringing over the loop point carry on when it wraps (music).
    void CrossfadeLoop(std::size_t loopFrames, std::size_t fadeFrames);
    void FoldLoop(std::size_t loopFrames);

  private:
    // First frame at or after `seconds`, and the frame count for a span of `seconds`.
    std::size_t FrameAt(double seconds) const;
    std::size_t SpanEnd(double start, double length) const;

    int sampleRate_;
    std::vector<float> data_;
};

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
double Midi(double note);

}  // namespace clipgen
