// How much room the bike's autopilot has on every region of the content (content/levels/regionN/):
// every level raced on every catalogue bike,
// with the autopilot's steering cap at speed as shipped and a little either side of it. One row
// per race: won or not, the race time against the level's star times, crashes and revives, and
// how the race ended (a fall onto a hazard fails the level without a crash).
//
//   autopilot_margins [CAP...]     (a cap of "-" keeps the shipped one; by default 0.5, -, 0.7)
//
// Exits 1 when a race at the shipped settings was not won inside its two-star time.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/tools/levelgen/LevelParser.h"
#include "sdk/bikekit/BikeAutopilot.h"
#include "tests/apps/tools/levelgen/LevelRide.h"

namespace {

constexpr int kCatalogueBikes = 5;

std::string How(const levelgen::RaceOutcome& r) {
    if (!r.started) return "never started";
    if (r.reached) return "reached the end";
    if (r.failed) return "failed: " + r.failText;
    if (r.won && r.destroyed > 0) return std::to_string(r.destroyed) + " cars destroyed";
    if (r.won) return "level completed";
    return "undecided";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace levelgen;
    std::vector<std::string> caps;
    for (int i = 1; i < argc; ++i) caps.emplace_back(argv[i]);
    if (caps.empty()) caps = {"0.5", "-", "0.7"};

    const std::string levels = std::string(DIRTBIKE_CONTENT_DIR) + "/levels";
    std::vector<std::pair<int, RegionDescription>> regions;
    for (int n : RegionNumbers(levels)) {
        RegionDescription region;
        std::vector<std::string> errors;
        if (!ReadRegion(RegionFile(levels, n), region, errors)) {
            for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
            return 2;
        }
        regions.emplace_back(n, std::move(region));
    }
    if (regions.empty()) {
        std::fprintf(stderr, "%s: no regions\n", levels.c_str());
        return 2;
    }
    int shippedMisses = 0;
    std::printf("%-5s %-6s %-5s %-4s %-5s %7s %6s %6s %7s %7s\n", "cap", "region", "level", "bike",
                "won", "time", "3-star", "2-star", "crashes", "revives");
    for (const std::string& cap : caps) {
        const bool shipped = cap == "-";
        float fastSteer = sdk::BikeAutopilot{}.fastSteer;
        if (!shipped) fastSteer = std::strtof(cap.c_str(), nullptr);
        for (const auto& [number, region] : regions)
            for (const LevelDescription& l : region.levels)
                for (int bike = 0; bike < kCatalogueBikes; ++bike) {
                    LevelRide ride(l.number, bike, number);
                    ride.tune = [&](sdk::BikeAutopilot& p) { p.fastSteer = fastSteer; };
                    RaceOutcome r = ride.Race(static_cast<float>(l.twoStarTime) * 3);
                    // The race clock, or the ride's own seconds where the clock does not run.
                    const float time = r.raceTime > 0.f ? r.raceTime : r.rideTime;
                    const bool inTime = r.won && time <= l.twoStarTime;
                    if (shipped && !inTime) ++shippedMisses;
                    std::printf(
                        "%-5.2f %-6d %-5d %-4d %-5s %7.1f %7.1f %6.0f %6.0f %7d %7d  %s%s\n",
                        fastSteer, number, l.number, bike, r.won ? "yes" : "NO", r.raceTime,
                        r.rideTime, l.threeStarTime, l.twoStarTime, r.crashes, r.revives,
                        How(r).c_str(), inTime ? "" : "   <-- miss");
                }
    }
    return shippedMisses > 0 ? 1 : 0;
}
