/*
 * Renders voices sample by sample, sums them into one mono buffer and then shapes that buffer in
 * place. Voices keep their phase and filter state local and are clipped to the buffer, which they
 * never lengthen. Sums may pass full scale until Normalize rescales them. The loop methods cut the
 * buffer to the loop length, so the tail they use must be rendered first, and a peak set before
 * them may no longer hold.
 */
#include "apps/tools/clipgen/Track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "apps/tools/clipgen/Rng.h"

namespace clipgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Band-limited step correction for saw and square edges; keeps high notes from aliasing.
double PolyBlep(double phase, double dt) {
    if (dt <= 0.0) return 0.0;
    // Just after the edge the correction climbs from -1 to 0 within one sample; just before it,
    // the branch below climbs from 0 to 1. Subtracted from a saw, this brings both sides of the
    // wrap to 0 instead of jumping from 1 to -1.
    if (phase < dt) {
        const double x = phase / dt;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - dt) {
        const double x = (phase - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Oscillator(Wave wave, double phase, double dt) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Wave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Wave::Square: {
            double v = phase < 0.5 ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            // The falling edge sits at phase 0.5, so a half-cycle shift moves it to 0, where
            // PolyBlep expects an edge.
            v -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
            return v;
        }
    }
    return 0.0;
}

}  // namespace

// The release scales whatever level the attack or decay has reached, so a note shorter than its
// attack still fades without a jump. Halfway through the release the factor is 0.5. A zero attack
// skips the first branch and its division.
double Env::At(double t, double duration) const {
    if (t < 0.0) return 0.0;
    double level = 1.0;
    if (t < attack) {
        level = t / attack;
    } else if (decay > 0.0) {
        level = sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    }
    if (t > duration) {
        if (release <= 0.0) return 0.0;
        const double r = (t - duration) / release;
        if (r >= 1.0) return 0.0;
        level *= 0.5 * (1.0 + std::cos(std::numbers::pi * r));
    }
    return level;
}

double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

Track::Track(int sampleRate, std::size_t frames) : sampleRate_(sampleRate), data_(frames, 0.0f) {}

// Rounds up so a voice's first frame is not before its start: 0.0005 s at 44100 Hz is 22.05,
// giving frame 23. Negative times become frame 0, which cuts off the head of a voice that starts
// early.
std::size_t Track::FrameAt(double seconds) const {
    if (seconds <= 0.0) return 0;
    return std::min(data_.size(), std::size_t(std::ceil(seconds * sampleRate_)));
}

// The result is an exclusive end index, not a length. A voice starting past the buffer gets equal
// start and end, so its loop does nothing.
std::size_t Track::SpanEnd(double start, double length) const {
    return FrameAt(start + std::max(0.0, length));
}

void Track::Add(const Tone& n) {
    const double rate = sampleRate_;
    const double end = n.freqEnd > 0.0 ? n.freqEnd : n.freq;
    // A constant ratio per second sounds like an even glide: from 150 to 45 Hz the midpoint is
    // about 82 Hz. freq must be positive for the logarithm.
    const double glide = std::log(end / n.freq);
    double phase = 0.0;
    for (std::size_t i = FrameAt(n.start), last = SpanEnd(n.start, n.dur + n.env.release); i < last;
         ++i) {
        const double t = i / rate - n.start;
        double f = n.freq * std::exp(glide * std::min(1.0, t / n.dur));
        if (n.vibratoHz > 0.0)
            f *= std::pow(2.0, n.vibratoCents / 1200.0 * std::sin(kTwoPi * n.vibratoHz * t));
        const double dt = f / rate;
        data_[i] += float(n.gain * n.env.At(t, n.dur) * Oscillator(n.wave, phase, dt));
        // Accumulating phase keeps the wave continuous while the frequency moves; the wrap below
        // keeps it in the [0, 1) range the oscillator needs.
        phase += dt;
        phase -= std::floor(phase);
    }
}

void Track::Add(const Noise& n) {
    const double rate = sampleRate_;
    const double end = n.cutoffEnd > 0.0 ? n.cutoffEnd : n.cutoff;
    const double glide = std::log(end / n.cutoff);
    Rng rng(n.seed);
    Svf filter;
    for (std::size_t i = FrameAt(n.start), last = SpanEnd(n.start, n.dur + n.env.release); i < last;
         ++i) {
        const double t = i / rate - n.start;
        filter.Set(n.cutoff * std::exp(glide * std::min(1.0, t / n.dur)), n.q, rate);
        double x = rng.Bipolar();
        // Sparse noise takes two random draws per frame instead of one, so crossing density 1
        // changes the sequence for the same seed. At 0.01 and 44100 Hz, about 441 impulses per
        // second remain.
        if (n.density < 1.0) x = rng.Uniform() < n.density ? x : 0.0;
        data_[i] += float(n.gain * n.env.At(t, n.dur) * filter.Process(x, n.filter));
    }
}

void Track::Add(const Bell& b) {
    const double rate = sampleRate_;
    for (std::size_t i = FrameAt(b.start), last = SpanEnd(b.start, b.dur + b.env.release); i < last;
         ++i) {
        const double t = i / rate - b.start;
        const double e = b.env.At(t, b.dur);
        const double mod = b.index * e * std::sin(kTwoPi * b.freq * b.ratio * t);
        data_[i] += float(b.gain * e * std::sin(kTwoPi * b.freq * t + mod));
    }
}

void Track::Add(const Pluck& p) {
    const double rate = sampleRate_;
    // With decay at 0 this envelope holds at 1 and only softens the two ends; the fall in level
    // comes from the per-harmonic decays.
    const Env env{.attack = 0.002, .decay = 0.0, .sustain = 0.0, .release = 0.03};
    const double baseDecay = 3.0 / p.dur;  // the fundamental falls ~26 dB over the note
    for (std::size_t i = FrameAt(p.start), last = SpanEnd(p.start, p.dur + env.release); i < last;
         ++i) {
        const double t = i / rate - p.start;
        double v = 0.0;
        for (int k = 1; k <= p.harmonics; ++k) {
            const double fk = p.freq * k;
            // Harmonics rise in order, so once one is too close to half the sample rate the rest
            // are too.
            if (fk > 0.45 * rate) break;
            const double amp = std::pow(double(k), -1.6 / p.brightness);
            // At brightness 1 the eighth harmonic decays 5.9 times as fast as the first.
            const double decay = baseDecay * (1.0 + 0.7 * (k - 1) / p.brightness);
            v += amp * std::exp(-decay * t) * std::sin(kTwoPi * fk * t);
        }
        data_[i] += float(p.gain * env.At(t, p.dur) * v);
    }
}

// Frames are added one for one with no rate conversion, so both tracks need the same sample rate.
// Whatever runs past the end is dropped.
void Track::Mix(const Track& other, double start, double gain) {
    const std::size_t offset = FrameAt(start);
    for (std::size_t i = 0; i < other.data_.size() && offset + i < data_.size(); ++i)
        data_[offset + i] += float(gain * other.data_[i]);
}

void Track::LowPass(double hz, double q) {
    Svf f;
    f.Set(hz, q, sampleRate_);
    for (float& s : data_) s = float(f.Process(s, Svf::Mode::LowPass));
}

void Track::HighPass(double hz, double q) {
    Svf f;
    f.Set(hz, q, sampleRate_);
    for (float& s : data_) s = float(f.Process(s, Svf::Mode::HighPass));
}

void Track::Saturate(double drive) {
    // drive must not be 0, which would divide by zero. At drive 2, an input of 0.5 becomes about
    // 0.79.
    const double norm = 1.0 / std::tanh(drive);
    for (float& s : data_) s = float(std::tanh(drive * s) * norm);
}

void Track::Tremolo(double hz, double depth) {
    for (std::size_t i = 0; i < data_.size(); ++i)
        data_[i] *= float(1.0 + depth * std::sin(kTwoPi * hz * double(i) / sampleRate_));
}

void Track::FadeIn(double seconds) {
    const std::size_t n = std::min(data_.size(), std::size_t(seconds * sampleRate_));
    for (std::size_t i = 0; i < n; ++i) data_[i] *= float(double(i) / n);
}

void Track::FadeOut(double seconds) {
    const std::size_t n = std::min(data_.size(), std::size_t(seconds * sampleRate_));
    // Counting back from the end makes the very last sample exactly 0.
    for (std::size_t i = 0; i < n; ++i) data_[data_.size() - 1 - i] *= float(double(i) / n);
}

void Track::Normalize(double peak) {
    float most = 0.0f;
    for (float s : data_) most = std::max(most, std::abs(s));
    // A silent track has no peak to divide by and stays as it is.
    if (most <= 0.0f) return;
    const double scale = peak / most;
    for (float& s : data_) s = float(s * scale);
}

void Track::CrossfadeLoop(std::size_t loopFrames, std::size_t fadeFrames) {
    // The fade can use only frames that exist past the loop end. With none, the buffer is just
    // cut, or padded with silence if shorter than the loop.
    fadeFrames = std::min(fadeFrames, data_.size() > loopFrames ? data_.size() - loopFrames : 0);
    // Frame 0 becomes frame `loopFrames` of the source, so the wrap from the last frame is
    // just the next frame of one continuous recording.
    for (std::size_t i = 0; i < fadeFrames; ++i) {
        const double w = 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / fadeFrames);
        data_[i] = float(w * data_[i] + (1.0 - w) * data_[loopFrames + i]);
    }
    data_.resize(loopFrames);
}

void Track::FoldLoop(std::size_t loopFrames) {
    // The modulo lets a tail longer than the loop wrap repeatedly: with a loop of 100, frame 250
    // lands on 50. loopFrames must not be 0.
    for (std::size_t i = loopFrames; i < data_.size(); ++i) data_[i % loopFrames] += data_[i];
    data_.resize(loopFrames);
}

}  // namespace clipgen
