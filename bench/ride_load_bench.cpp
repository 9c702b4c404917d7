// Cost of loading a recorded ride against the least it could cost: reading the same bytes raw.
// A 90 s ride (4,500 samples at 50 steps a second) is read, checked (checksum, every sample
// finite) and decoded. Reported as `load_over_raw` and `load_ms_per_10k_samples` in one run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/riders/RideFile.h"

namespace {

constexpr int kSamples = 4500;

// Owns a temporary file: written on construction, removed on destruction. An empty path marks a
// failed write, and LoadOverRaw checks for it before timing.
struct RideOnDisk {
    std::filesystem::path path;
    RideOnDisk() {
        Ride ride;
        for (int i = 0; i < kSamples; ++i) {
            Mechanics m;
            // A sawtooth of 200 samples: i = 0 gives -1, i = 100 gives 0, i = 199 gives 0.99, then
            // i = 200 is back at -1.
            m.steer = static_cast<float>(i % 200) / 100.f - 1.f;
            m.accel = 1.f;
            m.position = {0.1f * static_cast<float>(i), 0.5f, 2.f * static_cast<float>(i)};
            m.rotation = {0.f, 0.38f, 0.f, 0.925f};
            m.LimitForwardSpeedRecorded = 110.f;
            m.bikeStiffnessRecorded = 1.3f;
            ride.samples.push_back(m);
        }
        // The process id keeps benchmarks running at the same time from overwriting or removing
        // each other's file.
        path = std::filesystem::temp_directory_path() /
               ("dirtbike-ride-bench-" + std::to_string(getpid()) + ".ride");
        std::string error;
        if (!RideFile::Write(path, ride, error)) path.clear();
    }
    ~RideOnDisk() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove(path, ec);
    }
};
// The first call writes the file, before the timed loop starts; it is removed when the program
// exits.
RideOnDisk& File() {
    static RideOnDisk f;
    return f;
}

std::vector<uint8_t> ReadRaw(const std::filesystem::path& p) {
    // Opened at the end so that tellg gives the size; the seek back to 0 must come before the
    // read.
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Both in one loop, alternating, so the ratio compares like with like.
void LoadOverRaw(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    if (File().path.empty()) {
        state.SkipWithError("the ride file could not be written");
        return;
    }
    double raw = 0, load = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::vector<uint8_t> bytes = ReadRaw(File().path);
        benchmark::DoNotOptimize(bytes.data());
        auto t1 = Clock::now();
        Ride ride;
        std::string error;
        // The load's time includes this sample count check, but not freeing either buffer, which
        // happens after t2.
        if (!RideFile::Read(File().path, ride, error) || ride.samples.size() != kSamples) {
            state.SkipWithError("the ride did not load");
            break;
        }
        benchmark::DoNotOptimize(ride.samples.data());
        auto t2 = Clock::now();
        raw += std::chrono::duration<double>(t1 - t0).count();
        load += std::chrono::duration<double>(t2 - t1).count();
    }
    if (raw > 0 && state.iterations() > 0) {
        double n = static_cast<double>(state.iterations());
        state.counters["load_over_raw"] = load / raw;
        state.counters["raw_ms"] = raw * 1e3 / n;
        // Scaled from one ride to 10,000 samples: a 0.9 ms load reports 0.9 * 10000 / 4500 = 2 ms.
        state.counters["load_ms_per_10k_samples"] = load * 1e3 / n * 10000.0 / kSamples;
    }
}
BENCHMARK(LoadOverRaw)->Unit(benchmark::kMicrosecond);

}  // namespace
