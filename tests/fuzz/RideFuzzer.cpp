// Ride files (a recorded rival's ride): the input's bytes are decoded as they are, and again with
// the header's sample count and checksum made to match what follows, so that mutations reach the
// samples and the count's range rather than stopping at the checksum. A ride that decodes is
// encoded again and must decode to the same samples.
#include <cstdlib>
#include <cstring>

#include "game/riders/RideFile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void RoundTrip(std::span<const uint8_t> bytes) {
    Ride ride;
    std::string error;
    if (!RideFile::Decode(bytes, ride, error)) return;
    std::vector<uint8_t> again = RideFile::Encode(ride);
    Ride back;
    if (!RideFile::Decode(again, back, error) || back.samples.size() != ride.samples.size() ||
        RideFile::Encode(back) != again)
        std::abort();  // what we write we must read
}

void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RoundTrip({data, size});
    if (size < RideFile::kHeaderBytes) return 0;
    std::vector<uint8_t> sealed(data, data + size);
    size_t samples = (size - RideFile::kHeaderBytes) / RideFile::kSampleBytes;
    sealed.resize(RideFile::kHeaderBytes + samples * RideFile::kSampleBytes);
    PutU32(sealed, 12, static_cast<uint32_t>(samples));
    PutU32(sealed, 16, RideFile::Checksum(std::span(sealed).subspan(RideFile::kHeaderBytes)));
    RoundTrip(sealed);
    return 0;
}
