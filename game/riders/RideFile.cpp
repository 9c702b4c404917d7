/*
 * Turns rides into bytes and back, and moves those bytes to and from disk. Writing checks the
 * sample count, encodes header and samples, and renames a finished temporary file into place.
 * Reading loads the whole file and then tests the header, the size, the count, the checksum and
 * each sample's numbers, in that order. The byte writer and reader at the top have to agree on
 * field order and width, since nothing in the stream marks where a field begins.
 */
#include "game/riders/RideFile.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Limits.h"
#include "engine/scene/Content.h"

namespace {

constexpr char kMagic[4] = {'D', 'B', 'R', 'D'};

// Splits numbers by shifting, low byte first, so the output is the same whatever the host's byte
// order. It appends to the caller's vector, which must outlive it.
class Writer {
  public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    void U8(uint8_t v) { out_.push_back(v); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    void Vec(const engine::Vector3& v) {
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }

  private:
    std::vector<uint8_t>& out_;
};

// Does no bounds checks: whoever creates one must first make sure that the bytes it will read are
// there. Decode does so by testing the header size and then the body size.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> in) : in_(in) {}
    uint8_t U8() { return in_[at_++]; }
    uint16_t U16() {
        // The low byte is read in a statement of its own because the operands of | have no fixed
        // evaluation order, and a swap would exchange the two bytes.
        uint16_t lo = U8();
        return static_cast<uint16_t>(lo | (U8() << 8));
    }
    uint32_t U32() {
        uint32_t v;
        // Copied rather than read through a cast pointer: samples are 61 bytes long, so most words
        // in the file are not aligned to four bytes.
        std::memcpy(&v, in_.data() + at_, 4);
        at_ += 4;
        if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
        return v;
    }
    float F32() { return std::bit_cast<float>(U32()); }
    engine::Vector3 Vec() {
        float x = F32(), y = F32();
        // Braces evaluate their elements from left to right, so z is read after x and y. Ordinary
        // call parentheses would not promise that.
        return {x, y, F32()};
    }

  private:
    std::span<const uint8_t> in_;
    size_t at_ = 0;
};

// The order here is the file format and must match DecodeSample. The sizes add up to kSampleBytes:
// two floats, one flag byte and thirteen floats make 8 + 1 + 52 = 61. A new field changes that
// sum, and with it the format version.
void EncodeSample(Writer& w, const Mechanics& m) {
    w.F32(m.steer);
    w.F32(m.accel);
    // Brake alone gives 1, shift alone 2, both together 3.
    w.U8(static_cast<uint8_t>((m.brake ? 1 : 0) | (m.shift ? 2 : 0)));
    w.Vec(m.position);
    w.Vec(m.eulerAngle);
    w.F32(m.rotation.x);
    w.F32(m.rotation.y);
    w.F32(m.rotation.z);
    w.F32(m.rotation.w);
    w.F32(m.bikePowerRecorded);
    w.F32(m.LimitForwardSpeedRecorded);
    w.F32(m.bikeStiffnessRecorded);
}

Mechanics DecodeSample(Reader& r) {
    Mechanics m;
    m.steer = r.F32();
    m.accel = r.F32();
    uint8_t flags = r.U8();
    // Each flag is tested by its own bit, so the six unused bits are ignored.
    m.brake = (flags & 1) != 0;
    m.shift = (flags & 2) != 0;
    m.position = r.Vec();
    m.eulerAngle = r.Vec();
    float x = r.F32(), y = r.F32(), z = r.F32();
    m.rotation = {x, y, z, r.F32()};
    m.bikePowerRecorded = r.F32();
    m.LimitForwardSpeedRecorded = r.F32();
    m.bikeStiffnessRecorded = r.F32();
    return m;
}

// The name of the first field of `m` that is not a finite number, or null.
const char* NonFinite(const Mechanics& m) {
    struct Named {
        const char* name;
        float value;
    };
    // The order of this list decides which name is reported when several values are bad. A float
    // added to the sample has to be added here too, or it goes unchecked.
    const Named fields[] = {{"steer", m.steer},
                            {"accel", m.accel},
                            {"position.x", m.position.x},
                            {"position.y", m.position.y},
                            {"position.z", m.position.z},
                            {"eulerAngle.x", m.eulerAngle.x},
                            {"eulerAngle.y", m.eulerAngle.y},
                            {"eulerAngle.z", m.eulerAngle.z},
                            {"rotation.x", m.rotation.x},
                            {"rotation.y", m.rotation.y},
                            {"rotation.z", m.rotation.z},
                            {"rotation.w", m.rotation.w},
                            {"bikePowerRecorded", m.bikePowerRecorded},
                            {"LimitForwardSpeedRecorded", m.LimitForwardSpeedRecorded},
                            {"bikeStiffnessRecorded", m.bikeStiffnessRecorded}};
    for (const Named& f : fields)
        if (!std::isfinite(f.value)) return f.name;
    return nullptr;
}

// Empty when a ride of `count` samples lies within the range a ride may hold.
std::string CountOutOfRange(size_t count) {
    // Both ends are allowed: 50 samples pass and 49 do not. Read and write share this test, so a
    // ride refused by one for its length is refused by the other.
    if (count >= RideFile::kMinSamples && count <= RideFile::kMaxSamples) return {};
    return std::to_string(count) + " samples, a ride holds " +
           std::to_string(RideFile::kMinSamples) + " to " + std::to_string(RideFile::kMaxSamples) +
           " (one second to half an hour of riding)";
}

std::string Hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", v);
    return buf;
}

}  // namespace

uint32_t RideFile::Checksum(std::span<const uint8_t> bytes) {
    // FNV-1a with 64-bit state, taken eight bytes at a time (little-endian words) and the tail
    // byte by byte, folded to 32 bits: a byte at a time was most of a ride's load time.
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t h = 14695981039346656037ull;
    size_t i = 0;
    // Written as i + 8 <= size so that a short input cannot wrap around, as size - 8 would. The
    // smallest ride, 50 samples or 3050 bytes, takes 381 words here and leaves 2 bytes for the
    // loop below.
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        // Words count as little-endian on every host, otherwise the same file would give another
        // sum on a big-endian machine.
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        h = (h ^ word) * kPrime;
    }
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * kPrime;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

// Does not check the sample count; Write does that before calling it.
std::vector<uint8_t> RideFile::Encode(const Ride& ride) {
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + ride.samples.size() * kSampleBytes);
    Writer w(out);
    for (char c : kMagic) w.U8(static_cast<uint8_t>(c));
    w.U16(kVersion);
    w.U16(static_cast<uint16_t>(kSampleBytes));
    w.F32(ride.stepLength);
    w.U32(static_cast<uint32_t>(ride.samples.size()));
    // Magic, version, sample size, step length and count take 4 + 2 + 2 + 4 + 4 = 16 bytes, so
    // this field starts at byte 16, where the sum is patched in.
    w.U32(0);  // checksum, filled in below
    w.U32(0);
    for (const Mechanics& m : ride.samples) EncodeSample(w, m);
    // Has to run after the last sample is appended. The sum covers the bytes after the header
    // only, so patching the header does not change it.
    uint32_t sum = Checksum(std::span(out).subspan(kHeaderBytes));
    for (int i = 0; i < 4; ++i) out[16 + i] = static_cast<uint8_t>(sum >> (8 * i));
    return out;
}

bool RideFile::Decode(std::span<const uint8_t> bytes, Ride& out, std::string& error) {
    if (bytes.size() < kHeaderBytes) {
        error = "truncated: " + std::to_string(bytes.size()) + " bytes, shorter than the " +
                std::to_string(kHeaderBytes) + "-byte header";
        return false;
    }
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) {
        error = "not a recorded ride (it does not start with \"DBRD\")";
        return false;
    }
    // Starts behind the magic. The declarations below read in file order, so they must not be
    // rearranged; the reserved word is not read.
    Reader r(bytes.subspan(4));
    uint16_t version = r.U16(), sampleBytes = r.U16();
    float step = r.F32();
    uint32_t count = r.U32(), checksum = r.U32();
    if (version > kVersion || version == 0) {
        error = "format version " + std::to_string(version) + " is not one this build reads (it " +
                "reads version " + std::to_string(kVersion) + "); record the ride again";
        return false;
    }
    if (sampleBytes != kSampleBytes) {
        error = "samples of " + std::to_string(sampleBytes) + " bytes, version 1 has " +
                std::to_string(kSampleBytes);
        return false;
    }
    if (!std::isfinite(step) || step <= 0.f) {
        error = "physics step length " + std::to_string(step) + " is not a positive number";
        return false;
    }
    std::span<const uint8_t> body = bytes.subspan(kHeaderBytes);
    // Multiplied in 64 bits because the count comes from the file: the largest 32-bit count times
    // 61 would not fit in 32 bits, and a wrapped product could match a short body.
    uint64_t wanted = static_cast<uint64_t>(count) * kSampleBytes;
    if (body.size() < wanted) {
        error = "truncated: the header promises " + std::to_string(count) + " samples (" +
                std::to_string(wanted) + " bytes), the file holds " + std::to_string(body.size()) +
                " bytes of samples";
        return false;
    }
    // Only a body that is too long gets here. With a count of 50 and 3060 bytes, the message says
    // 50 whole samples and 10 bytes over.
    if (body.size() != wanted) {
        error = "sample count " + std::to_string(count) + " in the header does not match the " +
                std::to_string(body.size()) + " bytes of samples (" +
                std::to_string(body.size() / kSampleBytes) + " whole samples and " +
                std::to_string(body.size() % kSampleBytes) + " bytes over)";
        return false;
    }
    // Comes before the reserve below, which therefore never asks for more than kMaxSamples. A
    // count of 0 with an empty body passes the size tests and is refused here.
    if (std::string bad = CountOutOfRange(count); !bad.empty()) {
        error = bad;
        return false;
    }
    uint32_t actual = Checksum(body);
    if (actual != checksum) {
        error = "wrong checksum: the header says " + Hex(checksum) + ", the samples give " +
                Hex(actual) + " (the file was changed or damaged)";
        return false;
    }
    Ride ride;
    ride.stepLength = step;
    ride.samples.reserve(count);
    Reader samples(body);
    for (uint32_t i = 0; i < count; ++i) {
        Mechanics m = DecodeSample(samples);
        // A matching checksum shows only that the bytes are those that were summed; a NaN encoded
        // into the file would pass it.
        if (const char* bad = NonFinite(m)) {
            error = "sample " + std::to_string(i) + ": " + bad + " is not a finite number";
            return false;
        }
        ride.samples.push_back(m);
    }
    // The caller's ride is assigned here and nowhere earlier, so a refused file leaves it
    // untouched.
    out = std::move(ride);
    return true;
}

bool RideFile::Read(const std::filesystem::path& file, Ride& out, std::string& error) {
    const std::string shown = engine::Content::Display(file);
    std::string bytes;
    // Decode runs only if the file could be read. Either one leaves its reason in error, and the
    // file name is put in front once.
    if (!engine::limits::ReadRegularFile(file, bytes, error) ||
        !Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, out, error)) {
        error = shown + ": " + error;
        return false;
    }
    return true;
}

bool RideFile::Write(const std::filesystem::path& file, const Ride& ride, std::string& error) {
    const std::string shown = engine::Content::Display(file);
    if (std::string count = CountOutOfRange(ride.samples.size()); !count.empty()) {
        error = shown + ": " + count;
        return false;
    }
    std::filesystem::path temp = file;
    // Appended to the full name, so NAME.ride becomes NAME.ride.tmp in the same directory, which
    // keeps the rename within one file system.
    temp += ".tmp";
    std::vector<uint8_t> bytes = Encode(ride);
    {
        // The stream lives in a block of its own so that it is closed before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = shown + ": cannot create " + engine::Content::Display(temp);
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Pushes out buffered bytes, so that a write failing this late, on a full disk for
        // example, shows in the stream's state while the old file is still in place.
        out.flush();
        if (!out) {
            error = shown + ": writing " + engine::Content::Display(temp) + " failed";
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = shown + ": cannot move " + engine::Content::Display(temp) + " into place (" +
                ec.message() + ")";
        // Reusing ec is fine here because the message already holds the rename's reason. A failed
        // removal goes unreported.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}
