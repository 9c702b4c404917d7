// Writes 16-bit PCM to a WAV file as it comes: the header first, with its sizes filled in by
// Close (or the destructor), so a run that ends normally leaves a file any player opens.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace desktop {

class WavWriter {
  public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter() { Close(); }

    // False with `error` naming the file and why when it cannot be made.
    bool Open(const std::filesystem::path& file, int rate, int channels, std::string& error);
    // Interleaved samples, whole frames.
    void Append(const std::vector<int16_t>& samples);
    void Close();
    bool open() const { return file_ != nullptr; }

  private:
    void WriteHeader();
    std::FILE* file_ = nullptr;
    int rate_ = 0, channels_ = 0;
    uint32_t dataBytes_ = 0;
};

}  // namespace desktop
