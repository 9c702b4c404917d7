/*
 * Checks the WAV encoder and decoder against each other and against fixed byte offsets. The tests
 * start from one small mono clip. The header test reads the encoded bytes directly, because a
 * mistake made the same way in both directions would cancel out in the round trip. The later tests
 * alter encoded bytes before decoding them, and so depend on the header layout that the first test
 * pins down.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/tools/clipgen/Wav.h"

namespace clipgen {
namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Only the top byte is cast before its shift: bytes promote to int, and 0x80 or more shifted
    // by 24 would not fit a signed one.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint16_t(b[at] | b[at + 1] << 8);
}
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

WavClip SmallClip() {
    WavClip c;
    c.sampleRate = 22050;
    // Both ends of the 16-bit range and the values around zero, so a lost sign or a clamp shows.
    // Eight mono samples make 16 data bytes.
    c.samples = {0, 1, -1, 32767, -32767, -32768, 1234, -4321};
    return c;
}

TEST(ClipgenWav, WritesTheCanonical44ByteHeader) {
    const auto bytes = EncodeWav(SmallClip());
    ASSERT_EQ(bytes.size(), kWavHeaderBytes + 16);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    // The RIFF size leaves out its own tag and size field: 60 - 8 = 52.
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(U32(bytes, 16), 16u);
    EXPECT_EQ(U16(bytes, 20), 1);  // PCM
    EXPECT_EQ(U16(bytes, 22), 1);  // mono
    EXPECT_EQ(U32(bytes, 24), 22050u);
    EXPECT_EQ(U32(bytes, 28), 44100u);  // byte rate
    EXPECT_EQ(U16(bytes, 32), 2);       // block align
    EXPECT_EQ(U16(bytes, 34), 16);      // bits
    EXPECT_EQ(Tag(bytes, 36), "data");
    EXPECT_EQ(U32(bytes, 40), 16u);
    EXPECT_EQ(U16(bytes, 44 + 2 * 3), 0x7fff);  // little-endian samples
    EXPECT_EQ(U16(bytes, 44 + 2 * 5), 0x8000);
}

TEST(ClipgenWav, RoundTripsSamplesExactly) {
    const WavClip in = SmallClip();
    std::string error;
    const auto out = DecodeWav(EncodeWav(in), &error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->sampleRate, in.sampleRate);
    EXPECT_EQ(out->channels, 1);
    EXPECT_EQ(out->samples, in.samples);
}

TEST(ClipgenWav, SkipsUnknownChunksBeforeData) {
    auto bytes = EncodeWav(SmallClip());
    // Insert an odd-sized 'LIST' chunk (padded to even length) between 'fmt ' and 'data'.
    const std::vector<std::uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // The declared size 3 excludes the pad byte. A decoder stepping over 8 + 3 bytes instead of 8
    // + 4 would land one byte before 'data'.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    const std::uint32_t riff = U32(bytes, 4) + std::uint32_t(list.size());
    std::memcpy(bytes.data() + 4, &riff, 4);  // the build machines are little-endian
    std::string error;
    const auto out = DecodeWav(bytes, &error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->samples, SmallClip().samples);
}

TEST(ClipgenWav, RejectsMalformedFiles) {
    const auto good = EncodeWav(SmallClip());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto with = [&](std::size_t at, std::vector<std::uint8_t> patch) {
        auto b = good;
        std::copy(patch.begin(), patch.end(), b.begin() + at);
        return b;
    };
    auto truncated = good;
    // The data chunk still declares 16 bytes, but only 13 remain.
    truncated.resize(good.size() - 3);
    const std::vector<Case> cases{
        {"empty", {}},
        {"not RIFF", with(0, {'R', 'I', 'F', 'X'})},
        {"not WAVE", with(8, {'A', 'V', 'I', ' '})},
        {"cut short", truncated},
        {"8-bit samples", with(34, {8, 0})},
        {"compressed format", with(20, {3, 0})},
        {"no data chunk", with(36, {'j', 'u', 'n', 'k'})},
        {"data size not whole frames", with(40, {15, 0, 0, 0})},
        {"zero channels", with(22, {0, 0})},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so an earlier message cannot pass for this one.
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace clipgen
