// Recorded rides on disk: a ride comes back as it was written, and every kind of damaged file is
// refused with a message that says what is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "game/riders/RideFile.h"

namespace {

// Builds a ride of n samples whose steer, position, heading and speed limit change with the index,
// so a sample read back from the wrong place shows up as a wrong value.
Ride SampleRide(int n) {
    Ride r;
    r.stepLength = 0.02f;
    for (int i = 0; i < n; ++i) {
        Mechanics m;
        // Starts at full left and rises by 0.01 a sample: the 200 samples of the round trip end
        // near 0.99.
        m.steer = -1.f + 0.01f * static_cast<float>(i);
        m.accel = 0.5f;
        // The differing periods give the two flags every combination: sample 0 has both, 3 the
        // brake alone, 5 the shift alone and 1 neither, so swapped or merged flags are noticed.
        m.brake = i % 3 == 0;
        m.shift = i % 5 == 0;
        m.position = {1.f * static_cast<float>(i), 0.25f, -3.125f * static_cast<float>(i)};
        m.eulerAngle = {2.f, 90.f + static_cast<float>(i), -4.f};
        m.rotation = {0.1f, 0.2f, 0.3f, 0.927f};
        m.bikePowerRecorded = 120.f;
        m.LimitForwardSpeedRecorded = 110.f + static_cast<float>(i);
        m.bikeStiffnessRecorded = 1.3f;
        r.samples.push_back(m);
    }
    return r;
}

// Overwrites four bytes, lowest first: 9 becomes 09 00 00 00. The buffer must already reach past
// at + 3, as nothing here grows it.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutF32(std::vector<uint8_t>& b, size_t at, float f) {
    // The bits are copied, not converted, so a NaN or an infinity reaches the file intact.
    uint32_t v;
    std::memcpy(&v, &f, 4);
    PutU32(b, at, v);
}
// Rewrites the header's checksum to match the samples, so that only the fault under test shows.
void Reseal(std::vector<uint8_t>& b) {
    // The sum sits at byte 16 and covers what follows the header, so damage to a header field
    // needs no resealing.
    PutU32(b, 16, RideFile::Checksum(std::span(b).subspan(RideFile::kHeaderBytes)));
}

}  // namespace

TEST(RideFile, RoundTripKeepsEverySampleBitForBit) {
    Ride in = SampleRide(200);
    std::vector<uint8_t> bytes = RideFile::Encode(in);
    // The size is exactly header plus samples, with no padding or trailer; Decode relies on this
    // to notice missing or extra bytes.
    EXPECT_EQ(bytes.size(), RideFile::kHeaderBytes + 200 * RideFile::kSampleBytes);
    Ride out;
    std::string error;
    ASSERT_TRUE(RideFile::Decode(bytes, out, error)) << error;
    EXPECT_EQ(out.stepLength, in.stepLength);
    ASSERT_EQ(out.samples.size(), in.samples.size());
    for (size_t i = 0; i < in.samples.size(); ++i) {
        const Mechanics &a = in.samples[i], &b = out.samples[i];
        EXPECT_EQ(a.steer, b.steer);
        EXPECT_EQ(a.accel, b.accel);
        EXPECT_EQ(a.brake, b.brake);
        EXPECT_EQ(a.shift, b.shift);
        EXPECT_EQ(a.position.x, b.position.x);
        EXPECT_EQ(a.position.z, b.position.z);
        EXPECT_EQ(a.eulerAngle.y, b.eulerAngle.y);
        EXPECT_EQ(a.rotation.w, b.rotation.w);
        EXPECT_EQ(a.LimitForwardSpeedRecorded, b.LimitForwardSpeedRecorded);
        EXPECT_EQ(a.bikeStiffnessRecorded, b.bikeStiffnessRecorded);
    }
}

// A rival standing still from "Go" would be a free win: a ride is at least a second long, and a
// count of hours is a damaged file. Both ends are refused however well the file is sealed.
TEST(RideFile, SampleCountsOutsideTheRangeAreRefused) {
    // Each limit is tried on both sides: 49 and 50, 90000 and 90001.
    const struct {
        uint32_t samples;
        bool read;
    } cases[] = {{0, false},
                 {1, false},
                 {RideFile::kMinSamples - 1, false},
                 {RideFile::kMinSamples, true},
                 {RideFile::kMaxSamples, true},
                 {RideFile::kMaxSamples + 1, false}};
    for (const auto& c : cases) {
        Ride in;
        in.samples.resize(c.samples);
        Ride out;
        std::string error;
        // Encode writes whatever count it is given, so the refusal has to come from Decode. Here
        // the header's count agrees with the bytes, which leaves the range as the one thing wrong.
        EXPECT_EQ(RideFile::Decode(RideFile::Encode(in), out, error), c.read)
            << c.samples << " samples: " << error;
        if (c.read) continue;
        EXPECT_NE(error.find(std::to_string(c.samples) + " samples, a ride holds 50 to 90000"),
                  std::string::npos)
            << error;
        EXPECT_FALSE(RideFile::Write(::testing::TempDir() + "/short.ride", in, error));
        EXPECT_NE(error.find("short.ride: " + std::to_string(c.samples) + " samples"),
                  std::string::npos)
            << "what cannot be read is not written: " << error;
    }
}

TEST(RideFile, DamagedBytesAreRefusedWithTheReason) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* message;
    };
    const size_t H = RideFile::kHeaderBytes, S = RideFile::kSampleBytes;
    // Each case damages a sound ride of 50 samples in one way, and the expected message shows
    // which check caught it. With the samples cut off, the header still promises 50, hence
    // "truncated" and not a count out of range. The flipped byte is left unsealed on purpose, so
    // the checksum is what refuses it.
    const Case cases[] = {
        {"header cut short", [](auto& b) { b.resize(10); }, "truncated"},
        {"last sample cut short", [](auto& b) { b.resize(b.size() - 7); }, "truncated"},
        {"no samples at all", [H](auto& b) { b.resize(H); }, "truncated"},
        {"not a ride", [](auto& b) { b[0] = 'X'; }, "not a recorded ride"},
        {"future version", [](auto& b) { b[4] = 2; }, "format version 2"},
        {"other sample size", [](auto& b) { b[6] = 60; }, "samples of 60 bytes"},
        {"count below the samples", [](auto& b) { PutU32(b, 12, 9); }, "sample count 9"},
        {"extra bytes", [](auto& b) { b.push_back(0); }, "sample count 50"},
        {"flipped sample byte", [H](auto& b) { b[H + 5] ^= 0x40; }, "wrong checksum"},
        {"nan step length", [nan](auto& b) { PutF32(b, 8, nan); }, "physics step length"},
        {"nan in a sample",
         [H, S, nan](auto& b) {
             // Nine bytes come before the position in a sample, and y lies one float after x, at
             // offset 13.
             PutF32(b, H + 3 * S + 9 + 4, nan);  // sample 3, position.y
             // Without this the checksum would be reported first and the check for finite values
             // would not be reached.
             Reseal(b);
         },
         "sample 3: position.y is not a finite number"},
        {"infinite setting",
         [H, S](auto& b) {
             PutF32(b, H + 7 * S + 57, std::numeric_limits<float>::infinity());
             Reseal(b);
         },
         "sample 7: bikeStiffnessRecorded"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = RideFile::Encode(SampleRide(RideFile::kMinSamples));
        c.damage(bytes);
        // Starts with one sample, a count no case encodes, so the last check sees it if Decode
        // clears or partly fills the ride before refusing.
        Ride out = SampleRide(1);
        std::string error;
        EXPECT_FALSE(RideFile::Decode(bytes, out, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(out.samples.size(), 1u) << c.what << ": a refused file leaves the ride alone";
    }
}

TEST(RideFile, FilesNameThemselvesInErrorsAndWritesReplaceWhole) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("ride_file_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "chase.ride";
    std::string error;
    Ride out;

    EXPECT_FALSE(RideFile::Read(file, out, error));
    EXPECT_NE(error.find("chase.ride: file not found"), std::string::npos) << error;

    // The rides written here hold 60 and then 55 samples, both within the allowed range, so the
    // count read back tells which write is on disk.
    ASSERT_TRUE(RideFile::Write(file, SampleRide(60), error)) << error;
    EXPECT_FALSE(fs::exists(dir / "chase.ride.tmp")) << "the temporary file was moved into place";
    ASSERT_TRUE(RideFile::Read(file, out, error)) << error;
    EXPECT_EQ(out.samples.size(), 60u);

    // A recording killed while writing leaves only the temporary file; the old ride stays.
    {
        // The inner block closes the stream, so the bytes are on disk before the next read.
        std::ofstream half(dir / "chase.ride.tmp", std::ios::binary);
        half << "DBRD";
    }
    ASSERT_TRUE(RideFile::Read(file, out, error)) << error;
    EXPECT_EQ(out.samples.size(), 60u);

    // This write must succeed with the stale temporary file still there. The new ride is shorter
    // than the old one, so a leftover tail would make the size disagree with the count.
    ASSERT_TRUE(RideFile::Write(file, SampleRide(55), error)) << error;
    ASSERT_TRUE(RideFile::Read(file, out, error)) << error;
    EXPECT_EQ(out.samples.size(), 55u);

    // A hand-damaged file is refused with its name.
    {
        // Opening for both in and out keeps the existing contents; out alone would empty the file.
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        // Byte 40 lies beyond the header fields, the last of which ends at byte 20. One byte is
        // replaced and the length stays the same, so the checksum has to find it.
        f.seekp(40);
        f.put('\x7f');
    }
    EXPECT_FALSE(RideFile::Read(file, out, error));
    EXPECT_NE(error.find("chase.ride: wrong checksum"), std::string::npos) << error;

    // Writing where no file can go says so and names the file.
    EXPECT_FALSE(
        RideFile::Write(dir / "missing" / "x.ride", SampleRide(RideFile::kMinSamples), error));
    // The ride has an allowed number of samples, so the refusal comes from the folder that was not
    // created.
    EXPECT_NE(error.find("x.ride"), std::string::npos) << error;
    fs::remove_all(dir);
}
