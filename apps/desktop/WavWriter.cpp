/*
 * Streams 16-bit samples behind a 44-byte RIFF header. Open writes that header with a data size of
 * zero, Append adds samples and counts their bytes, and Close rewinds and writes the header again
 * with the final count. Both passes emit the same number of bytes, so the second overlays the
 * first exactly.
 */
#include "apps/desktop/WavWriter.h"

#include <cerrno>
#include <cstring>

namespace desktop {
namespace {

// Lowest byte first whatever the host's order, as RIFF requires: 0x01020304 goes out as 04 03 02
// 01.
void Put32(std::FILE* f, uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void Put16(std::FILE* f, uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

}  // namespace

bool WavWriter::Open(const std::filesystem::path& file, int rate, int channels,
                     std::string& error) {
    // A file still open is finished first, while rate_ and channels_ still describe it.
    Close();
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) {
        error = "cannot write the sound to " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    rate_ = rate;
    channels_ = channels;
    dataBytes_ = 0;
    WriteHeader();
    return true;
}

void WavWriter::WriteHeader() {
    std::fwrite("RIFF", 1, 4, file_);
    // The 8 bytes before "WAVE" are not counted: 44 - 8 = 36.
    Put32(file_, 36 + dataBytes_);
    std::fwrite("WAVEfmt ", 1, 8, file_);
    Put32(file_, 16);
    Put16(file_, 1);  // PCM
    Put16(file_, static_cast<uint16_t>(channels_));
    Put32(file_, static_cast<uint32_t>(rate_));
    Put32(file_, static_cast<uint32_t>(rate_ * channels_ * 2));
    Put16(file_, static_cast<uint16_t>(channels_ * 2));
    Put16(file_, 16);
    std::fwrite("data", 1, 4, file_);
    Put32(file_, dataBytes_);
}

void WavWriter::Append(const std::vector<int16_t>& samples) {
    if (!file_) return;
    for (int16_t s : samples) Put16(file_, static_cast<uint16_t>(s));
    dataBytes_ += static_cast<uint32_t>(samples.size() * 2);
}

void WavWriter::Close() {
    if (!file_) return;
    std::fseek(file_, 0, SEEK_SET);
    WriteHeader();
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace desktop
