/*
 * Turns the bytes of a WAVE file into float samples. ReadFile loads the whole file into memory and
 * hands it to ReadBytes, which checks the header and then walks the chunks in order: the format
 * chunk gives the channel count and rate that the data chunk needs, and the first data chunk ends
 * the walk. `out` is written only after the checks have passed, so a refused file leaves it as it
 * was.
 */
#include "engine/audio/WavReader.h"

#include <cstring>

#include "engine/core/Limits.h"

namespace engine {

namespace {
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Each byte is widened before its shift: as an int, a top byte of 128 or more shifted by 24 would
// run into the sign bit.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
constexpr uint16_t kPcm = 1;
// An extensible format chunk holds the real format code in the first two bytes of its sub-format
// field, 24 bytes in.
constexpr uint16_t kExtensible = 0xFFFE;
}  // namespace

bool WavReader::ReadBytes(const uint8_t* data, size_t size, WavData& out, std::string& error) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a WAVE file (no RIFF/WAVE header)";
        return false;
    }
    bool haveFormat = false;
    uint16_t channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        uint32_t len = U32(chunk + 4);
        // The loop condition keeps `body` within `size`, so `size - body` below cannot wrap.
        size_t body = pos + 8;
        // A chunk that claims more than the file holds: the file was cut short. The data chunk
        // is the one place where that is common enough to name.
        if (len > size - body) {
            error =
                std::memcmp(chunk, "data", 4) == 0 ? "sample data cut short" : "chunk cut short";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (len < 16) {
                error = "format chunk too short";
                return false;
            }
            uint16_t format = U16(data + body);
            channels = U16(data + body + 2);
            rate = U32(data + body + 4);
            bits = U16(data + body + 14);
            if (format == kExtensible && len >= 26) format = U16(data + body + 24);
            if (format != kPcm) {
                error = "unsupported format " + std::to_string(format) + " (only PCM)";
                return false;
            }
            if (bits != 16) {
                error = "unsupported sample size of " + std::to_string(bits) + " bits (only 16)";
                return false;
            }
            if (channels != 1 && channels != 2) {
                error =
                    "unsupported channel count " + std::to_string(channels) + " (mono or stereo)";
                return false;
            }
            if (rate == 0) {
                error = "sample rate of zero";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "sample data before the format chunk";
                return false;
            }
            // Whole frames only: 10 bytes of stereo give 10 / 4 = 2 frames, and the last 2 bytes
            // are dropped. An accepted format chunk has left `channels` at 1 or 2, so the divisor
            // is not zero.
            size_t frames = len / (2u * channels);
            out.channels = channels;
            out.frequency = static_cast<int>(rate);
            out.samples.resize(frames * channels);
            const uint8_t* s = data + body;
            // -32768 becomes -1 and 32767 just under 1.
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<float>(static_cast<int16_t>(U16(s + 2 * i))) / 32768.f;
            return true;
        }
        // Chunks are padded to an even length.
        pos = body + len + (len & 1u);
    }
    error = haveFormat ? "no sample data" : "no format chunk";
    return false;
}

bool WavReader::ReadFile(const std::filesystem::path& file, WavData& out, std::string& error) {
    std::string bytes;
    if (!limits::ReadRegularFile(file, bytes, error)) return false;
    return ReadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, error);
}

}  // namespace engine
