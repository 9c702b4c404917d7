// Ride files (a recorded rival's ride): the input's bytes are decoded; a ride that decodes is
// encoded again and must decode to the same number of samples.
#include <cstdlib>

#include "game/riders/RideFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Ride ride;
    std::string error;
    if (!RideFile::Decode({data, size}, ride, error)) return 0;
    std::vector<uint8_t> again = RideFile::Encode(ride);
    Ride back;
    if (!RideFile::Decode(again, back, error) || back.samples.size() != ride.samples.size())
        std::abort();  // what we write we must read
    return 0;
}
