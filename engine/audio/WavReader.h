// Reads RIFF/WAVE files of 16-bit PCM, mono or stereo, into floats in -1..1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int channels = 0;
    int frequency = 0;           // sample frames per second
    std::vector<float> samples;  // interleaved by channel
};

class WavReader {
  public:
    // False with `error` saying what is wrong (not a WAVE file, an unsupported format, cut short).
    static bool ReadBytes(const uint8_t* data, size_t size, WavData& out, std::string& error);
    static bool ReadFile(const std::filesystem::path& file, WavData& out, std::string& error);
};

}  // namespace engine
