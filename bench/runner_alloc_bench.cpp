// Heap allocations per frame in the steady state of the real game loop: the headless runner
// playing a script, with the scene manager, the test track and the autopilot riding the bike.
// Counted around every frame by the runner's own frame presenter (the hook the window uses), from
// five seconds into the ride on, over the ride to the ramp and over a ride six times as long.
// Goal: 0 per frame, and the program exits non-zero when a ride allocates in its steady state (or
// did not ride). The baseline is the same loop's count over its first frames (the scene being
// built, Bullet's contact arrays reserved for it), which shows the counter does count.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "apps/dirtbike/Runner.h"
#include "bench/CountedRace.h"

namespace {

constexpr long long kSettle = 60 * 6;  // 0.5 s before the autopilot, then 5.5 s of riding

void AutopilotRideAllocations(benchmark::State& state) {
    long long frame = 0, steadyFrames = 0, steadyAllocs = 0, loadAllocs = 0, last = 0;
    for (auto _ : state) {
        dirtbike::FramePresenter presenter;
        presenter.beforeFrame = [&] {
            last = Allocations();
            return true;
        };
        presenter.frameLength = [] { return 1.f / 60.f; };
        presenter.afterFrame = [&] {
            long long made = Allocations() - last;
            if (++frame <= kSettle) {
                if (frame <= 2) loadAllocs += made;
                return;
            }
            steadyAllocs += made;
            ++steadyFrames;
        };
        dirtbike::RunOptions options;
        options.scenario = "autopilot-ride";
        // The expectation proves the ride happened (the autopilot gets past the ramp in 20 s).
        options.scenarioText = "start TestTrack\nwait 0.5\nautopilot on\nwait " +
                               std::to_string(state.range(0)) +
                               "\nexpect BikeControl.myRigidbody.position()[2] > 420\n";
        options.contentDir = DIRTBIKE_CONTENT_DIR;
        // A folder of its own, as the suite may run it beside another checkout's.
        const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                           ("dirtbike-alloc-bench-" + std::to_string(::getpid()));
        options.dataDir = data;
        options.presenter = &presenter;
        dirtbike::RunResult r = dirtbike::RunHeadless(options);
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        if (r.exitCode != dirtbike::kExitPassed) {
            counted_race::NoteFailed();
            state.SkipWithError(r.diagnostics.c_str());
        } else if (steadyAllocs != 0) {
            counted_race::NoteFailed();
            state.SkipWithError(("the ride allocated " + std::to_string(steadyAllocs) +
                                 " times in its steady state")
                                    .c_str());
        }
    }
    state.counters["allocs_per_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : -1;
    state.counters["steady_allocs"] = static_cast<double>(steadyAllocs);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["baseline_load_allocs"] = static_cast<double>(loadAllocs);
}
// Seconds of riding after the autopilot is engaged.
BENCHMARK(AutopilotRideAllocations)
    ->Arg(20)
    ->Arg(120)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return counted_race::RunBenchmarks(argc, argv);
}
