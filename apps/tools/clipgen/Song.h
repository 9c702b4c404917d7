#pragma once

#include <cstdint>
#include <initializer_list>

#include "apps/tools/clipgen/Rng.h"
#include "apps/tools/clipgen/Track.h"

namespace clipgen {

// Writes notes and drum hits into a track by beat instead of by second.
class Song {
  public:
    Song(Track& track, double bpm, std::uint64_t seed);

    double Time(double beat) const { return beat * 60.0 / bpm_; }

    void Kick(double beat, double gain = 1.0);
    void Snare(double beat, double gain = 1.0);
    void Hat(double beat, double gain = 1.0, bool open = false);
    void Cymbal(double beat, double gain = 1.0);

    void Note(double beat, double beats, double midi, Wave wave, Env env, double gain);
    void Chord(double beat, double beats, std::initializer_list<double> midi, Wave wave, Env env,
               double gain);
    void Pluck(double beat, double beats, double midi, double gain, double brightness = 1.0);
    void Bell(double beat, double beats, double midi, double gain);

  private:
    Track& track_;
    double bpm_;
    Rng seeds_;  // every drum hit gets its own noise, still reproducible
};

}  // namespace clipgen
