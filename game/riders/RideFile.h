// Recorded rides on disk (content/rides/NAME.ride), in a small binary format of their own.
//
// Everything is little-endian. A 24-byte header:
//   bytes  0-3   magic "DBRD"
//   bytes  4-5   format version (uint16), 1 today
//   bytes  6-7   bytes per sample (uint16), 61 in version 1
//   bytes  8-11  physics step length in seconds (float32) the ride was recorded with
//   bytes 12-15  sample count (uint32)
//   bytes 16-19  checksum (uint32) of every sample byte after the header: FNV-1a with a 64-bit
//                state fed eight bytes at a time as little-endian words, the last few bytes one
//                by one, folded to 32 bits as (h ^ h >> 32)
//   bytes 20-23  reserved, 0
// then the samples, one per physics step, each 61 bytes:
//   steer, accel (float32 each); flags (uint8: bit 0 brake, bit 1 shift);
//   position x y z, eulerAngle x y z, rotation x y z w,
//   bikePowerRecorded, LimitForwardSpeedRecorded, bikeStiffnessRecorded (float32 each).
// A 90 s ride at 50 steps a second is 4,500 samples, about 270 kB.
//
// A ride holds kMinSamples to kMaxSamples samples: at the game's 50 steps a second, one second to
// half an hour of riding. A rival needs its ride to reach the finish, and one that stands still
// from "Go" would hand the player a free win; one of hours would be a damaged count.
//
// Reading refuses, with a message that names the file, anything that is not a whole ride of a
// version this build knows: not a regular file, too short, wrong magic, newer version, wrong
// sample size, sample count that does not match the bytes or lies outside the range above, wrong
// checksum, a sample that is not a number.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "game/riders/Mechanics.h"

struct Ride {
    float stepLength = 0.02f;
    std::vector<Mechanics> samples;
};

class RideFile {
  public:
    static constexpr uint16_t kVersion = 1;
    static constexpr size_t kHeaderBytes = 24;
    static constexpr size_t kSampleBytes = 61;
    static constexpr uint32_t kMinSamples = 50;
    static constexpr uint32_t kMaxSamples = 90000;

    // The ride's bytes as the file holds them.
    static std::vector<uint8_t> Encode(const Ride& ride);
    // Bytes back into a ride; false with `error` saying what is wrong (without the file name).
    static bool Decode(std::span<const uint8_t> bytes, Ride& out, std::string& error);

    // Reads FILE; false with `error` = the file as messages show it, ": ", what is wrong.
    static bool Read(const std::filesystem::path& file, Ride& out, std::string& error);
    // Writes FILE through FILE.tmp renamed into place, so that a write cut short leaves the old
    // file whole. False with `error` naming the file.
    static bool Write(const std::filesystem::path& file, const Ride& ride, std::string& error);

    static uint32_t Checksum(std::span<const uint8_t> bytes);
};
