/*
 * Converts clips to and from 16-bit PCM WAV bytes, with thin file wrappers around both directions.
 * Multi-byte fields are built and read a byte at a time, low byte first, so the result does not
 * depend on the host's byte order. Decoding checks sizes before it reads the bytes they cover, and
 * failures come back as an empty result or false, plus a message if the caller passed a string for
 * it.
 */
#include "apps/tools/clipgen/Wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace clipgen {

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v & 0xff));
    out.push_back(std::uint8_t((v >> 8) & 0xff));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Does no bounds check; the caller must already know that both bytes exist.
std::uint32_t GetU16(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8;
}

std::uint32_t GetU32(std::span<const std::uint8_t> b, std::size_t at) {
    return GetU16(b, at) | GetU16(b, at + 2) << 16;
}

bool TagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

std::optional<WavClip> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const WavClip& clip) {
    const std::uint32_t dataBytes = std::uint32_t(clip.samples.size() * 2);
    const std::uint32_t blockAlign = std::uint32_t(clip.channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(kWavHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 100 mono samples make 200 data bytes, a size
    // of 236 and a file of 244.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, std::uint32_t(clip.channels));
    PutU32(out, std::uint32_t(clip.sampleRate));
    PutU32(out, std::uint32_t(clip.sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // The cast keeps the two's complement bits, so -2 is stored as FE FF.
    for (std::int16_t s : clip.samples) PutU16(out, std::uint16_t(s));
    return out;
}

std::optional<WavClip> DecodeWav(std::span<const std::uint8_t> b, std::string* error) {
    if (b.size() < 12 || !TagIs(b, 0, "RIFF") || !TagIs(b, 8, "WAVE"))
        return Fail(error, "not a RIFF WAVE file");
    // The stored size excludes the first 8 bytes. Anything after this end is ignored.
    const std::size_t riffEnd = std::size_t(GetU32(b, 4)) + 8;
    if (riffEnd > b.size()) return Fail(error, "RIFF size runs past the end of the file");

    WavClip clip;
    bool haveFormat = false;
    std::size_t at = 12;
    // Fewer than 8 leftover bytes cannot hold a chunk header, so they end the scan.
    while (at + 8 <= riffEnd) {
        const std::size_t size = GetU32(b, at + 4);
        const std::size_t body = at + 8;
        // Must come before the field reads below, which rely on the whole body being present.
        if (body + size > riffEnd) return Fail(error, "chunk runs past the end of the file");
        if (TagIs(b, at, "fmt ")) {
            // The fields read here fill 16 bytes; a longer chunk is accepted and its extra bytes
            // are skipped.
            if (size < 16) return Fail(error, "'fmt ' chunk too short");
            const auto format = GetU16(b, body);
            const auto channels = GetU16(b, body + 2);
            const auto rate = GetU32(b, body + 4);
            const auto blockAlign = GetU16(b, body + 12);
            const auto bits = GetU16(b, body + 14);
            if (format != 1 || bits != 16) return Fail(error, "only 16-bit PCM is supported");
            if (channels == 0 || rate == 0 || blockAlign != channels * 2)
                return Fail(error, "inconsistent 'fmt ' chunk");
            clip.channels = int(channels);
            clip.sampleRate = int(rate);
            haveFormat = true;
        } else if (TagIs(b, at, "data")) {
            if (!haveFormat) return Fail(error, "'data' chunk before 'fmt ' chunk");
            // Having seen a valid format guarantees a nonzero channel count, so this cannot divide
            // by zero.
            if (size % std::size_t(clip.channels * 2) != 0)
                return Fail(error, "'data' size is not a whole number of frames");
            clip.samples.resize(size / 2);
            for (std::size_t i = 0; i < clip.samples.size(); ++i)
                clip.samples[i] = std::int16_t(std::uint16_t(GetU16(b, body + 2 * i)));
            // The first 'data' chunk ends decoding; an empty one gives a clip without samples.
            return clip;
        }
        // A 5-byte body advances by 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1);  // chunks are padded to even length
    }
    return Fail(error, haveFormat ? "no 'data' chunk" : "no 'fmt ' chunk");
}

bool WriteWavFile(const std::string& path, const WavClip& clip, std::string* error) {
    const auto bytes = EncodeWav(clip);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    // Closing flushes buffered bytes, so checking afterwards catches a failed open, write or flush
    // at once. A failure midway can leave a partial file, since the old contents were truncated.
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

std::optional<WavClip> ReadWavFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open " + path);
    // The extra parentheses stop this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // Collected locally so the path can be put in front; on success the caller's error string is
    // left untouched.
    std::string why;
    auto clip = DecodeWav(bytes, &why);
    if (!clip) return Fail(error, path + ": " + why);
    return clip;
}

}  // namespace clipgen
