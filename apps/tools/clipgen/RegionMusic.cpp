/*
 * Composes four loops of four 4/4 bars, each at its own tempo, by writing notes and drum hits
 * through Song objects that turn beats into seconds. Parts that need their own filter, distortion
 * or tremolo go to separate Tracks of the same size as the output, and the rest is written
 * straight into the output. Once a part's notes are all in, its effects run over the whole buffer,
 * and it is then mixed into the output from time 0. Effects therefore have to stay after the notes
 * and before the mix.
 */
#include "apps/tools/clipgen/RegionMusic.h"

#include <array>

#include "apps/tools/clipgen/Song.h"

namespace clipgen {

namespace {

// A note of a melody: its beat, its length in beats, its MIDI pitch.
struct Step {
    // The beat counts from the start of the loop, not of the bar. In the tables below each step
    // begins where the one before ends, and the last ends at beat 16.
    double beat, beats, midi;
};

// Four bars of a backbeat: kick on 1 and 3 (and where `extraKick` says), snare on 2 and 4, hats
// every half beat.
void Drums(Song& song, double extraKick, double gain) {
    // extraKick is a beat offset within the bar. Zero means no extra kick, which loses nothing
    // because beat 0 already has one.
    for (int bar = 0; bar < 4; ++bar) {
        const double b0 = bar * 4.0;
        song.Kick(b0, 0.9 * gain);
        song.Kick(b0 + 2, 0.8 * gain);
        if (extraKick > 0) song.Kick(b0 + extraKick, 0.6 * gain);
        song.Snare(b0 + 1, 0.7 * gain);
        song.Snare(b0 + 3, 0.7 * gain);
        for (int i = 0; i < 8; ++i) song.Hat(b0 + 0.5 * i, (i % 2 ? 0.2 : 0.32) * gain);
    }
}

}  // namespace

void ForestMusic(Track& t) {
    // G, D, E minor, C: strummed plucks over a walking triangle bass, a whistle-like lead.
    const std::array<std::array<double, 4>, 4> bars{
        {{43, 55, 59, 62}, {38, 54, 57, 62}, {40, 55, 59, 64}, {36, 55, 60, 64}}};
    // The lead gets its own buffer so that its tremolo leaves the plucks, bass and drums alone. A
    // Song holds a reference to its Track, so the Track has to outlive it.
    Track lead(t.SampleRate(), t.Size());
    Song song(t, kForestBpm, 601);
    Song leadSong(lead, kForestBpm, 602);
    const Env bassEnv{.attack = 0.005, .decay = 0.25, .sustain = 0.5, .release = 0.05};
    for (int bar = 0; bar < 4; ++bar) {
        // c[0] is the bass note and c[1] to c[3] are the chord that gets strummed.
        const auto& c = bars[bar];
        const double b0 = bar * 4.0;
        for (int i = 0; i < 8; ++i) {
            // A strum: the chord's notes a few hundredths of a beat apart.
            for (int k = 1; k < 4; ++k)
                song.Pluck(b0 + 0.5 * i + 0.02 * k, 0.6, c[k] + 12, i % 2 ? 0.12 : 0.18, 1.4);
        }
        // Alternates the root, an octave below the table, with the fifth above it: 31, 38, 31, 38
        // in the first bar.
        for (int i = 0; i < 4; ++i)
            song.Note(b0 + i, 0.9, c[0] - 12 + (i % 2 ? 7 : 0), Wave::Triangle, bassEnv, 0.5);
    }
    Drums(song, 2.5, 0.8);
    const std::array<Step, 12> tune{{{0, 1, 79},
                                     {1, 0.5, 78},
                                     {1.5, 0.5, 76},
                                     {2, 2, 74},
                                     {4, 1, 74},
                                     {5, 1, 76},
                                     {6, 2, 78},
                                     {8, 1.5, 76},
                                     {9.5, 0.5, 74},
                                     {10, 2, 71},
                                     {12, 2, 72},
                                     {14, 2, 74}}};
    const Env leadEnv{.attack = 0.03, .decay = 0.2, .sustain = 0.7, .release = 0.1};
    // Sounding for 0.9 of the written length starts each release before the next note. A one-beat
    // step stops about 0.05 s early at 124 bpm, and its 0.1 s release covers the gap.
    for (const Step& s : tune)
        leadSong.Note(s.beat, s.beats * 0.9, s.midi, Wave::Sine, leadEnv, 0.2);
    lead.Tremolo(5.5, 0.15);
    t.Mix(lead, 0, 1);
}

void DesertMusic(Track& t) {
    // E Phrygian dominant over a drone: E and F power chords, a snake-charmer line, hand drums.
    Track drone(t.SampleRate(), t.Size());
    Track lead(t.SampleRate(), t.Size());
    Song droneSong(drone, kDesertBpm, 611);
    Song leadSong(lead, kDesertBpm, 612);
    Song song(t, kDesertBpm, 613);
    // With no decay set the envelope holds full level, so one chord sustains under all 16 beats.
    droneSong.Chord(0, 16, {28, 40, 47}, Wave::Saw, {.attack = 0.5, .release = 0.5}, 0.16);
    // One root per bar: E, F, E, then D. The chords add the fifth, 7 semitones up.
    const std::array<double, 4> roots{40, 41, 40, 38};
    const Env chug{.attack = 0.003, .decay = 0.3, .sustain = 0.4, .release = 0.05};
    for (int bar = 0; bar < 4; ++bar) {
        const double b0 = bar * 4.0;
        for (double b : {0.0, 0.75, 1.5, 2.5, 3.0})
            song.Chord(b0 + b, 0.6, {roots[bar], roots[bar] + 7}, Wave::Saw, chug, 0.16);
        // The kicks double three of the five chord hits, at 0, 1.5 and 2.5.
        for (double b : {0.0, 1.5, 2.5}) song.Kick(b0 + b, 0.8);
        song.Snare(b0 + 1, 0.35);
        song.Snare(b0 + 3, 0.5);
        // The quarter-beat shift puts the hats between the half beats, at 0.25, 0.75 and so on.
        for (int i = 0; i < 8; ++i) song.Hat(b0 + 0.5 * i + 0.25, 0.15);
    }
    const std::array<Step, 14> line{{{0, 0.5, 64},
                                     {0.5, 0.5, 65},
                                     {1, 1, 68},
                                     {2, 0.5, 69},
                                     {2.5, 1.5, 68},
                                     {4, 0.5, 65},
                                     {4.5, 0.5, 64},
                                     {5, 3, 64},
                                     {8, 0.5, 71},
                                     {8.5, 0.5, 72},
                                     {9, 1, 71},
                                     {10, 2, 68},
                                     {12, 2, 65},
                                     {14, 2, 64}}};
    const Env leadEnv{.attack = 0.02, .decay = 0.3, .sustain = 0.6, .release = 0.1};
    for (const Step& s : line)
        leadSong.Note(s.beat, s.beats * 0.95, s.midi, Wave::Square, leadEnv, 0.12);
    drone.LowPass(600);
    lead.LowPass(2400);
    // This filters only the chords and drums, since the drone and lead are not mixed in yet. Moved
    // below the mixes, it would filter those two a second time.
    t.LowPass(5000);
    t.Mix(drone, 0, 1);
    t.Mix(lead, 0, 1);
}

void QuarryMusic(Track& t) {
    // D minor, low and distorted: sixteenth-note chugs on D with stabs on F and C, double kicks.
    const std::array<std::array<double, 2>, 4> bars{{{38, 45}, {38, 45}, {41, 48}, {36, 43}}};
    Track guitar(t.SampleRate(), t.Size());
    Track lead(t.SampleRate(), t.Size());
    Song guitarSong(guitar, kQuarryBpm, 621);
    Song leadSong(lead, kQuarryBpm, 622);
    Song song(t, kQuarryBpm, 623);
    const Env chug{.attack = 0.002, .decay = 0.06, .sustain = 0.5, .release = 0.02};
    for (int bar = 0; bar < 4; ++bar) {
        const auto& p = bars[bar];
        const double b0 = bar * 4.0;
        for (int i = 0; i < 16; ++i) {
            // Accents fall on the four beats plus steps 6 and 14, which are the half beats after
            // beats 2 and 4.
            bool accent = i % 4 == 0 || i == 6 || i == 14;
            // Each chug lasts 0.2 of its 0.25 beat. At 152 bpm the gap is about 20 ms, just filled
            // by the 0.02 s release, so the strokes stay separate.
            guitarSong.Chord(b0 + 0.25 * i, 0.2, {p[0], p[1], p[0] + 12}, Wave::Saw, chug,
                             accent ? 0.3 : 0.18);
        }
        // A kick on every half beat, with the ones between beats softer so the pulse stays clear.
        for (int i = 0; i < 8; ++i) song.Kick(b0 + 0.5 * i, i % 2 ? 0.55 : 0.9);
        song.Snare(b0 + 1, 0.9);
        song.Snare(b0 + 3, 0.9);
        song.Hat(b0 + 0.5, 0.25, true);
        song.Hat(b0 + 2.5, 0.25, true);
    }
    song.Cymbal(0, 0.8);
    song.Cymbal(8, 0.6);
    const std::array<Step, 8> wail{{{0, 2, 74},
                                    {2, 2, 72},
                                    {4, 3, 69},
                                    {7, 1, 70},
                                    {8, 2, 74},
                                    {10, 2, 77},
                                    {12, 3, 76},
                                    {15, 1, 72}}};
    const Env leadEnv{.attack = 0.01, .decay = 0.4, .sustain = 0.7, .release = 0.1};
    for (const Step& s : wail)
        leadSong.Note(s.beat, s.beats * 0.95, s.midi, Wave::Saw, leadEnv, 0.1);
    // Saturating the finished stem distorts the chord notes together, and keeps the drums out of
    // it. The low-pass has to follow, because it trims the harmonics that the distortion adds.
    guitar.Saturate(7.0);
    guitar.LowPass(1800);
    lead.Saturate(3.0);
    lead.LowPass(3000);
    // Saturation lifts quiet input towards full scale, so the guitar is mixed at 0.55 to leave
    // room for the drums and lead.
    t.Mix(guitar, 0, 0.55);
    t.Mix(lead, 0, 1);
}

void NightMusic(Track& t) {
    // A minor, F, C, G: wide saw pads, a sixteenth arpeggio, a pulsing octave bass, gated snare.
    const std::array<std::array<double, 4>, 4> bars{
        {{45, 57, 60, 64}, {41, 57, 60, 65}, {48, 55, 60, 64}, {43, 55, 59, 62}}};
    Track pad(t.SampleRate(), t.Size());
    Track arp(t.SampleRate(), t.Size());
    Song padSong(pad, kNightBpm, 631);
    Song arpSong(arp, kNightBpm, 632);
    Song song(t, kNightBpm, 633);
    const Env pulse{.attack = 0.003, .decay = 0.12, .sustain = 0.4, .release = 0.03};
    // Indexes into the chord notes, reduced modulo 3 where they are used, so 3 plays the same note
    // as 0.
    const std::array order{0, 1, 2, 3, 2, 1, 3, 2};
    for (int bar = 0; bar < 4; ++bar) {
        const auto& c = bars[bar];
        const double b0 = bar * 4.0;
        padSong.Chord(b0, 4, {c[1], c[2], c[3], c[1] + 12}, Wave::Saw,
                      {.attack = 0.2, .release = 0.3}, 0.09);
        // The modulo binds before the addition, so the index stays within 1 to 3 and never reaches
        // the bass note c[0]. The first bar runs 69, 72, 76, 69, 76, 72, 69, 76, then repeats.
        for (int i = 0; i < 16; ++i)
            arpSong.Note(b0 + 0.25 * i, 0.2, c[1 + order[i % 8] % 3] + 12, Wave::Square, pulse,
                         0.12);
        // The bass jumps between c[0] an octave down and c[0] itself: 33, 45, 33, 45 in the first
        // bar.
        for (int i = 0; i < 8; ++i)
            song.Note(b0 + 0.5 * i, 0.4, c[0] - 12 + (i % 2 ? 12 : 0), Wave::Saw, pulse, 0.35);
    }
    Drums(song, 0, 1.0);
    pad.LowPass(1400);
    // Applied to the pad before mixing, so the slow swell does not reach the bass, drums or
    // arpeggio.
    pad.Tremolo(0.25, 0.2);
    arp.LowPass(2800);
    t.Mix(pad, 0, 1);
    t.Mix(arp, 0, 1);
}

}  // namespace clipgen
