/*
 * Builds the game's sounds from simple layers of tones, bells, plucks and noise, and lists them in
 * one table of recipes. Each table row gives a name, sample rate, length, seam, peak and the
 * function that fills the track. RenderClip scales the finished track to the row's peak, so the
 * gains in a function set the balance between its layers and not the final loudness. Parts that
 * need their own filter are drawn on a separate track and mixed in afterwards. Noise and random
 * choices use fixed seeds, so a changed seed or an added random draw changes the clip.
 */
#include "apps/tools/clipgen/Recipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "apps/tools/clipgen/RegionAmbience.h"
#include "apps/tools/clipgen/RegionMusic.h"
#include "apps/tools/clipgen/Rng.h"
#include "apps/tools/clipgen/Song.h"

namespace clipgen {

namespace {

using M = Svf::Mode;

constexpr int kFullRate = 44100;  // bright effects and the engine loops, which get pitched up
constexpr int kHalfRate = 22050;  // music, and long or noise-based sounds with little above 10 kHz:
                                  // half the size, no audible loss
constexpr double kTwoPi = 2.0 * std::numbers::pi;

constexpr double LoopSeconds(double beats, double bpm) {
    return beats * 60.0 / bpm;
}

// ---------------------------------------------------------------------------------------------
// Interface sounds

void ButtonClip(Track& t) {
    // The body of the click, sliding down in pitch. Its 0.03 s hold and 0.03 s release fit inside
    // the 0.08 s clip.
    t.Add(Tone{.dur = 0.03,
               .freq = 1400,
               .freqEnd = 1100,
               .env = {.attack = 0.001, .decay = 0.025, .release = 0.03}});
    // Twice the 1400 Hz start of the body, so it adds brightness an octave up.
    t.Add(Tone{.dur = 0.01, .freq = 2800, .env = {.attack = 0.001, .decay = 0.01}, .gain = 0.3});
    // A noise tick of a few milliseconds that sharpens the very start.
    t.Add(Noise{.dur = 0.004,
                .env = {.attack = 0.0005, .decay = 0.002, .release = 0.003},
                .gain = 0.4,
                .filter = M::HighPass,
                .cutoff = 3000,
                .seed = 11});
}

// The second blip starts at 0.055 s, after the 0.04 s hold of the first, so the ear hears two.
// With hold and release it ends at 0.125 s, inside the 0.14 s clip.
void CrossClip(Track& t) {
    // Two falling blips: "back", "close".
    const Env env{.attack = 0.002, .decay = 0.03, .release = 0.03};
    t.Add(Tone{.dur = 0.04, .freq = 900, .wave = Wave::Triangle, .env = env});
    t.Add(Tone{.start = 0.055, .dur = 0.04, .freq = 600, .wave = Wave::Triangle, .env = env});
}

void Barfill(Track& t) {
    // Played every 0.1 s while the reward bar fills, so it must end well within that.
    t.Add(
        Tone{.dur = 0.02, .freq = 1800, .env = {.attack = 0.001, .decay = 0.015, .release = 0.03}});
    // An octave above the 1800 Hz tick, at a quarter of full gain. The longer layer takes 0.02 +
    // 0.03 = 0.05 s, inside the 0.07 s clip.
    t.Add(Tone{.dur = 0.01, .freq = 3600, .env = {.attack = 0.001, .decay = 0.008}, .gain = 0.25});
}

// A triangle tone with a quieter one an octave above it; the two gains add up to 1. Both take the
// same hold and release, so they fade as one beep.
void CountBeep(Track& t, double freq, double hold, double release) {
    t.Add(Tone{.dur = hold,
               .freq = freq,
               .wave = Wave::Triangle,
               .env = {.attack = 0.004, .release = release},
               .gain = 0.8});
    t.Add(Tone{
        .dur = hold, .freq = 2 * freq, .env = {.attack = 0.004, .release = release}, .gain = 0.2});
}

// The countdown: the same low beep for "3", "2", "1", a higher, longer one for "Go".
void CountLow(Track& t) {
    // Hold and release come to 0.24 s, inside the 0.3 s of the three clips that share this
    // function.
    CountBeep(t, 660, 0.16, 0.08);
}
// 1320 Hz is exactly an octave above the count's 660 Hz. 0.4 + 0.3 = 0.7 s fits the 0.75 s clip.
void Go(Track& t) {
    CountBeep(t, 1320, 0.4, 0.3);
}

// Two bells, the second seven semitones (a fifth) higher and 0.09 s later. The second also decays
// more slowly, so the sound ends on the upper note.
void PositiveSound(Track& t) {
    t.Add(Bell{.freq = Midi(81),
               .ratio = 3.5,
               .index = 1.0,
               .env = {.attack = 0.001, .decay = 0.12, .release = 0.1},
               .gain = 0.6});
    t.Add(Bell{.start = 0.09,
               .freq = Midi(88),
               .ratio = 3.5,
               .index = 1.0,
               .env = {.attack = 0.001, .decay = 0.18, .release = 0.1}});
}

void TargetComplete(Track& t) {
    // Rising major arpeggio that lands on a ringing chord.
    const std::array notes{72.0, 76.0, 79.0, 84.0};
    // The four notes C, E, G, C start at 0, 0.08, 0.16 and 0.24 s. The chord that follows at 0.32
    // s falls on the next step of the same rhythm.
    for (std::size_t i = 0; i < notes.size(); ++i)
        t.Add(Bell{.start = 0.08 * i,
                   .freq = Midi(notes[i]),
                   .ratio = 2.0,
                   .index = 1.5,
                   .env = {.attack = 0.001, .decay = 0.15, .release = 0.1},
                   .gain = 0.6});
    // C, E and G again, continuing upward from the last arpeggio note. They share one start time,
    // so they sound as a chord.
    for (double n : {84.0, 88.0, 91.0})
        t.Add(Pluck{.start = 0.32, .dur = 0.9, .freq = Midi(n), .gain = 0.4, .brightness = 1.5});
    // A quiet wash of high noise that starts 0.02 s before the chord and swells into it.
    t.Add(Noise{.start = 0.3,
                .dur = 0.1,
                .env = {.attack = 0.01, .decay = 0.3, .release = 0.5},
                .gain = 0.15,
                .filter = M::HighPass,
                .cutoff = 6000,
                .seed = 21});
}

// Stacks one saw tone per note with a light vibrato. start and dur are in seconds, unlike the Song
// calls, which count in beats; callers that think in beats must convert. The gain is per note, so
// a fuller chord is also louder.
void Brass(Track& t, double start, double dur, std::initializer_list<double> notes, double gain) {
    for (double n : notes) {
        t.Add(Tone{.start = start,
                   .dur = dur,
                   .freq = Midi(n),
                   .wave = Wave::Saw,
                   .env = {.attack = 0.02, .decay = 0.3, .sustain = 0.7, .release = 0.15},
                   .gain = gain,
                   .vibratoHz = 5.0,
                   .vibratoCents = 6.0});
    }
}

void LevelComplete(Track& t) {
    // The brass gets its own track so that the low-pass below softens it and leaves the drums
    // bright.
    Track brass(t.SampleRate(), t.Size());
    // Three short calls 0.18 s apart lead to the long chord at 0.54 s, which is the next step of
    // the same rhythm.
    Brass(brass, 0.0, 0.12, {67, 72}, 0.3);
    Brass(brass, 0.18, 0.12, {67, 72}, 0.3);
    Brass(brass, 0.36, 0.12, {67, 72}, 0.3);
    Brass(brass, 0.54, 1.1, {60, 64, 67, 72}, 0.3);
    brass.LowPass(3000);
    t.Mix(brass, 0, 1);
    // At 120 beats per minute a beat lasts 0.5 s, so beat 1.08 is 0.54 s: the second kick and the
    // cymbal land on the long brass chord. If the chord moves, these beats must move too.
    Song drums(t, 120, 31);
    drums.Kick(0);
    drums.Kick(1.08, 1.0);
    drums.Cymbal(1.08, 0.6);
}

void LevelFail(Track& t) {
    // Sad trombone: three short falling steps and a long wobbling low note.
    Track horn(t.SampleRate(), t.Size());
    // Shared by the three short steps; the last note has its own, with a longer release.
    const Env env{.attack = 0.03, .decay = 0.2, .sustain = 0.8, .release = 0.08};
    // Each step slides down one semitone, and the next starts on the pitch where it ended: 67 to
    // 66, 66 to 65, 65 to 64, then 64 to 63. Starts 0.4 s apart with 0.3 s holds leave a small gap
    // between the steps.
    horn.Add(
        Tone{.dur = 0.3, .freq = Midi(67), .freqEnd = Midi(66), .wave = Wave::Saw, .env = env});
    horn.Add(Tone{.start = 0.4,
                  .dur = 0.3,
                  .freq = Midi(66),
                  .freqEnd = Midi(65),
                  .wave = Wave::Saw,
                  .env = env});
    horn.Add(Tone{.start = 0.8,
                  .dur = 0.3,
                  .freq = Midi(65),
                  .freqEnd = Midi(64),
                  .wave = Wave::Saw,
                  .env = env});
    // The long note holds until 1.8 s and releases by 1.95 s, just inside the 2.0 s clip. Its
    // vibrato of 35 cents, about a third of a semitone, makes the wobble.
    horn.Add(Tone{.start = 1.2,
                  .dur = 0.6,
                  .freq = Midi(64),
                  .freqEnd = Midi(63),
                  .wave = Wave::Saw,
                  .env = {.attack = 0.03, .decay = 0.4, .sustain = 0.7, .release = 0.15},
                  .vibratoHz = 6,
                  .vibratoCents = 35});
    // Filtering the whole horn at once dulls the buzz of the saw waves, before the result goes
    // onto the still empty output track.
    horn.LowPass(1600, 1.2);
    t.Mix(horn, 0, 1);
}

void Joint(Track& t) {
    // Purchase "ka-ching": a drawer clack, then two bright bells.
    t.Add(Noise{.dur = 0.01,
                .env = {.attack = 0.0005, .decay = 0.015, .release = 0.02},
                .filter = M::BandPass,
                .cutoff = 3500,
                .q = 2,
                .seed = 41});
    // The two bells differ in pitch (four semitones), start and length, but share the same ratio
    // and index and so the same tone colour.
    t.Add(Bell{.start = 0.05,
               .freq = Midi(96),
               .ratio = 1.41,
               .index = 2.5,
               .env = {.attack = 0.001, .decay = 0.18, .release = 0.2},
               .gain = 0.5});
    // Longer in decay and release than the first bell, so the higher note is the one that rings
    // on.
    t.Add(Bell{.start = 0.12,
               .freq = Midi(100),
               .ratio = 1.41,
               .index = 2.5,
               .env = {.attack = 0.001, .decay = 0.25, .release = 0.3},
               .gain = 0.5});
}

void Park(Track& t) {
    // Reward granted: a quick sparkle run up an E major chord.
    const std::array notes{88.0, 92.0, 95.0, 100.0};
    // Starts are 0.05 s apart, and the decay grows with each note from 0.1 to 0.25 s, so the run
    // is quick but its last note lingers.
    for (std::size_t i = 0; i < notes.size(); ++i)
        t.Add(Bell{.start = 0.05 * i,
                   .freq = Midi(notes[i]),
                   .ratio = 3.5,
                   .index = 0.8,
                   .env = {.attack = 0.001, .decay = 0.1 + 0.05 * i, .release = 0.1},
                   .gain = 0.5});
}

// The tone starts at 2640 Hz, one and a half times the bell's 1760, and slides to 3520, exactly
// twice it. It thus ends an octave above the bell, and at gain 0.15 it is heard as shimmer and not
// as a second note.
void Star(Track& t) {
    t.Add(Bell{.freq = 1760,
               .ratio = 3.5,
               .index = 1.5,
               .env = {.attack = 0.001, .decay = 0.2, .release = 0.2},
               .gain = 0.7});
    t.Add(Tone{.start = 0.02,
               .dur = 0.25,
               .freq = 2640,
               .freqEnd = 3520,
               .env = {.attack = 0.01, .decay = 0.1, .release = 0.1},
               .gain = 0.15});
}

void Lock(Track& t) {
    // Metal "ka-chunk": a latch that will not give (and a magazine snapping in).
    for (double at : {0.0, 0.07}) {
        // The seed is worked out from the start time: 51 for the hit at 0 and 58 for the one at
        // 0.07 s. The two clacks therefore do not repeat the same noise.
        t.Add(Noise{.start = at,
                    .dur = 0.005,
                    .env = {.attack = 0.0005, .decay = 0.01, .release = 0.02},
                    .gain = 1.2,
                    .filter = M::BandPass,
                    .cutoff = 2500,
                    .q = 2.5,
                    .seed = std::uint64_t(51 + at * 100)});
        // A short falling square tone gives each clack a body under its noise.
        t.Add(Tone{.start = at,
                   .dur = 0.03,
                   .freq = 180,
                   .freqEnd = 110,
                   .wave = Wave::Square,
                   .env = {.attack = 0.001, .decay = 0.02, .release = 0.03},
                   .gain = 0.25});
    }
    // Added to the second hit alone, so the latch ends on a heavier sound than it began. It ends
    // by 0.07 + 0.08 + 0.08 = 0.23 s, inside the 0.3 s clip.
    t.Add(Tone{.start = 0.07,
               .dur = 0.08,
               .freq = 95,
               .freqEnd = 70,
               .env = {.attack = 0.001, .decay = 0.06, .release = 0.08},
               .gain = 0.7});
}

void UnlockItem(Track& t) {
    // A sweep up two octaves, from 400 to 1600 Hz. Its hold ends at 0.35 s, which is when the
    // chord below starts; change one and the other must follow.
    t.Add(Tone{.dur = 0.35,
               .freq = 400,
               .freqEnd = 1600,
               .wave = Wave::Triangle,
               .env = {.attack = 0.05, .release = 0.05},
               .gain = 0.35});
    // C, E, G and C struck together, each at a modest gain because the four add up.
    for (double n : {84.0, 88.0, 91.0, 96.0})
        t.Add(Bell{.start = 0.35,
                   .freq = Midi(n),
                   .ratio = 2.0,
                   .index = 1.2,
                   .env = {.attack = 0.001, .decay = 0.3, .release = 0.3},
                   .gain = 0.35});
    // Starts 0.02 s before the chord, so the noise has risen by the time the bells strike.
    t.Add(Noise{.start = 0.33,
                .dur = 0.1,
                .env = {.attack = 0.01, .decay = 0.35, .release = 0.4},
                .gain = 0.25,
                .filter = M::HighPass,
                .cutoff = 6000,
                .seed = 61});
}

// Two bells a fifth apart, G then D. The second comes 0.14 s later and has the longer decay and
// release.
void SavePoint(Track& t) {
    t.Add(Bell{.freq = Midi(79),
               .ratio = 2.0,
               .index = 1.0,
               .env = {.attack = 0.001, .decay = 0.15, .release = 0.1},
               .gain = 0.6});
    t.Add(Bell{.start = 0.14,
               .freq = Midi(86),
               .ratio = 2.0,
               .index = 1.0,
               .env = {.attack = 0.001, .decay = 0.25, .release = 0.2},
               .gain = 0.6});
}

void Celebration(Track& t) {
    // Fireworks over a cheerful bell run.
    Rng rng(71);
    // C, E and G climbing through two octaves to a top C.
    const std::array run{72.0, 76.0, 79.0, 84.0, 88.0, 91.0, 96.0};
    // With 0.07 s steps the seventh bell starts at 0.42 s, just before the first firework at 0.5
    // s.
    for (std::size_t i = 0; i < run.size(); ++i)
        t.Add(Bell{.start = 0.07 * i,
                   .freq = Midi(run[i]),
                   .ratio = 2.0,
                   .index = 1.0,
                   .env = {.attack = 0.001, .decay = 0.25, .release = 0.2},
                   .gain = 0.3});
    // Uneven gaps between the bursts keep them from sounding like a rhythm. Each burst draws two
    // seeds, so adding one in the middle changes the noise of those after it.
    for (double at : {0.5, 0.9, 1.2, 1.6}) {
        // The bang: a very short hold with a longer release, kept low by the 1800 Hz cutoff.
        t.Add(Noise{.start = at,
                    .dur = 0.01,
                    .env = {.attack = 0.001, .decay = 0.06, .release = 0.2},
                    .gain = 1.2,
                    .cutoff = 1800,
                    .seed = rng.Next()});
        // The crackle, 0.03 s after its bang. The low density makes it sparse, and the high gain
        // makes up for the sound lost that way.
        t.Add(Noise{.start = at + 0.03,
                    .dur = 0.5,
                    .env = {.attack = 0.02, .decay = 0.35, .release = 0.3},
                    .gain = 3.0,
                    .filter = M::BandPass,
                    .cutoff = 4000,
                    .q = 1.0,
                    .seed = rng.Next(),
                    .density = 0.02});
    }
}

// ---------------------------------------------------------------------------------------------
// Bike

// A single-cylinder engine: one exhaust pulse per firing, each ringing at a few fixed multiples
// of the firing rate, so the timbre stays put when the game re-pitches the loop; plus a little
// noise per pulse for the rasp and a sub-harmonic for the four-stroke lope.
void Engine(Track& t, double firing, double brightness, double rasp, std::uint64_t seed) {
    const double rate = t.SampleRate();
    auto& d = t.Data();
    // The rasp is collected on a track of its own, so it can be band-passed without touching the
    // pulses.
    Track noise(t.SampleRate(), t.Size());
    auto& nd = noise.Data();
    Rng rng(seed);
    const double period = 1.0 / firing;
    // Decay time and ring frequencies are all multiples of the firing rate or period. At 28
    // firings per second the period is 35.7 ms, tau is 10.7 ms and the lowest ring is 86.8 Hz.
    const double tau = 0.3 * period;
    const double f1 = 3.1 * firing, f2 = 7.7 * firing, f3 = 13.9 * firing;
    // The small random change in the gap between firings keeps the engine from sounding like a
    // steady buzzer. tc is kept in seconds, so a firing may fall between two samples.
    for (double tc = 0; tc < t.Seconds(); tc += period * (1.0 + 0.02 * rng.Bipolar())) {
        // A random strength for each firing, shared by its ring and its noise.
        const double amp = 0.75 + 0.25 * rng.Uniform();
        // Rounding up gives the first sample at or after the firing, so dt below is not negative
        // and the decay starts from at most 1.
        const auto first = std::size_t(std::ceil(tc * rate));
        // After 6 tau the pulse is down to about 0.25 % and can be dropped. min keeps the last
        // pulses inside the track.
        const auto last = std::min(d.size(), std::size_t((tc + 6 * tau) * rate));
        for (std::size_t i = first; i < last; ++i) {
            const double dt = i / rate - tc;
            const double e = std::exp(-dt / tau);
            // Added, not assigned, because 6 tau is 1.8 periods and neighbouring pulses overlap.
            // Brightness raises the upper rings: their weights are 0.2 and 0.04 at brightness 0.4,
            // but 0.5 and 0.25 at 1.0.
            d[i] +=
                float(amp * e *
                      (std::sin(kTwoPi * f1 * dt) + 0.5 * brightness * std::sin(kTwoPi * f2 * dt) +
                       0.25 * brightness * brightness * std::sin(kTwoPi * f3 * dt)));
            // Noise that decays twice as fast as the ring, so the rasp sits at the start of each
            // pulse.
            nd[i] += float(amp * std::exp(-dt / (0.5 * tau)) * rng.Bipolar());
        }
    }
    // One continuous sine at half the firing rate. The rates 28, 42 and 60 used below give 14, 21
    // and 30 whole cycles in a one-second loop, so it meets itself at the seam.
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] += float(0.35 * std::sin(kTwoPi * 0.5 * firing * i / rate));
    // The filter carries its state from one sample to the next, so the samples must go through it
    // once and in order.
    Svf band;
    band.Set(1500, 0.8, rate);
    for (float& s : nd) s = float(band.Process(s, M::BandPass));
    // Twice the rasp as gain: 0.4 for the idle loop and 1.1 for the high one.
    t.Mix(noise, 0, 2.0 * rasp);
    // Applied after the mix, so the pulses and the rasp are distorted together and sound like one
    // source. The low-pass comes next because saturation adds overtones, and it opens with
    // brightness: 3700 Hz for the idle loop, 5500 Hz for the high one.
    t.Saturate(1.5 + 2.0 * rasp);
    t.LowPass(2500 + 3000 * brightness);
    // Takes out the lowest rumble, and any offset the saturation may leave.
    t.HighPass(30);
}

// The three engine loops differ in firing rate, brightness, rasp and seed. All three settings
// other than the seed rise together, so a faster engine also sounds sharper and rougher.
void IdleEngine(Track& t) {
    Engine(t, 28, 0.4, 0.2, 101);
}
void LowEngine(Track& t) {
    Engine(t, 42, 0.6, 0.3, 102);
}
// The brightest and roughest of the three, with 60 firings per second, just over twice the idle
// rate.
void HighEngine(Track& t) {
    Engine(t, 60, 1.0, 0.55, 103);
}

void Nitro(Track& t) {
    // Jet hiss over a low roar, with a slight flutter.
    const double len = t.Seconds();
    // Attack and release are 0 so that the layer runs at full level to the end of the track. A
    // fade would leave a dip where the loop's ends are blended. The other sustained layers of the
    // loops do the same.
    t.Add(Noise{.dur = len,
                .env = {.attack = 0.0, .release = 0.0},
                .filter = M::BandPass,
                .cutoff = 2500,
                .q = 0.8,
                .seed = 111});
    // The roar: the same length as the hiss, but low-passed at 600 Hz and at half gain.
    t.Add(Noise{.dur = len,
                .env = {.attack = 0.0, .release = 0.0},
                .gain = 0.5,
                .cutoff = 600,
                .seed = 112});
    // A very faint whistle that drifts slowly in pitch.
    t.Add(Tone{.dur = len,
               .freq = 3100,
               .env = {.attack = 0.0, .release = 0.0},
               .gain = 0.03,
               .vibratoHz = 3,
               .vibratoCents = 20});
    // Comes last, so the flutter moves all three layers together. Its rate of 12 repeats a whole
    // number of times in the one-second loop.
    t.Tremolo(12, 0.15);
}

// Two clacks 0.05 s apart, the first with a short square tone under it and the second lower and
// quieter.
void SwitchGear(Track& t) {
    t.Add(Noise{.dur = 0.004,
                .env = {.attack = 0.0005, .decay = 0.01, .release = 0.02},
                .filter = M::BandPass,
                .cutoff = 1800,
                .q = 3,
                .seed = 121});
    t.Add(Tone{.dur = 0.03,
               .freq = 220,
               .freqEnd = 160,
               .wave = Wave::Square,
               .env = {.attack = 0.001, .decay = 0.02, .release = 0.03},
               .gain = 0.3});
    // A lower band than the first clack (1200 against 1800 Hz) makes the second one sound duller.
    t.Add(Noise{.start = 0.05,
                .dur = 0.004,
                .env = {.attack = 0.0005, .decay = 0.008, .release = 0.02},
                .gain = 0.5,
                .filter = M::BandPass,
                .cutoff = 1200,
                .q = 3,
                .seed = 122});
    // Applied to the whole clip, to take the edge off both the noise and the square wave.
    t.LowPass(5000);
}

// Builds a crash from five layers, with thump, metal and scrape as the gains that tell the
// variants apart. The random draws are made in the order written, and braced initialisers are
// evaluated left to right, so a new draw changes those after it. The scrape draws last; switching
// it on leaves the other layers as they were.
void CrashHit(Track& t, std::uint64_t seed, double thump, double metal, double scrape) {
    Rng rng(seed);
    // Body impact: a low thump under a burst of broadband noise.
    t.Add(Tone{.dur = 0.1,
               .freq = 110,
               .freqEnd = 38,
               .env = {.attack = 0.001, .decay = 0.12, .release = 0.2},
               .gain = thump});
    // The noise darkens as it fades: its cutoff falls from 4000 to 500 Hz.
    t.Add(Noise{.dur = 0.05,
                .env = {.attack = 0.0005, .decay = 0.15, .release = 0.4},
                .gain = 1.2,
                .cutoff = 4000,
                .cutoffEnd = 500,
                .seed = rng.Next()});
    // Panels and frame ringing.
    for (int i = 0; i < 3; ++i)
        t.Add(Bell{.start = rng.Range(0.0, 0.03),
                   .dur = 0.1,
                   .freq = rng.Range(400, 1800),
                   .ratio = rng.Range(1.3, 2.9),
                   .index = rng.Range(2, 4),
                   .env = {.attack = 0.001, .decay = rng.Range(0.05, 0.2), .release = 0.3},
                   .gain = metal * rng.Range(0.2, 0.4)});
    // Debris rattling down.
    t.Add(Noise{.start = 0.02,
                .dur = 0.3,
                .env = {.attack = 0.01, .decay = 0.25, .release = 0.3},
                .gain = 4.0,
                .filter = M::BandPass,
                .cutoff = 2800,
                .q = 1.2,
                .seed = rng.Next(),
                .density = 0.03});
    // The bike sliding along the ground.
    if (scrape > 0)
        t.Add(Noise{.start = 0.05,
                    .dur = 0.45,
                    .env = {.attack = 0.05, .decay = 0.3, .sustain = 0.3, .release = 0.3},
                    .gain = scrape,
                    .filter = M::BandPass,
                    .cutoff = 2200,
                    .cutoffEnd = 700,
                    .q = 1.5,
                    .seed = rng.Next()});
    // Saturating the sum squeezes the peaks of the layers together, so they sound like one impact.
    t.Saturate(2.0);
}

// A scrape of 0 skips the sliding layer altogether, so this variant is a plain hit.
void Crash1(Track& t) {
    CrashHit(t, 201, 1.0, 1.0, 0.0);
}
// Lighter in the thump but the most metallic: its ringing bells get gains of 0.32 to 0.64.
void Crash2(Track& t) {
    CrashHit(t, 202, 0.7, 1.6, 0.4);
}
// The heaviest thump with the longest audible slide, and a clip of 1.1 s where the other two have
// 1.0 s.
void Crash3(Track& t) {
    CrashHit(t, 203, 1.2, 0.6, 0.9);
}

void LowCrash(Track& t) {
    // Every contact plays this, so it is short and dull: a thud and a rattle.
    t.Add(Tone{.dur = 0.06,
               .freq = 90,
               .freqEnd = 45,
               .env = {.attack = 0.001, .decay = 0.08, .release = 0.12}});
    // The cutoff of 600 Hz keeps the thud dull, so it does not stand out when contacts come close
    // together.
    t.Add(Noise{.dur = 0.02,
                .env = {.attack = 0.0005, .decay = 0.06, .release = 0.1},
                .gain = 0.8,
                .cutoff = 600,
                .seed = 211});
    // The rattle: sparse noise that starts 0.01 s late and ends by 0.21 s, well inside the 0.35 s
    // clip.
    t.Add(Noise{.start = 0.01,
                .dur = 0.1,
                .env = {.attack = 0.005, .decay = 0.08, .release = 0.1},
                .gain = 2.0,
                .filter = M::BandPass,
                .cutoff = 1500,
                .q = 1.5,
                .seed = 212,
                .density = 0.03});
}

// Tyres. The skid plays while braking or sliding, the roll while riding on the surface.
void StreetSkid(Track& t) {
    // The track's full length, which includes the part that is blended over the seam, so the
    // layers must cover it all.
    const double len = t.Seconds();
    t.Add(Tone{.dur = len,
               .freq = 1050,
               .wave = Wave::Triangle,
               .env = {.attack = 0.0, .release = 0.0},
               .gain = 0.4,
               .vibratoHz = 7,
               .vibratoCents = 40});
    // An octave above the squeal, with the same vibrato rate and depth, so the two move as one
    // voice.
    t.Add(Tone{.dur = len,
               .freq = 2100,
               .env = {.attack = 0.0, .release = 0.0},
               .gain = 0.1,
               .vibratoHz = 7,
               .vibratoCents = 40});
    // Rubber noise around 1800 Hz, between the two tones, to roughen the squeal.
    t.Add(Noise{.dur = len,
                .env = {.attack = 0.0, .release = 0.0},
                .gain = 1.5,
                .filter = M::BandPass,
                .cutoff = 1800,
                .q = 4,
                .seed = 301});
    // The vibrato of 7 Hz and this rate of 9 differ, so the wobbles in pitch and loudness do not
    // run in step. Both are whole numbers and so fit the one-second loop.
    t.Tremolo(9, 0.2);
}

void StreetRoll(Track& t) {
    const double len = t.Seconds();
    // The main layer is a low rumble; the band of noise around 900 Hz below adds a little surface
    // hiss at gain 0.3.
    t.Add(Noise{.dur = len, .env = {.attack = 0.0, .release = 0.0}, .cutoff = 350, .seed = 311});
    t.Add(Noise{.dur = len,
                .env = {.attack = 0.0, .release = 0.0},
                .gain = 0.3,
                .filter = M::BandPass,
                .cutoff = 900,
                .q = 1,
                .seed = 312});
}

void DirtSkid(Track& t) {
    const double len = t.Seconds();
    // Loose gravel: sparse grains at high gain around 2500 Hz. Unlike the street skid, this sound
    // has no tone in it, since a loose surface does not squeal.
    t.Add(Noise{.dur = len,
                .env = {.attack = 0.0, .release = 0.0},
                .gain = 5.0,
                .filter = M::BandPass,
                .cutoff = 2500,
                .q = 0.7,
                .seed = 321,
                .density = 0.05});
    // A low bed and a soft band in the middle fill the gaps between the grains, so the loop does
    // not fall silent between them.
    t.Add(Noise{.dur = len,
                .env = {.attack = 0.0, .release = 0.0},
                .gain = 0.4,
                .cutoff = 500,
                .seed = 322});
    t.Add(Noise{.dur = len,
                .env = {.attack = 0.0, .release = 0.0},
                .gain = 0.3,
                .filter = M::BandPass,
                .cutoff = 1200,
                .seed = 323});
}

void DirtRoll(Track& t) {
    const double len = t.Seconds();
    // Duller than the street roll, with the cutoff at 250 Hz instead of 350.
    t.Add(Noise{.dur = len, .env = {.attack = 0.0, .release = 0.0}, .cutoff = 250, .seed = 331});
    // Very sparse grains over the rumble, for small stones under the wheel.
    t.Add(Noise{.dur = len,
                .env = {.attack = 0.0, .release = 0.0},
                .gain = 3.0,
                .cutoff = 1500,
                .seed = 332,
                .density = 0.02});
}

// ---------------------------------------------------------------------------------------------
// Weapons and track

void GunShot(Track& t) {
    // The crack: noise with an attack of 0.3 ms that is bright at first and closes from 8000 to
    // 1500 Hz.
    t.Add(Noise{.dur = 0.005,
                .env = {.attack = 0.0003, .decay = 0.03, .release = 0.05},
                .gain = 1.2,
                .cutoff = 8000,
                .cutoffEnd = 1500,
                .seed = 401});
    // A fast drop from 160 to 50 Hz gives the shot its punch.
    t.Add(Tone{.dur = 0.05,
               .freq = 160,
               .freqEnd = 50,
               .env = {.attack = 0.001, .decay = 0.07, .release = 0.12},
               .gain = 0.9});
    // A darker, slower tail that starts 0.01 s after the crack and so does not blunt it.
    t.Add(Noise{.start = 0.01,
                .dur = 0.05,
                .env = {.attack = 0.005, .decay = 0.15, .release = 0.2},
                .gain = 0.5,
                .cutoff = 900,
                .seed = 402});
    // Driven harder than the crashes (2.5 against 2.0), which thickens the short sound.
    t.Saturate(2.5);
}

void BulletHit(Track& t) {
    // The impact itself, a few milliseconds of noise around 3000 Hz.
    t.Add(Noise{.dur = 0.005,
                .env = {.attack = 0.0003, .decay = 0.02, .release = 0.03},
                .gain = 1.5,
                .filter = M::BandPass,
                .cutoff = 3000,
                .q = 2,
                .seed = 411});
    // A short metallic ping over the impact, followed by a low thud for weight. Both are kept
    // under the noise by their lower gains.
    t.Add(Bell{.freq = 1900,
               .ratio = 2.3,
               .index = 1.0,
               .env = {.attack = 0.001, .decay = 0.06, .release = 0.1},
               .gain = 0.4});
    t.Add(Tone{.dur = 0.03,
               .freq = 120,
               .freqEnd = 70,
               .env = {.attack = 0.001, .decay = 0.03, .release = 0.05},
               .gain = 0.5});
}

void Explosion(Track& t) {
    // The blast: its cutoff sinks from 2500 to 150 Hz, so it turns from a roar into a rumble.
    t.Add(Noise{.dur = 0.1,
                .env = {.attack = 0.002, .decay = 0.45, .release = 1.0},
                .gain = 1.5,
                .cutoff = 2500,
                .cutoffEnd = 150,
                .seed = 421});
    // A sine-like boom falling from 80 to 30 Hz under the blast.
    t.Add(Tone{.dur = 0.3,
               .freq = 80,
               .freqEnd = 30,
               .env = {.attack = 0.002, .decay = 0.35, .release = 0.5},
               .gain = 1.0});
    // Falling debris, at an even lower density than the crash clips and with a high gain to match.
    // It ends by 0.05 + 0.6 + 0.6 = 1.25 s, inside the 1.8 s clip.
    t.Add(Noise{.start = 0.05,
                .dur = 0.6,
                .env = {.attack = 0.02, .decay = 0.5, .release = 0.6},
                .gain = 5.0,
                .cutoff = 3000,
                .seed = 422,
                .density = 0.01});
    // Pushes boom, blast and debris together, as in the crashes.
    t.Saturate(2.0);
}

void FinishCheer(Track& t) {
    // A crowd: vowel-like noise bands swelling and fading, hand claps, a couple of whistles.
    Rng rng(431);
    // Three bands stand for the resonances of a voice, the lowest one loudest. Each drifts up by a
    // tenth, 700 to 770 Hz for the first. Hold and release come to 1.6 + 1.2 = 2.8 s, exactly the
    // clip's length, so the crowd fades out with the clip.
    for (double formant : {700.0, 1150.0, 2600.0})
        t.Add(Noise{.start = 0.0,
                    .dur = 1.6,
                    .env = {.attack = 0.4, .release = 1.2},
                    .gain = formant < 1000 ? 1.0 : 0.6,
                    .filter = M::BandPass,
                    .cutoff = formant,
                    .cutoffEnd = formant * 1.1,
                    .q = 3,
                    .seed = rng.Next()});
    // 70 claps of 3 ms at random times, levels and pitches, so no two hands sound alike. The last
    // may start at 2.4 s, which leaves room for its release before the clip ends at 2.8 s.
    for (int i = 0; i < 70; ++i)
        t.Add(Noise{.start = rng.Range(0.1, 2.4),
                    .dur = 0.003,
                    .env = {.attack = 0.0005, .decay = 0.012, .release = 0.02},
                    .gain = rng.Range(0.3, 0.7),
                    .filter = M::BandPass,
                    .cutoff = rng.Range(1000, 2200),
                    .q = 1.5,
                    .seed = rng.Next()});
    // Two faint whistles, the first sliding up and the second, 0.8 s later, sliding down.
    t.Add(Tone{.start = 0.5,
               .dur = 0.35,
               .freq = 2000,
               .freqEnd = 2700,
               .env = {.attack = 0.02, .release = 0.05},
               .gain = 0.12});
    t.Add(Tone{.start = 1.3,
               .dur = 0.5,
               .freq = 2600,
               .freqEnd = 1900,
               .env = {.attack = 0.02, .release = 0.08},
               .gain = 0.1});
}

// ---------------------------------------------------------------------------------------------
// Music

struct Chord {
    // Both fields hold MIDI note numbers, where 12 is an octave. The tunes below play the root an
    // octave lower still, as root - 12.
    double root;                  // bass note
    std::array<double, 4> tones;  // arpeggio notes, low to high
};

// 16 beats are the four bars of four that the function writes: 9.143 s at this tempo. The recipe's
// length comes from these two numbers, so adding a bar means changing kMenuBeats as well.
constexpr double kMenuBpm = 105, kMenuBeats = 16;
void MainMenuMusic(Track& t) {
    // One chord per bar: C major, A minor, F major, G major. The last one leads back to C when the
    // loop restarts.
    const std::array<Chord, 4> bars{{{48, {60, 64, 67, 72}},
                                     {45, {57, 60, 64, 69}},
                                     {41, {53, 57, 60, 65}},
                                     {43, {55, 59, 62, 67}}}};
    // The pad is kept apart from the rest because it alone is low-passed at 900 Hz before the mix.
    Track pad(t.SampleRate(), t.Size());
    Song padSong(pad, kMenuBpm, 501);
    Song song(t, kMenuBpm, 502);
    // Indices into a chord's tones, not notes. In the first bar they give 60, 64, 67, 72, 67, 64,
    // 67, 64.
    const std::array arp{0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = bars[bar];
        // The bar's first beat; the positions below are counted from it.
        const double b0 = bar * 4.0;
        // The three lowest tones held for the whole bar. The release of the last bar runs past the
        // loop's end, where the Fold seam brings it back in at the start.
        padSong.Chord(b0, 4, {c.tones[0], c.tones[1], c.tones[2]}, Wave::Saw,
                      {.attack = 0.3, .release = 0.4}, 0.12);
        // Eight plucks half a beat apart, each 0.75 beats long, so they ring into one another.
        for (int i = 0; i < 8; ++i) song.Pluck(b0 + 0.5 * i, 0.75, c.tones[arp[i]], 0.35, 1.2);
        for (double b : {0.0, 2.0})
            song.Note(b0 + b, 1.8, c.root - 12, Wave::Triangle,
                      {.attack = 0.01, .decay = 0.6, .sustain = 0.6, .release = 0.1}, 0.5);
        // Kicks on the first and third beats, snares on the second and fourth, and hats on the
        // half beats between.
        song.Kick(b0, 0.7);
        song.Kick(b0 + 2, 0.6);
        song.Snare(b0 + 1, 0.3);
        song.Snare(b0 + 3, 0.3);
        for (int i = 0; i < 4; ++i) song.Hat(b0 + i + 0.5, 0.3);
    }
    // Each entry is start beat, length in beats and MIDI note. The starts count from the beginning
    // of the tune, not from the bar, and the last note ends on beat 16, the end of the loop.
    const std::array<std::array<double, 3>, 12> melody{{{0, 1.5, 76},
                                                        {1.5, 0.5, 74},
                                                        {2, 2, 72},
                                                        {4, 1.5, 72},
                                                        {5.5, 0.5, 71},
                                                        {6, 2, 69},
                                                        {8, 1.5, 69},
                                                        {9.5, 0.5, 71},
                                                        {10, 2, 72},
                                                        {12, 1, 74},
                                                        {13, 1, 71},
                                                        {14, 2, 67}}};
    for (const auto& [beat, len, note] : melody) song.Bell(beat, len, note, 0.25);
    // Must come after all the pad's notes are written and before the mix, since it works on the
    // samples as they stand.
    pad.LowPass(900);
    t.Mix(pad, 0, 1);
}

// Four bars again, 7.619 s at this faster tempo.
constexpr double kSelectBpm = 126, kSelectBeats = 16;
void BikeSelectionMusic(Track& t) {
    // A minor, F, C and G. The tones are arranged to stay between 55 and 69, so the arpeggio moves
    // little from chord to chord while the root makes the larger steps.
    const std::array<Chord, 4> bars{{{45, {57, 60, 64, 69}},
                                     {41, {57, 60, 65, 69}},
                                     {48, {55, 60, 64, 67}},
                                     {43, {55, 59, 62, 67}}}};
    // Bass and lead have their own tracks because they are filtered at different cutoffs, 700 and
    // 3000 Hz.
    Track bass(t.SampleRate(), t.Size());
    Track lead(t.SampleRate(), t.Size());
    Song bassSong(bass, kSelectBpm, 511);
    Song leadSong(lead, kSelectBpm, 512);
    Song song(t, kSelectBpm, 513);
    const std::array arp{0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = bars[bar];
        const double b0 = bar * 4.0;
        // Sixteen plucks a quarter beat apart. i % 8 runs through the pattern twice in each bar,
        // and + 12 lifts it an octave, clear of the bass.
        for (int i = 0; i < 16; ++i)
            song.Pluck(b0 + 0.25 * i, 0.5, c.tones[arp[i % 8]] + 12, 0.22, 1.5);
        // Notes of 0.45 beats on a half-beat grid leave a small gap, so the repeated bass note
        // pulses and does not drone.
        for (int i = 0; i < 8; ++i)
            bassSong.Note(b0 + 0.5 * i, 0.45, c.root - 12, Wave::Saw,
                          {.attack = 0.005, .decay = 0.15, .sustain = 0.5, .release = 0.03}, 0.4);
        // A kick on each beat, a louder hat halfway between and two soft ones on the quarters.
        for (int i = 0; i < 4; ++i) {
            song.Kick(b0 + i, 0.8);
            song.Hat(b0 + i + 0.5, 0.35);
            song.Hat(b0 + i + 0.25, 0.12);
            song.Hat(b0 + i + 0.75, 0.12);
        }
        song.Snare(b0 + 1, 0.6);
        song.Snare(b0 + 3, 0.6);
    }
    const Env leadEnv{.attack = 0.01, .decay = 0.3, .sustain = 0.6, .release = 0.08};
    // Start beat, length and note, as in the menu tune. The hook rests from beat 4 to 8 and stops
    // at 15.5, which leaves the arpeggio alone for a moment before the loop comes round.
    const std::array<std::array<double, 3>, 10> hook{{{0, 0.75, 76},
                                                      {0.75, 0.75, 74},
                                                      {1.5, 0.5, 72},
                                                      {2, 2, 69},
                                                      {8, 0.75, 76},
                                                      {8.75, 0.75, 74},
                                                      {9.5, 0.5, 72},
                                                      {10, 1, 74},
                                                      {11, 1, 71},
                                                      {12, 3.5, 67}}};
    for (const auto& [beat, len, note] : hook)
        leadSong.Note(beat, len, note, Wave::Square, leadEnv, 0.15);
    // Each low-pass runs once its track is complete; the drums and plucks on the output track stay
    // unfiltered.
    bass.LowPass(700);
    lead.LowPass(3000);
    t.Mix(bass, 0, 1);
    t.Mix(lead, 0, 1);
}

// The fastest of the three loops in this group: four bars in 6.857 s.
constexpr double kRaceBpm = 140, kRaceBeats = 16;
void GamePlayMusic(Track& t) {
    // Power chords E, C, D, B under a square-wave riff.
    const std::array<std::array<double, 3>, 4> power{
        {{40, 47, 52}, {36, 43, 48}, {38, 45, 50}, {35, 42, 47}}};
    // The guitar needs a track of its own for the heavy saturation below, which would otherwise
    // distort drums and bass as well.
    Track guitar(t.SampleRate(), t.Size());
    Track lead(t.SampleRate(), t.Size());
    Song guitarSong(guitar, kRaceBpm, 521);
    Song leadSong(lead, kRaceBpm, 522);
    Song song(t, kRaceBpm, 523);
    // A very quick attack and short release, so the repeated chords stay separate. The bass uses
    // it too and so keeps the same rhythm.
    const Env chug{.attack = 0.002, .decay = 0.1, .sustain = 0.6, .release = 0.03};
    for (int bar = 0; bar < 4; ++bar) {
        const auto& p = power[bar];
        const double b0 = bar * 4.0;
        for (int i = 0; i < 8; ++i) {
            // The chord on the beat gets 0.32 and the one after it 0.25, which gives the steady
            // half beats an accent. The hats follow the same pattern.
            guitarSong.Chord(b0 + 0.5 * i, 0.4, {p[0], p[1], p[2]}, Wave::Saw, chug,
                             i % 2 ? 0.25 : 0.32);
            song.Note(b0 + 0.5 * i, 0.45, p[0] - 12, Wave::Triangle, chug, 0.5);
            song.Hat(b0 + 0.5 * i, i % 2 ? 0.3 : 0.4);
        }
        // The kicks at 1.5 and 2.75 fall off the beat and push the rhythm on, while the snares
        // keep the second and fourth beats.
        for (double b : {0.0, 1.5, 2.0, 2.75}) song.Kick(b0 + b, 0.9);
        song.Snare(b0 + 1, 0.8);
        song.Snare(b0 + 3, 0.8);
    }
    // One cymbal for the whole tune, on its first beat, so it marks each return of the loop.
    song.Cymbal(0, 0.7);
    // Start beat, length and note; the last one ends on beat 16. The four groups follow the four
    // chords, one group to a bar.
    const std::array<std::array<double, 3>, 19> riff{{{0, 0.5, 76},
                                                      {0.5, 0.5, 79},
                                                      {1, 0.5, 81},
                                                      {1.5, 1, 83},
                                                      {2.5, 0.5, 81},
                                                      {3, 1, 79},
                                                      {4, 0.5, 76},
                                                      {4.5, 0.5, 79},
                                                      {5, 1, 84},
                                                      {6, 2, 83},
                                                      {8, 0.5, 78},
                                                      {8.5, 0.5, 81},
                                                      {9, 0.5, 83},
                                                      {9.5, 1, 86},
                                                      {10.5, 0.5, 83},
                                                      {11, 1, 81},
                                                      {12, 1, 78},
                                                      {13, 1, 75},
                                                      {14, 2, 71}}};
    const Env leadEnv{.attack = 0.005, .decay = 0.2, .sustain = 0.7, .release = 0.05};
    // Playing 95 % of the written length leaves a small gap before the next note, so the riff
    // sounds picked and not slurred.
    for (const auto& [beat, len, note] : riff)
        leadSong.Note(beat, len * 0.95, note, Wave::Square, leadEnv, 0.14);
    // Distortion comes before the low-pass: it adds harsh overtones, and the filter then takes off
    // the highest. The other way round they would stay in.
    guitar.Saturate(5.0);
    guitar.LowPass(2200);
    lead.LowPass(3500);
    // The saturated guitar is mixed in at half level, or it would cover the riff and the drums.
    t.Mix(guitar, 0, 0.5);
    t.Mix(lead, 0, 1);
}

// The success pop-up starts this clip 14.5 s in, so the fanfare sits exactly there; before it
// a quiet bed keeps the clip usable from the top as well.
constexpr double kPopUpBpm = 120;
// Plays seven quiet bars of bed, then a snare roll and the fanfare. The bed is written in beats
// through Song, while Brass takes seconds, so the fanfare's beats are converted by hand.
void CompletePopUpMusic(Track& t) {
    // Seven bars of four beats end at beat 28, which is 14 s at 120 beats per minute. That leaves
    // one second's half, beats 28 to 29, for the roll.
    const std::array<Chord, 7> bars{{{48, {60, 64, 67, 72}},
                                     {41, {57, 60, 65, 69}},
                                     {43, {55, 59, 62, 67}},
                                     {48, {60, 64, 67, 72}},
                                     {48, {60, 64, 67, 72}},
                                     {41, {57, 60, 65, 69}},
                                     {43, {55, 59, 62, 67}}}};
    // Pad and brass each get their own low-pass, at 900 and 3200 Hz, so neither can be drawn
    // straight onto the output track.
    Track pad(t.SampleRate(), t.Size());
    Track brass(t.SampleRate(), t.Size());
    Song padSong(pad, kPopUpBpm, 531);
    Song song(t, kPopUpBpm, 532);
    for (int bar = 0; bar < 7; ++bar) {
        const Chord& c = bars[bar];
        const double b0 = bar * 4.0;
        padSong.Chord(b0, 4, {c.tones[0], c.tones[1], c.tones[2]}, Wave::Saw,
                      {.attack = 0.4, .release = 0.4}, 0.08);
        // i % 4 climbs through the chord's four tones twice in each bar, without the turn back
        // down that the loops have.
        for (int i = 0; i < 8; ++i) song.Pluck(b0 + 0.5 * i, 0.75, c.tones[i % 4], 0.25, 1.2);
        song.Note(b0, 3.8, c.root - 12, Wave::Triangle,
                  {.attack = 0.02, .decay = 1.0, .sustain = 0.5, .release = 0.2}, 0.4);
        for (int i = 0; i < 4; ++i) song.Hat(b0 + i + 0.5, 0.15);
    }
    // Four snares on quarter beats, rising from 0.25 through 0.4 and 0.55 to 0.7.
    for (int i = 0; i < 4; ++i)
        song.Snare(28 + 0.25 * i, 0.25 + 0.15 * i);  // roll into the fanfare
    // Fanfare at beat 29 = 14.5 s.
    const double beat = 60.0 / kPopUpBpm;
    // At 0.5 s per beat the three short calls fall at 14.5, 14.75 and 15.0 s. Another tempo would
    // move the fanfare away from 14.5 s, so the tempo and these beats must change together.
    for (double b : {29.0, 29.5, 30.0}) Brass(brass, b * beat, 0.18, {67, 72, 76}, 0.25);
    // The final chord starts at 15.25 s and holds for 1 s. With its 0.15 s release it is over at
    // 16.4 s, inside the 17 s clip.
    Brass(brass, 30.5 * beat, 2.0 * beat, {60, 64, 67, 72, 76}, 0.25);
    brass.LowPass(3200);
    // These are the same beats as the four brass entries, given to Song unconverted, so each entry
    // has a kick under it.
    for (double b : {29.0, 29.5, 30.0, 30.5}) song.Kick(b, 1.0);
    song.Cymbal(30.5, 1.0);
    const std::array sparkle{84.0, 88.0, 91.0, 96.0};
    // Bells at beats 30.5, 30.75, 31 and 31.25 climb over the held chord. The last ends at beat
    // 32.75, or 16.375 s, close to the end of the brass.
    for (std::size_t i = 0; i < sparkle.size(); ++i)
        song.Bell(30.5 + 0.25 * i, 1.5, sparkle[i], 0.2);
    pad.LowPass(900);
    t.Mix(pad, 0, 1);
    t.Mix(brass, 0, 1);
}

// ---------------------------------------------------------------------------------------------

constexpr ClipRecipe kRecipes[] = {
    // Clip catalogue: crash clips, then the named clips in catalogue order.
    {"crash1", kFullRate, 1.0, Seam::None, 0.9, Crash1},
    {"crash2", kFullRate, 1.0, Seam::None, 0.9, Crash2},
    {"crash3", kFullRate, 1.1, Seam::None, 0.9, Crash3},
    {"ButtonClip", kFullRate, 0.08, Seam::None, 0.7, ButtonClip},
    {"CrossClip", kFullRate, 0.14, Seam::None, 0.7, CrossClip},
    {"TargetCompleteSound", kFullRate, 1.5, Seam::None, 0.85, TargetComplete},
    {"LevelCompleteSound", kHalfRate, 2.6, Seam::None, 0.85, LevelComplete},
    {"LevelFailSound", kHalfRate, 2.0, Seam::None, 0.85, LevelFail},
    {"BikeSelection", kHalfRate, LoopSeconds(kSelectBeats, kSelectBpm), Seam::Fold, 0.8,
     BikeSelectionMusic},
    {"DefaultMainMenuSound", kHalfRate, LoopSeconds(kMenuBeats, kMenuBpm), Seam::Fold, 0.8,
     MainMenuMusic},
    {"GamePlaySound", kHalfRate, LoopSeconds(kRaceBeats, kRaceBpm), Seam::Fold, 0.8, GamePlayMusic},
    // The later regions' race music (a region's GameManager names its own).
    {"GamePlayForest", kHalfRate, LoopSeconds(kRegionMusicBeats, kForestBpm), Seam::Fold, 0.8,
     ForestMusic},
    {"GamePlayDesert", kHalfRate, LoopSeconds(kRegionMusicBeats, kDesertBpm), Seam::Fold, 0.8,
     DesertMusic},
    {"GamePlayQuarry", kHalfRate, LoopSeconds(kRegionMusicBeats, kQuarryBpm), Seam::Fold, 0.8,
     QuarryMusic},
    {"GamePlayNight", kHalfRate, LoopSeconds(kRegionMusicBeats, kNightBpm), Seam::Fold, 0.8,
     NightMusic},
    // ... and their air, under the music.
    {"AmbienceForest", kHalfRate, kAmbienceSeconds, Seam::Crossfade, 0.35, ForestAmbience},
    {"AmbienceDesert", kHalfRate, kAmbienceSeconds, Seam::Crossfade, 0.35, DesertAmbience},
    {"AmbienceQuarry", kHalfRate, kAmbienceSeconds, Seam::Crossfade, 0.35, QuarryAmbience},
    {"AmbienceNight", kHalfRate, kAmbienceSeconds, Seam::Crossfade, 0.35, NightAmbience},
    {"jointSound", kFullRate, 0.8, Seam::None, 0.8, Joint},
    {"parkSound", kFullRate, 0.7, Seam::None, 0.8, Park},
    {"StarSound", kFullRate, 0.7, Seam::None, 0.8, Star},
    {"LockSound", kFullRate, 0.3, Seam::None, 0.8, Lock},
    {"barfill", kFullRate, 0.07, Seam::None, 0.6, Barfill},
    {"three", kFullRate, 0.3, Seam::None, 0.8, CountLow},
    {"two", kFullRate, 0.3, Seam::None, 0.8, CountLow},
    {"one", kFullRate, 0.3, Seam::None, 0.8, CountLow},
    {"go", kFullRate, 0.75, Seam::None, 0.85, Go},
    {"UnlockItemSound", kFullRate, 1.2, Seam::None, 0.85, UnlockItem},
    {"SavePointSound", kFullRate, 0.7, Seam::None, 0.8, SavePoint},
    {"celebrationSound", kFullRate, 2.4, Seam::None, 0.85, Celebration},
    // Sound manager scene clip, played by the track's hint triggers.
    {"positiveSound1", kFullRate, 0.5, Seam::None, 0.8, PositiveSound},
    // Success pop-up clip, started 14.5 s in.
    {"completePopUp", kHalfRate, 17.0, Seam::None, 0.85, CompletePopUpMusic},
    // Bike sounds; the engine loops are re-pitched up to about 2.7x by the engine speed.
    {"IdleEngine", kFullRate, 1.0, Seam::Crossfade, 0.8, IdleEngine},
    {"LowEngine", kFullRate, 1.0, Seam::Crossfade, 0.8, LowEngine},
    {"HighEngine", kFullRate, 1.0, Seam::Crossfade, 0.8, HighEngine},
    {"nitro", kHalfRate, 1.0, Seam::Crossfade, 0.7, Nitro},
    {"switchGear", kFullRate, 0.15, Seam::None, 0.8, SwitchGear},
    {"lowCrash", kFullRate, 0.35, Seam::None, 0.85, LowCrash},
    // Wheel sounds per ground surface (street is the default surface, dirt the off-road one).
    {"streetSkid", kHalfRate, 1.0, Seam::Crossfade, 0.6, StreetSkid},
    {"streetRoll", kHalfRate, 1.0, Seam::Crossfade, 0.5, StreetRoll},
    {"dirtSkid", kHalfRate, 1.0, Seam::Crossfade, 0.6, DirtSkid},
    {"dirtRoll", kHalfRate, 1.0, Seam::Crossfade, 0.5, DirtRoll},
    // Weapons, rival destroyed, finish line.
    {"gunShot", kFullRate, 0.4, Seam::None, 0.9, GunShot},
    {"bulletHit", kFullRate, 0.25, Seam::None, 0.8, BulletHit},
    {"explosion", kHalfRate, 1.8, Seam::None, 0.9, Explosion},
    {"finishCheer", kHalfRate, 2.8, Seam::None, 0.8, FinishCheer},
};

}  // namespace

// The span points at a constant table that lasts as long as the program, so it may be kept. The
// table's order is the order in which clips are rendered and listed in the index. Names must be
// unique, which GenerateClips checks; functions may repeat, as CountLow does for three names.
std::span<const ClipRecipe> Recipes() {
    return kRecipes;
}

}  // namespace clipgen
