/*
 * Turns musical events placed in beats into voices summed straight into a borrowed track; nothing
 * is queued or sorted. Positions and lengths both go through the same fixed tempo to become
 * seconds. Drum hits take their noise seeds from one shared generator in call order, so adding or
 * moving a hit changes the noise of the hits written after it, while pitched notes leave the
 * generator alone.
 */
#include "apps/tools/clipgen/Song.h"

namespace clipgen {

// The track is held by reference and must outlive the song. Time divides by bpm, so it must be
// above zero; at 120, beat 4 falls at 2 s.
Song::Song(Track& track, double bpm, std::uint64_t seed) : track_(track), bpm_(bpm), seeds_(seed) {}

void Song::Kick(double beat, double gain) {
    const double t = Time(beat);
    track_.Add(Tone{.start = t,
                    .dur = 0.12,
                    .freq = 150.0,
                    .freqEnd = 45.0,
                    .env = {.attack = 0.001, .decay = 0.12, .sustain = 0.0, .release = 0.15},
                    .gain = gain});
    track_.Add(Noise{.start = t,
                     .dur = 0.004,
                     .env = {.attack = 0.0005, .decay = 0.003, .release = 0.004},
                     .gain = 0.3 * gain,
                     .cutoff = 3000.0,
                     .seed = seeds_.Next()});
}

// dur only marks where the release starts, so the noise lasts 0.02 + 0.1 = 0.12 s, with the decay
// still running under the release.
void Song::Snare(double beat, double gain) {
    const double t = Time(beat);
    track_.Add(Noise{.start = t,
                     .dur = 0.02,
                     .env = {.attack = 0.001, .decay = 0.07, .release = 0.1},
                     .gain = 1.4 * gain,
                     .filter = Svf::Mode::BandPass,
                     .cutoff = 1800.0,
                     .q = 0.6,
                     .seed = seeds_.Next()});
    track_.Add(Tone{.start = t,
                    .dur = 0.05,
                    .freq = 190.0,
                    .freqEnd = 160.0,
                    .env = {.attack = 0.001, .decay = 0.04, .release = 0.05},
                    .gain = 0.5 * gain});
}

void Song::Hat(double beat, double gain, bool open) {
    track_.Add(Noise{.start = Time(beat),
                     .dur = 0.01,
                     .env = {.attack = 0.0005, .decay = open ? 0.12 : 0.02, .release = 0.05},
                     .gain = 0.7 * gain,
                     .filter = Svf::Mode::HighPass,
                     .cutoff = 7000.0,
                     .seed = seeds_.Next()});
}

void Song::Cymbal(double beat, double gain) {
    track_.Add(Noise{.start = Time(beat),
                     .dur = 0.05,
                     .env = {.attack = 0.001, .decay = 0.6, .release = 1.2},
                     .gain = 0.6 * gain,
                     .filter = Svf::Mode::HighPass,
                     .cutoff = 4500.0,
                     .seed = seeds_.Next()});
}

// The release follows the written length, so a note rings slightly into the next beat.
void Song::Note(double beat, double beats, double midi, Wave wave, Env env, double gain) {
    track_.Add(Tone{.start = Time(beat),
                    .dur = Time(beats),
                    .freq = Midi(midi),
                    .wave = wave,
                    .env = env,
                    .gain = gain});
}

void Song::Chord(double beat, double beats, std::initializer_list<double> midi, Wave wave, Env env,
                 double gain) {
    // Gains add up: three notes at 0.3 can peak near 0.9.
    for (double m : midi) Note(beat, beats, m, wave, env, gain);
}

void Song::Pluck(double beat, double beats, double midi, double gain, double brightness) {
    // The namespace is needed because the method's own name hides the struct here.
    track_.Add(clipgen::Pluck{.start = Time(beat),
                              .dur = Time(beats),
                              .freq = Midi(midi),
                              .gain = gain,
                              .brightness = brightness});
}

void Song::Bell(double beat, double beats, double midi, double gain) {
    // Decay follows the note length: a 1 s note decays with a 0.4 s constant and has dropped to
    // about 8% when the release begins.
    track_.Add(clipgen::Bell{.start = Time(beat),
                             .dur = Time(beats),
                             .freq = Midi(midi),
                             .ratio = 3.5,
                             .index = 1.2,
                             .env = {.attack = 0.001, .decay = Time(beats) * 0.4, .release = 0.1},
                             .gain = gain});
}

}  // namespace clipgen
