// Appending 100,000 analytics events to the profile's event log, each in the operating system's
// hands before the call returns, against writing the very same lines through a plain buffered
// std::ofstream that flushes only at the end (the least a log of these lines could cost).
// Counters: events_per_s for each, and ratio = our rate / the buffered rate in this run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "sdk/analytics/AnalyticsLog.h"
#include "sdk/analytics/DesignEvents.h"
#include "sdk/analytics/EventLogFile.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kEvents = 100000;

// Names shaped like the game's vocabulary.
std::vector<std::string> Names() {
    const char* stems[] = {"Garage:Bike:UnlockClk:",     "GamePlay:LevelFailed:Level_",
                           "Success:Next:Clk:Gun:Used:", "UI:MainMenu:Opened",
                           "Failed:HomeClk:Level_:",     "Region:1:Level:Start_"};
    std::vector<std::string> out;
    for (int i = 0; i < kEvents; ++i) out.push_back(stems[i % 6] + std::to_string(i % 40));
    return out;
}

struct Scratch {
    fs::path dir;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "dirtbike-bench-XXXXXX");
        dir = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The game's path: DesignEvents -> AnalyticsLog (kept in memory and appended to the file).
double LogThroughSdk(const std::vector<std::string>& names, const fs::path& file) {
    fs::remove(file);
    sdk::AnalyticsLog::Reset();
    sdk::AnalyticsLog::SetFile(file);
    auto t0 = Clock::now();
    for (const std::string& n : names) sdk::DesignEvents::AddDesignEvent(n);
    auto t1 = Clock::now();
    sdk::AnalyticsLog::Close();
    return Seconds(t0, t1);
}

// The same bytes, already formatted, through a buffered stream flushed once at the end.
double BufferedStream(const std::vector<std::string>& lines, const fs::path& file) {
    fs::remove(file);
    auto t0 = Clock::now();
    {
        std::ofstream out(file, std::ios::binary);
        for (const std::string& l : lines) out << l << '\n';
    }
    return Seconds(t0, Clock::now());
}

// For reference: one write(2) per event.
double WritePerEvent(const std::vector<std::string>& lines, const fs::path& file) {
    fs::remove(file);
    sdk::EventLogFile f;
    std::string err;
    f.Open(file, sdk::EventLogFile::Mode::Write, err);
    std::string buf;
    auto t0 = Clock::now();
    for (const std::string& l : lines) {
        buf.assign(l);
        buf.push_back('\n');
        f.Append(buf);
    }
    auto t1 = Clock::now();
    f.Close();
    return Seconds(t0, t1);
}

void AnalyticsEventLog(benchmark::State& state) {
    Scratch scratch;
    std::vector<std::string> names = Names();
    // Lines exactly as the log writes them (frame 0: no frame loop runs here).
    std::vector<std::string> lines;
    for (const std::string& n : names)
        lines.push_back(sdk::AnalyticsEvent{0, "design", n, {}}.ToJson());

    double ours = 0, buffered = 0, perWrite = 0;
    for (auto _ : state) {
        double t = LogThroughSdk(names, scratch.dir / "events.jsonl");
        ours += t;
        buffered += BufferedStream(lines, scratch.dir / "plain.jsonl");
        perWrite += WritePerEvent(lines, scratch.dir / "write.jsonl");
        state.SetIterationTime(t);
    }
    if (fs::file_size(scratch.dir / "events.jsonl") != fs::file_size(scratch.dir / "plain.jsonl"))
        state.SkipWithError("the log and the plain file differ in size");
    double n = static_cast<double>(state.iterations()) * kEvents;
    state.counters["events_per_s"] = n / ours;
    state.counters["buffered_events_per_s"] = n / buffered;
    state.counters["write_per_event_events_per_s"] = n / perWrite;
    state.counters["ratio"] = (n / ours) / (n / buffered);
    state.counters["write_per_event_ratio"] = (n / perWrite) / (n / buffered);
    sdk::AnalyticsLog::Reset();
    sdk::AnalyticsLog::SetFile({});
}
BENCHMARK(AnalyticsEventLog)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
