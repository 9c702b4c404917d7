/*
 * Builds WAV files byte by byte, so a test decides each sample and each fault, and checks what the
 * reader, the clip loader and the "clip" asset scheme make of them. The helpers nest: format and
 * sample bodies go into chunks, and chunks into a RIFF wrapper. The bytes then go straight to the
 * reader or into a scratch folder set as the content root. That root and the clip cache outlive a
 * single test, so tests that change the root put the old one back and clear the cache.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Asset.h"
#include "engine/platform/Debug.h"
#include "engine/scene/Content.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

// Low byte first, as RIFF wants, whatever the host's own order: 8000 (0x1F40) becomes 40 1F.
void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, static_cast<uint16_t>(v & 0xffff));
    Put16(s, static_cast<uint16_t>(v >> 16));
}
// The id goes in as it stands, so it must be four characters, hence the space in "fmt ". The size
// leaves out the padding byte: "abc" is stored with size 3 but takes 12 bytes with its header.
void Chunk(std::string& s, const char* id, const std::string& body) {
    s += id;
    Put32(s, static_cast<uint32_t>(body.size()));
    s += body;
    if (body.size() & 1) s += '\0';
}
// The byte rate and the frame size are derived, so they agree with the rest: 8000 Hz, 2 channels
// and 16 bits give 32000 bytes a second and 4 bytes a frame.
std::string Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
    std::string f;
    Put16(f, format);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * channels * bits / 8);
    Put16(f, static_cast<uint16_t>(channels * bits / 8));
    Put16(f, bits);
    return f;
}
std::string Pcm(const std::vector<int16_t>& v) {
    std::string d;
    for (int16_t x : v) Put16(d, static_cast<uint16_t>(x));
    return d;
}
// The size counts "WAVE" and the chunks, not the eight bytes of "RIFF" and the size itself.
std::string Riff(const std::string& chunks) {
    std::string s = "RIFF";
    Put32(s, static_cast<uint32_t>(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

}  // namespace

TEST(WavReader, ReadsStereoSixteenBitPastOtherChunks) {
    ScratchDir dir;
    // An odd-sized chunk before the samples checks the padding rule.
    std::string bytes = Riff([] {
        std::string c;
        Chunk(c, "fmt ", Format(1, 2, 8000, 16));
        Chunk(c, "LIST", "abc");
        Chunk(c, "data", Pcm({-32768, 16384, 0, 32767, 8192, -8192}));
        return c;
    }());
    dir.Write("clips/s.wav", bytes);
    WavData wav;
    std::string error;
    ASSERT_TRUE(WavReader::ReadFile(dir.Path() / "clips/s.wav", wav, error)) << error;
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.frequency, 8000);
    ASSERT_EQ(wav.samples.size(), 6u);
    // Samples are scaled by 1/32768, so -32768 is exactly -1 and 16384 exactly 0.5, while 32767
    // falls just short of 1 and needs the looser check.
    EXPECT_FLOAT_EQ(wav.samples[0], -1.f);
    EXPECT_FLOAT_EQ(wav.samples[1], 0.5f);
    EXPECT_FLOAT_EQ(wav.samples[2], 0.f);
    EXPECT_NEAR(wav.samples[3], 1.f, 1e-4);
    EXPECT_FLOAT_EQ(wav.samples[4], 0.25f);
}

TEST(WavReader, RefusesWhatItCannotPlay) {
    std::string data;
    Chunk(data, "data", Pcm({1, 2, 3, 4}));
    std::string fmt16;
    Chunk(fmt16, "fmt ", Format(1, 1, 44100, 16));
    std::string cut = Riff(fmt16 + data);
    // The data chunk still announces 8 bytes, but only 5 are left.
    cut.resize(cut.size() - 3);
    // The files with a bad format hold no data chunk either, so the format fault must be the one
    // reported.
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"text", "hello, this is not audio", "not a WAVE file"},
        {"8-bit",
         [] {
             std::string c;
             Chunk(c, "fmt ", Format(1, 1, 8000, 8));
             return Riff(c);
         }(),
         "8 bits"},
        {"float",
         [] {
             std::string c;
             Chunk(c, "fmt ", Format(3, 1, 8000, 32));
             return Riff(c);
         }(),
         "only PCM"},
        {"six channels",
         [] {
             std::string c;
             Chunk(c, "fmt ", Format(1, 6, 8000, 16));
             return Riff(c);
         }(),
         "channel count 6"},
        {"no samples", Riff(fmt16), "no sample data"},
        {"samples first", Riff(data + fmt16), "before the format"},
        {"cut short", cut, "cut short"},
    };
    for (const auto& c : cases) {
        WavData wav;
        std::string error;
        EXPECT_FALSE(WavReader::ReadBytes(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                          c.bytes.size(), wav, error))
            << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << " -> " << error;
    }
}

TEST(AudioClip, LoadsByNameOnceAndThroughTheClipScheme) {
    ScratchDir dir;
    std::string c;
    Chunk(c, "fmt ", Format(1, 1, 1000, 16));
    // 1500 samples at 1000 Hz make the 1.5 s expected below.
    Chunk(c, "data", Pcm(std::vector<int16_t>(1500, 100)));
    dir.Write("clips/beep.wav", Riff(c));
    std::filesystem::path old = Content::Root();
    Content::SetRoot(dir.Path());

    std::string error;
    auto clip = AudioClip::Load("beep", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "beep");
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    EXPECT_EQ(clip->sampleCount(), 1500);
    EXPECT_EQ(AudioClip::Load("beep", error), clip) << "shared, not read again";

    auto viaScheme = AssetSchemes::Resolve("clip", "beep", TypeOf<AudioClip>(), error);
    EXPECT_EQ(viaScheme, clip);

    EXPECT_FALSE(AudioClip::Load("nope", error));
    EXPECT_NE(error.find("no clip \"nope\""), std::string::npos) << error;
    EXPECT_NE(error.find("clips/nope.wav"), std::string::npos) << error;
    EXPECT_FALSE(AudioClip::Load("../beep", error));
    EXPECT_NE(error.find("bad clip name"), std::string::npos) << error;
    // The right first four bytes, but nothing after them.
    dir.Write("clips/broken.wav", "RIFF");
    EXPECT_FALSE(AudioClip::Load("broken", error));
    EXPECT_NE(error.find("not a WAVE file"), std::string::npos) << error;

    // Named in a scene or a script, a missing or damaged file is one line and a silent clip; a
    // malformed name stays the content's error.
    struct Case {
        const char* name;
        const char* line;
    } cases[] = {{"nope", "clips/nope.wav does not exist; it plays as silence"},
                 {"broken", "clips/broken.wav: not a WAVE file"}};
    for (const Case& c : cases) {
        // Emptied for each case, so the count of one below covers both resolves of this name
        // alone.
        Debug::Clear();
        std::string none;
        auto silent = AssetSchemes::Resolve("clip", c.name, TypeOf<AudioClip>(), none);
        ASSERT_TRUE(silent) << c.name << ": " << none;
        EXPECT_TRUE(none.empty()) << none;
        EXPECT_EQ(std::dynamic_pointer_cast<AudioClip>(silent)->length(), 0.f);
        EXPECT_EQ(AssetSchemes::Resolve("clip", c.name, TypeOf<AudioClip>(), none), silent);
        EXPECT_EQ(Debug::Count(), 1u) << "said once";
        EXPECT_TRUE(Debug::Contains(c.line)) << c.name;
    }
    EXPECT_FALSE(AssetSchemes::Resolve("clip", "../beep", TypeOf<AudioClip>(), error));
    EXPECT_NE(error.find("bad clip name"), std::string::npos) << error;

    Content::SetRoot(old);
    // Clips read from the scratch folder must not stay cached for later tests.
    AudioClip::ClearCache();
}

TEST(AudioClip, StereoClipsOfferAMonoMix) {
    // Samples are interleaved, so these four are two frames, (1, 0) and (-0.5, 0.5), lasting 1 s
    // at 2 Hz. The mono mix averages each frame to 0.5 and 0.
    auto clip = AudioClip::Create("st", {1.f, 0.f, -0.5f, 0.5f}, 2, 2);
    EXPECT_EQ(clip->sampleCount(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 1.f);
    EXPECT_EQ(clip->monoSamples(), (std::vector<float>{0.5f, 0.f}));
}

// Every clip the game ships decodes, and agrees with its index.
TEST(AudioClip, ShippedClipsMatchTheirIndex) {
    std::ifstream in(std::filesystem::path(DIRTBIKE_CONTENT_DIR) / "clips" / "clips.json");
    ASSERT_TRUE(in) << "content/clips/clips.json";
    Json index = Json::parse(in);
    // Without this check a missing list would pass unnoticed: indexing the absent key yields null,
    // and the loop would run zero times.
    ASSERT_TRUE(index.contains("clips"));
    std::filesystem::path old = Content::Root();
    Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    for (const auto& entry : index["clips"]) {
        std::string name = entry.at("name").get<std::string>();
        std::string error;
        auto clip = AudioClip::Load(name, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->sampleCount(), entry.at("samples").get<int>()) << name;
        EXPECT_EQ(clip->frequency, entry.at("sampleRate").get<int>()) << name;
        EXPECT_NEAR(clip->length(), entry.at("length").get<double>(), 1e-3) << name;
    }
    Content::SetRoot(old);
    AudioClip::ClearCache();
}
