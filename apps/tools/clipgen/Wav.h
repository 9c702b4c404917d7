#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace clipgen {

// Uncompressed 16-bit PCM sound, samples interleaved when there is more than one channel.
struct WavClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double Seconds() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }
};

// The canonical 44-byte RIFF layout: 'RIFF', 'WAVE', a 16-byte 'fmt ' chunk, then 'data'.
constexpr std::size_t kWavHeaderBytes = 44;

std::vector<std::uint8_t> EncodeWav(const WavClip& clip);

// Reads PCM16 RIFF WAV. Unknown chunks before 'data' are skipped so files written by other
// tools load too; anything that is not 16-bit PCM, or is cut short, is an error.
std::optional<WavClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string* error);

bool WriteWavFile(const std::string& path, const WavClip& clip, std::string* error);
std::optional<WavClip> ReadWavFile(const std::string& path, std::string* error);

}  // namespace clipgen
