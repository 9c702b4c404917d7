/*
 * Builds four background textures by adding synthesised voices to the caller's Track. Each lays a
 * bed of filtered noise first, and three of them swell that bed with a tremolo before adding
 * layers that keep a steady level. Continuous layers last for t.Seconds(), while bird and cricket
 * calls are placed within kAmbienceSeconds. Fixed seeds make a render repeatable.
 */
#include "apps/tools/clipgen/RegionAmbience.h"

#include "apps/tools/clipgen/Rng.h"

namespace clipgen {

namespace {

using M = Svf::Mode;

// Wind: low noise through a band that breathes, `gusts` swells over the loop.
void Wind(Track& t, double gain, double band, std::uint64_t seed) {
    const double len = t.Seconds();
    t.Add(Noise{.dur = len,
                .env = {.attack = 0.0, .release = 0.0},
                .gain = gain,
                .filter = M::BandPass,
                .cutoff = band,
                .cutoffEnd = band * 1.6,
                .q = 0.8,
                .seed = seed});
    // A low-pass rumble under the band. It takes seed + 1 so the two noises differ, which means
    // each call uses up two seeds.
    t.Add(Noise{.dur = len,
                .env = {.attack = 0.0, .release = 0.0},
                .gain = gain * 0.6,
                .cutoff = band * 0.5,
                .seed = seed + 1});
}

}  // namespace

void ForestAmbience(Track& t) {
    Wind(t, 0.25, 500, 701);
    // Tremolo scales what is already in the track, so it must come before the birds or they would
    // swell too.
    t.Tremolo(0.33, 0.3);
    // Birds: short rising and falling whistles, in little runs.
    Rng rng(702);
    for (int call = 0; call < 6; ++call) {
        // The 0.6 s margin holds the longest run: four notes end 0.33 + 0.07 + 0.03 = 0.43 s after
        // the first begins.
        const double at = rng.Range(0.0, kAmbienceSeconds - 0.6);
        const double pitch = rng.Range(2600, 4200);
        const int notes = 2 + static_cast<int>(rng.Range(0, 3));
        for (int i = 0; i < notes; ++i)
            t.Add(Tone{.start = at + 0.11 * i,
                       .dur = 0.07,
                       .freq = pitch * (i % 2 ? 1.12 : 1.0),
                       .freqEnd = pitch * (i % 2 ? 0.95 : 1.25),
                       .env = {.attack = 0.01, .release = 0.03},
                       .gain = rng.Range(0.08, 0.16)});
    }
}

void DesertAmbience(Track& t) {
    Wind(t, 0.6, 320, 711);
    t.Tremolo(0.5, 0.45);
    // Sand hissing over the dunes.
    t.Add(Noise{.dur = t.Seconds(),
                .env = {.attack = 0.0, .release = 0.0},
                .gain = 0.08,
                .filter = M::HighPass,
                .cutoff = 4000,
                .seed = 713});
}

void QuarryAmbience(Track& t) {
    Wind(t, 0.4, 260, 721);
    t.Tremolo(0.25, 0.35);
    // Gravel trickling down the faces, and a far machine's hum.
    t.Add(Noise{.dur = t.Seconds(),
                .env = {.attack = 0.0, .release = 0.0},
                .gain = 2.0,
                .filter = M::BandPass,
                .cutoff = 2200,
                .q = 1.2,
                .seed = 723,
                .density = 0.004});
    // 55 Hz makes 165 whole cycles in 3 s, so the hum meets itself at the wrap.
    t.Add(Tone{.dur = t.Seconds(),
               .freq = 55,
               .wave = Wave::Triangle,
               .env = {.attack = 0.0, .release = 0.0},
               .gain = 0.05});
}

void NightAmbience(Track& t) {
    Wind(t, 0.15, 400, 731);
    // Crickets: pulses of a high chirp, two of them out of step.
    for (double pitch : {4400.0, 5100.0}) {
        // Both intervals divide the 3 s loop, giving 6 and 4 chirps, so the rhythm carries on
        // evenly across the wrap.
        const double every = pitch < 5000 ? 0.5 : 0.75;
        for (double at = pitch < 5000 ? 0.0 : 0.2; at + 0.2 < kAmbienceSeconds; at += every)
            for (int i = 0; i < 4; ++i)
                t.Add(Tone{.start = at + 0.035 * i,
                           .dur = 0.018,
                           .freq = pitch,
                           .env = {.attack = 0.003, .release = 0.01},
                           .gain = 0.09});
    }
}

}  // namespace clipgen
